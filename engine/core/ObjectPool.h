// ObjectPool: ready-made copies of an object template, handed out and taken back first in,
// first out. Activating, placing and resetting a copy is the caller's business.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/ObjectHandle.h"
#include "engine/core/PoolData.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneBehaviour.h"
#include "engine/core/SceneObject.h"

namespace engine {

template <class T>
class ObjectPool {
    static_assert(std::is_base_of_v<SceneBehaviour, T>, "pooled types are components");

public:
    explicit ObjectPool(PoolData<T> poolData)
        : size_(poolData.size > 0 ? poolData.size : 0),
          initialSize_(size_),
          container_(poolData.container),
          template_(std::move(poolData.objectTemplate)) {
        pool_.resize(static_cast<std::size_t>(size_));
        for (int i = 0; i < size_; ++i) {
            Push(MakeCopy());
        }
    }

    // A copy of the pool would hand the same copies out twice.
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    // The queue goes to the new pool. The one left behind is empty, has made no copies, and
    // keeps the container and the template, so it still makes a copy when asked for one.
    ObjectPool(ObjectPool&& other)
        : size_(std::exchange(other.size_, 0)),
          initialSize_(std::exchange(other.initialSize_, 0)),
          container_(other.container_),
          template_(other.template_),
          pool_(std::exchange(other.pool_, {})),
          head_(std::exchange(other.head_, 0)),
          count_(std::exchange(other.count_, 0)),
          spares_(std::exchange(other.spares_, {})),
          made_(std::exchange(other.made_, {})) {}
    ObjectPool& operator=(ObjectPool&& other) {
        if (this != &other) {
            size_ = std::exchange(other.size_, 0);
            initialSize_ = std::exchange(other.initialSize_, 0);
            container_ = other.container_;
            template_ = other.template_;
            pool_ = std::exchange(other.pool_, {});
            head_ = std::exchange(other.head_, 0);
            count_ = std::exchange(other.count_, 0);
            spares_ = std::exchange(other.spares_, {});
            made_ = std::exchange(other.made_, {});
        }
        return *this;
    }

    // The copy at the front of the queue; an empty queue first gets one new (inactive) copy,
    // or a spare (see RestoreOrder). A queued copy whose object was destroyed is dropped rather
    // than handed out.
    T& GetElement() {
        while (count_ > 0 || !spares_.empty()) {
            const Entry entry = count_ > 0 ? Pop() : TakeSpare();
            if (entry.handle.Alive()) {
                return *entry.element;
            }
        }
        Push(MakeCopy());
        ++size_;
        return *Pop().element;
    }

    // Puts the queued copies back as a fresh pool holds them: the initial ones in the order they
    // were made, and those made on demand as spares, handed out in the same order only when the
    // queue runs dry, where a fresh pool would make them. Copies are updated in the order they
    // were made, so a level started again after a clear plays as it did on fresh pools.
    void RestoreOrder() {
        std::vector<std::pair<std::size_t, Entry>> queued;
        queued.reserve(count_ + spares_.size());
        while (count_ > 0) {
            const Entry entry = Pop();
            queued.emplace_back(MadeIndexOf(entry), entry);
        }
        for (const Entry& entry : spares_) {
            queued.emplace_back(MadeIndexOf(entry), entry);
        }
        spares_.clear();
        std::sort(queued.begin(), queued.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [made, entry] : queued) {
            if (made < static_cast<std::size_t>(initialSize_)) {
                Push(entry);
            } else {
                spares_.push_back(entry);
            }
        }
    }

    // Appends the copy to the back of the queue as it is: not deactivated, moved or reset, and
    // not checked for being queued already.
    void ReturnElementToPool(T& element) { Push({element.Object().Handle(), &element}); }

    int Count() const { return static_cast<int>(count_ + spares_.size()); }
    // Copies made so far, initial ones and those made on demand; it never decreases.
    int Size() const { return size_; }
    // The queued copies, front first, then the spares (destroyed ones left out).
    std::vector<T*> ListOfElements() const {
        std::vector<T*> elements;
        elements.reserve(count_ + spares_.size());
        const auto add = [&elements](const Entry& entry) {
            if (entry.handle.Alive()) {
                elements.push_back(entry.element);
            }
        };
        for (std::size_t i = 0; i < count_; ++i) {
            add(pool_[(head_ + i) % pool_.size()]);
        }
        std::for_each(spares_.begin(), spares_.end(), add);
        return elements;
    }
    Transform* Container() const { return container_; }

    // Destroys the object of every queued copy that still exists and empties the queue; copies
    // handed out are left alone. With `immediate` the scene flushes its destructions at once,
    // so call it between frames, not from inside a component's Update.
    void DisposeImmediatePool(bool immediate) {
        Scene* scene = nullptr;
        while (count_ > 0 || !spares_.empty()) {
            const Entry entry = count_ > 0 ? Pop() : TakeSpare();
            if (SceneObject* object = entry.handle.Get()) {
                scene = &object->GetScene();
                scene->Destroy(*object);
            }
        }
        if (immediate && scene) {
            scene->FlushDestroyed();
        }
    }

private:
    struct Entry {
        ObjectHandle handle;
        T* element = nullptr;  // valid while `handle` is alive
    };

    Entry MakeCopy() {
        T& copy = template_(container_ ? &container_->Owner() : nullptr);
        copy.Object().SetActive(false);
        made_.push_back(copy.Object().Handle());
        return {copy.Object().Handle(), &copy};
    }

    // Copies this pool had made before the entry's one; copies it never made come last.
    std::size_t MadeIndexOf(const Entry& entry) const {
        return static_cast<std::size_t>(std::find(made_.begin(), made_.end(), entry.handle) -
                                        made_.begin());
    }

    Entry TakeSpare() {
        const Entry entry = spares_.front();
        spares_.erase(spares_.begin());
        return entry;
    }

    // The queue is a ring over `pool_`, which starts with room for `size` copies.
    void Push(Entry entry) {
        if (count_ == pool_.size()) {
            std::vector<Entry> grown(pool_.empty() ? 4 : pool_.size() * 2);
            for (std::size_t i = 0; i < count_; ++i) {
                grown[i] = pool_[(head_ + i) % pool_.size()];
            }
            pool_ = std::move(grown);
            head_ = 0;
        }
        pool_[(head_ + count_) % pool_.size()] = entry;
        ++count_;
    }

    Entry Pop() {
        const Entry entry = pool_[head_];
        head_ = (head_ + 1) % pool_.size();
        --count_;
        return entry;
    }

    int size_;
    int initialSize_;
    Transform* container_;                             // set once, or by a move
    std::function<T&(SceneObject* parent)> template_;  // set once, or by a move
    std::vector<Entry> pool_;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
    std::vector<Entry> spares_;       // made on demand, in the order they were made
    std::vector<ObjectHandle> made_;  // every copy made, in order
};

// Gives a disabled copy back and parks it at the pool's container.
template <class T>
void ReturnToPool(ObjectPool<T>& pool, T& element) {
    pool.ReturnElementToPool(element);
    if (Transform* container = pool.Container()) {
        element.GetTransform().SetPosition(container->Position());
    }
}

}  // namespace engine
