// IBaseState: what every state has: whether it is active, and its exit step.
#pragma once

namespace game {

class IBaseState {
public:
    virtual ~IBaseState() = default;
    bool IsActive() const { return isActive_; }
    virtual void Exit() = 0;

protected:
    bool isActive_ = false;
};

}  // namespace game
