// Intrusive reference count shared by every engine object that can be owned by a handle.
#pragma once

namespace engine {

/// Base of every counted object. A new object starts with a count of 1, owned by whoever
/// created it; RefPtr<T>::adopt takes that first reference over without retaining again.
class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { ++refCount_; }
    void release() {
        if (--refCount_ == 0) delete this;
    }
    int referenceCount() const { return refCount_; }

private:
    int refCount_ = 1;
};

} // namespace engine
