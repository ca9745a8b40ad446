#pragma once

#include "platform/core/Component.h"

#include <array>
#include <cstdint>
#include <string>

namespace platform {
class SceneObject;
class Text;
}
class CharacterInputController;

// The hints of a fresh saved game's first run, on the run screen while the track moves: one at a time,
// how to change lane, to jump, to slide and to use the power-up brought along (when there is one),
// each gone once the player has done it. Once all are done they are not shown again (a key of its own in
// the settings store); a saved game with a highscore has had its first run and sees none.
class RunHints final : public platform::Component {
    PLATFORM_COMPONENT(RunHints)
public:
    enum class Hint { ChangeLane, Jump, Slide, UsePowerup };
    static constexpr int k_HintCount = 4;
    static constexpr const char* k_DoneKey = "runHintsDone";

    platform::Ref<CharacterInputController> controller;
    platform::Ref<platform::SceneObject> panel;  // shown while a hint is
    platform::Ref<platform::Text> text;
    std::array<std::string, k_HintCount> texts;  // the words of each hint, in the order of Hint

    // The hint shown now, or none.
    const std::string* Shown() const;

    void VisitRefs(platform::RefVisitor& visit) override;
    void Describe(nlohmann::ordered_json& out) const override;

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    // Whether this saved game still wants the hints.
    bool Wanted() const;
    void Show(int hint);

    std::array<bool, k_HintCount> m_Done{};
    int m_Shown = -1;
    int32_t m_LastLane = -1;
};
