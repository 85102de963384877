// Owning handle to a Ref-counted object.
#pragma once

#include <cstddef>
#include <utility>

#include "base/Ref.h"

namespace engine {

/// Shared owner of a Ref. Copying retains, destruction releases. Empty when the object's
/// init failed, so factories can return a RefPtr that callers test with `if (p)`.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    /// Retains: use for an object that someone else already owns.
    explicit RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : p_(o.p_) {
        if (p_) p_->retain();
    }
    RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    template <class U>
    RefPtr(const RefPtr<U>& o) : p_(o.get()) {
        if (p_) p_->retain();
    }
    template <class U>
    RefPtr(RefPtr<U>&& o) noexcept : p_(o.detach()) {}
    ~RefPtr() {
        if (p_) p_->release();
    }

    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    /// Takes over the creation reference of a fresh object without retaining it again.
    static RefPtr adopt(T* p) {
        RefPtr r;
        r.p_ = p;
        return r;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() { *this = RefPtr(); }
    /// Gives up ownership without releasing; the caller owns the reference.
    T* detach() {
        T* p = p_;
        p_ = nullptr;
        return p;
    }

    friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.p_ == b.p_; }
    friend bool operator==(const RefPtr& a, const T* b) { return a.p_ == b; }

private:
    T* p_ = nullptr;
};

/// Allocates a T and returns the owning handle.
template <class T, class... Args>
RefPtr<T> makeRef(Args&&... args) {
    return RefPtr<T>::adopt(new T(std::forward<Args>(args)...));
}

/// Runs a two-phase factory: allocate, then `init(args...)`; empty when init returns false.
template <class T, class InitFn>
RefPtr<T> createWith(InitFn&& init) {
    auto p = makeRef<T>();
    if (!init(*p)) return RefPtr<T>();
    return p;
}

} // namespace engine
