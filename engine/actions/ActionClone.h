// Typed copies: clone() returns a plain Action handle; composites keep their parts typed.
#pragma once

#include "actions/Action.h"

namespace engine {

/// A fresh, unstarted copy of `action` with its static type (clone() of a T is always a T).
template <class T>
RefPtr<T> cloneAs(const T& action) {
    RefPtr<Action> copy = action.clone();
    return RefPtr<T>(static_cast<T*>(copy.get()));
}

template <class T>
RefPtr<T> cloneAs(const RefPtr<T>& action) {
    return action ? cloneAs(*action) : RefPtr<T>();
}

} // namespace engine
