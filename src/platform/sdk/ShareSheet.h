#pragma once

#include "core/EngineSystem.h"

#include <string>

namespace platform {

class Engine;

// What a share carries: a subject, a text and, when the path is not empty, an attached file.
struct ShareContent {
    std::string subject;
    std::string text;
    std::string filePath;
};

// The phone's share sheet: the player picks where the content goes. Nothing comes back to the game.
class ShareSheet : public EngineSystem {
public:
    static ShareSheet* Of(const Engine& engine);

    virtual void Share(const ShareContent& content) = 0;
};

} // namespace platform
