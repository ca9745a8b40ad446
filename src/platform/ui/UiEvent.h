#pragma once

#include "core/Component.h"
#include "core/Ref.h"

#include <functional>
#include <utility>
#include <vector>

namespace platform {

// A list of handlers a control calls in the order they were added (a click, a new slider value...).
// A handler bound to a component is skipped once that component is gone, and a copy of the
// control's object points it at the copy's component when the component is inside the copied tree.
template <class... Args>
class UiEvent {
public:
    void AddListener(std::function<void(Args...)> call) {
        m_Listeners.push_back({Ref<Component>(), false, [call = std::move(call)](Component*, Args... args) { call(args...); }});
    }
    // Calls `method` of `target`, such as button.onClick.AddListener(state, &GameState::Pause).
    template <class T>
    void AddListener(T& target, void (T::*method)(Args...)) {
        m_Listeners.push_back({Ref<Component>(&target), true,
                               [method](Component* component, Args... args) { (static_cast<T*>(component)->*method)(args...); }});
    }
    // Calls `call(target, args...)`, for handlers that pass their own argument: (GameState& s) { s.Change(1); }.
    template <class T, class Call>
    void AddBoundListener(T& target, Call call) {
        m_Listeners.push_back({Ref<Component>(&target), true,
                               [call = std::move(call)](Component* component, Args... args) { call(*static_cast<T*>(component), args...); }});
    }
    // Removes the handlers bound to `target`, keeping the order of the others.
    void RemoveListeners(const Component& target) {
        std::erase_if(m_Listeners, [&target](const Listener& listener) { return listener.bound && listener.target == &target; });
    }
    void RemoveAllListeners() { m_Listeners.clear(); }
    size_t ListenerCount() const { return m_Listeners.size(); }

    // A handler may add or remove handlers; this call runs the ones there when it began.
    void Invoke(Args... args) const {
        std::vector<Listener> listeners = m_Listeners;
        for (const Listener& listener : listeners) {
            Component* target = listener.target.Get();
            if (listener.bound && !target) continue;
            listener.call(target, args...);
        }
    }

    void VisitRefs(RefVisitor& visit) {
        for (Listener& listener : m_Listeners) visit(listener.target);
    }

private:
    struct Listener {
        Ref<Component> target;
        bool bound;
        std::function<void(Component*, Args...)> call;
    };
    std::vector<Listener> m_Listeners;
};

} // namespace platform
