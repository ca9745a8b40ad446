#pragma once

#include "platform/core/Object.h"

#include <cstdint>

// A handler that maps the score multiplier to a new one: a plain function, or an operation of a
// component (MultiplierModifier::Of<&Class::Operation>(component)). Two handlers are equal when they
// call the same function on the same component, so that a handler can be removed by naming it again.
// A component's handler whose component is gone passes the multiplier through unchanged.
class MultiplierModifier {
public:
    using Function = int32_t (*)(int32_t);

    MultiplierModifier(Function function) : m_Call(&CallFunction), m_Function(function) {}

    template <auto Operation, class T>
    static MultiplierModifier Of(T& target) {
        MultiplierModifier handler(&CallOperation<T, Operation>);
        handler.m_Target = target.GetHandle();
        return handler;
    }

    int32_t operator()(int32_t multiplier) const { return m_Call(*this, multiplier); }
    bool operator==(const MultiplierModifier& other) const = default;

private:
    using Call = int32_t (*)(const MultiplierModifier&, int32_t);

    explicit MultiplierModifier(Call call) : m_Call(call) {}
    static int32_t CallFunction(const MultiplierModifier& self, int32_t multiplier) {
        return self.m_Function ? self.m_Function(multiplier) : multiplier;
    }
    template <class T, auto Operation>
    static int32_t CallOperation(const MultiplierModifier& self, int32_t multiplier) {
        T* target = static_cast<T*>(platform::ObjectRegistry::Resolve(self.m_Target));
        return target ? (target->*Operation)(multiplier) : multiplier;
    }

    Call m_Call;
    Function m_Function = nullptr;
    platform::Handle m_Target;
};
