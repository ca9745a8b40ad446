#pragma once

#include "core/EngineSystem.h"
#include "core/Ref.h"
#include "tween/Ease.h"

#include <cstdint>
#include <deque>
#include <functional>

namespace platform {

class Component;
class Engine;

// Names a started tween; reads as not running once it has finished or been cancelled.
struct TweenHandle {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TweenHandle&) const = default;
};

// How a tween counts time.
struct TweenOptions {
    bool unscaledTime = false;  // advance by real time: runs while the time scale is 0
};

// Value tweens: a number moves from a start to an end value over a time with an ease, calling back on
// every update and once on completion. A tween belongs to an object (a component or a scene object):
// it ends, without its completion, when that object is destroyed. Tweens advance in the frame's tween
// step, from the frame after they are started, by game time unless asked for unscaled time.
class TweenSystem final : public EngineSystem {
public:
    using UpdateCall = std::function<void(float value)>;
    using CompleteCall = std::function<void()>;

    TweenHandle Tween(Object& owner, float from, float to, float seconds, Ease ease, UpdateCall onUpdate,
                      CompleteCall onComplete = nullptr, TweenOptions options = {});
    // The tween system of the owner's engine, or none with an error in the log.
    static TweenHandle Start(Component& owner, float from, float to, float seconds, Ease ease, UpdateCall onUpdate,
                             CompleteCall onComplete = nullptr, TweenOptions options = {});

    bool IsRunning(TweenHandle handle) const;
    // Ends a tween without its completion call.
    void Cancel(TweenHandle handle);
    void CancelAll(const Object& owner);
    size_t RunningCount() const;

    void OnTweens(Engine& engine) override;

private:
    struct Running {
        uint32_t id;
        Ref<Object> owner;
        float from;
        float to;
        float seconds;
        float elapsed;
        Ease ease;
        bool unscaled;
        uint64_t startFrame;
        UpdateCall onUpdate;
        CompleteCall onComplete;
    };

    // A deque: callbacks may start tweens while one runs, and its elements stay where they are.
    std::deque<Running> m_Tweens;
    uint32_t m_NextId = 0;
};

} // namespace platform
