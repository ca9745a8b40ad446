/*
 * Runs value tweens from a list that OnTweens walks once per call. An empty owner reference marks
 * a tween as ended, whether it finished, was cancelled or lost its object, and the queries read
 * that same mark. Ended tweens stay in the list until the sweep at the end of OnTweens, so
 * callbacks can start and cancel tweens during the walk.
 */
#include "tween/TweenSystem.h"

#include "core/Component.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace platform {

TweenHandle TweenSystem::Tween(Object& owner, float from, float to, float seconds, Ease ease, UpdateCall onUpdate,
                               CompleteCall onComplete, TweenOptions options) {
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        Log::Error("A tween can't last {} seconds: it runs for 0", seconds);
        seconds = 0.0f;
    }
    const Engine* engine = Engine::TryCurrent();
    uint64_t frame = engine ? engine->Time().frame : 0;
    uint32_t id = ++m_NextId;
    // Id 0 means no tween in a TweenHandle, so it is skipped when the counter wraps.
    if (id == 0) id = ++m_NextId;
    m_Tweens.push_back({id, Ref<Object>(owner), from, to, seconds, 0.0f, ease, options.unscaledTime, frame,
                        std::move(onUpdate), std::move(onComplete)});
    return {id};
}

TweenHandle TweenSystem::Start(Component& owner, float from, float to, float seconds, Ease ease, UpdateCall onUpdate,
                               CompleteCall onComplete, TweenOptions options) {
    TweenSystem* system = owner.GetEngine().FindSystem<TweenSystem>();
    if (!system) {
        Log::Write(LogLevel::Error, "There is no tween system: the tween does not run", &owner.Owner());
        return {};
    }
    return system->Tween(owner, from, to, seconds, ease, std::move(onUpdate), std::move(onComplete), options);
}

bool TweenSystem::IsRunning(TweenHandle handle) const {
    return handle && std::any_of(m_Tweens.begin(), m_Tweens.end(),
                                 [&](const Running& tween) { return tween.id == handle.id && tween.owner.Get(); });
}

void TweenSystem::Cancel(TweenHandle handle) {
    for (Running& tween : m_Tweens) {
        // Only marks it: erasing here would shift the elements that OnTweens may be walking.
        if (tween.id == handle.id) tween.owner.Reset();
    }
}

void TweenSystem::CancelAll(const Object& owner) {
    for (Running& tween : m_Tweens) {
        if (tween.owner.Get() == &owner) tween.owner.Reset();
    }
}

size_t TweenSystem::RunningCount() const {
    return static_cast<size_t>(std::count_if(m_Tweens.begin(), m_Tweens.end(), [](const Running& tween) { return tween.owner.Get(); }));
}

void TweenSystem::OnTweens(Engine& engine) {
    const EngineTime& time = engine.Time();
    // Callbacks may start or cancel tweens; new ones join the list's end and wait for the next frame.
    size_t count = m_Tweens.size();
    for (size_t i = 0; i < count; ++i) {
        // A tween started in frame 7 is passed over until frame 8, even when it was started before
        // this step.
        if (!m_Tweens[i].owner.Get() || m_Tweens[i].startFrame >= time.frame) continue;
        Running& tween = m_Tweens[i];
        tween.elapsed += tween.unscaled ? time.unscaledDelta : time.delta;
        bool done = tween.elapsed >= tween.seconds;
        // A tween of 0 seconds is done once elapsed is 0 or more, so it takes 1 without dividing
        // by zero.
        float p = done ? 1.0f : tween.elapsed / tween.seconds;
        // From 10 to 20 over 2 seconds with QuadraticIn, 0.5 seconds in: p is 0.25, eased 0.0625,
        // value 10.625.
        float value = tween.from + (tween.to - tween.from) * Evaluate(tween.ease, p);
        if (tween.onUpdate) tween.onUpdate(value);
        if (!done || !tween.owner.Get()) continue;  // cancelled, or its owner went, during the update
        // Cleared before the completion call, so IsRunning is already false inside it.
        tween.owner.Reset();
        if (tween.onComplete) tween.onComplete();
    }
    m_Tweens.erase(std::remove_if(m_Tweens.begin(), m_Tweens.end(), [](const Running& tween) { return !tween.owner.Get(); }),
                   m_Tweens.end());
}

} // namespace platform
