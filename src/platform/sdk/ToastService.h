#pragma once

#include "core/EngineSystem.h"

#include <string>

namespace platform {

class Engine;

// Short messages over the game that go away by themselves. `duration` is the phone's toast-length
// code, passed through unchanged; each backend says how long a code lasts.
class ToastService : public EngineSystem {
public:
    static ToastService* Of(const Engine& engine);

    virtual void Show(const std::string& text, int duration) = 0;
};

} // namespace platform
