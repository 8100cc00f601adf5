// TweenUnmanaged: a two-ended step layer whose live value (`Current`) lives somewhere else,
// on a target or in the step itself.
#pragma once

#include "tarnivo/TweenFromTo.h"

namespace tarnivo {

template <class T>
class TweenUnmanaged : public TweenFromTo<T> {
public:
    virtual T Current() const = 0;
    virtual void SetCurrent(T value) = 0;

    void LetFromEqualCurrent() { this->From = Current(); }
    void LetToEqualCurrent() { this->To = Current(); }
};

}  // namespace tarnivo
