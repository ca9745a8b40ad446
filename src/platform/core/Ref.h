#pragma once

#include "core/Object.h"

#include <cstddef>
#include <type_traits>
#include <vector>

namespace platform {

[[noreturn]] void FailNoneRef(const char* typeName);

// Type-erased part of a Ref, so that copying can remap references without knowing their types.
class RefBase {
public:
    Handle GetHandle() const { return m_Handle; }
    Object* GetObject() const { return ObjectRegistry::Resolve(m_Handle); }

protected:
    RefBase() = default;
    explicit RefBase(const Object* object) : m_Handle(object ? object->GetHandle() : Handle{}) {}
    void Rebind(const Object* object) { m_Handle = object ? object->GetHandle() : Handle{}; }
    Handle m_Handle;

    friend class ObjectCopier;
};

// A weak reference to a scene object or component: it reads as none once the target is destroyed.
// Use Get() and test the result; -> on a none reference stops the program with a clear message.
template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : RefBase(object) {}
    Ref(T& object) : RefBase(&object) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : RefBase(other.Get()) {}

    T* Get() const { return static_cast<T*>(ObjectRegistry::Resolve(m_Handle)); }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* object) const { return Get() == object; }
    void Reset() { m_Handle = Handle{}; }

private:
    T* Checked() const {
        T* object = Get();
        if (!object) FailNoneRef(__PRETTY_FUNCTION__);
        return object;
    }
};

// Visits every reference a component holds, once each; copying uses it to remap references into the copy.
class RefVisitor {
public:
    virtual ~RefVisitor() = default;
    virtual void Visit(RefBase& ref) = 0;

    template <class T>
    void operator()(Ref<T>& ref) { Visit(ref); }
    template <class T>
    void operator()(std::vector<Ref<T>>& refs) {
        for (auto& ref : refs) Visit(ref);
    }
};

} // namespace platform
