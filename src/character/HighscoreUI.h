#pragma once

#include "platform/core/Component.h"

namespace platform {
class InputField;
class Text;
}

// One row of a highscore table: the rank, the name and the score. The player's row types the name
// into `inputName` instead, and its `score` carries the score being placed.
class HighscoreUI final : public platform::Component {
    PLATFORM_COMPONENT(HighscoreUI)
public:
    platform::Ref<platform::Text> number;
    platform::Ref<platform::Text> playerName;
    platform::Ref<platform::InputField> inputName;
    platform::Ref<platform::Text> score;

    void VisitRefs(platform::RefVisitor& visit) override;
};
