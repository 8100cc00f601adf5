// IViewContainer: makes views on demand and keeps exactly one instance of each view type.
#pragma once

#include <map>
#include <string>
#include <typeindex>

#include "game/core/IService.h"

namespace game {

class BaseView;

class IViewContainer : public IService {
public:
    // The single instance of T, made first if needed; a view made by this call is hidden at
    // once when `isHide` is set. An existing view is returned as it is.
    template <class T>
    T& GetView(bool isHide) {
        BaseView* view = Cached(typeid(T));
        if (!view) {
            view = &Create(typeid(T), T::ClassName, isHide,
                           [](BaseView& v) { return dynamic_cast<T*>(&v) != nullptr; });
        }
        return static_cast<T&>(*view);
    }

    template <class T>
    T& ShowView() {
        T& view = GetView<T>(false);
        view.Show();
        return view;
    }

protected:
    using TypeCheck = bool (*)(BaseView&);
    virtual BaseView* Cached(std::type_index type) const = 0;
    // Throws std::runtime_error naming the template when it cannot be made.
    virtual BaseView& Create(std::type_index type, const std::string& className, bool isHide,
                             TypeCheck isRightType) = 0;
};

}  // namespace game
