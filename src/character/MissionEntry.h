#pragma once

#include "platform/core/Component.h"

#include <glm/glm.hpp>

namespace platform {
class Button;
class Image;
class Text;
}
class MissionBase;
class MissionUI;

// One mission's row in the mission popup: what to do, the reward, the progress while it is not done,
// and the claim button once it is.
class MissionEntry final : public platform::Component {
    PLATFORM_COMPONENT(MissionEntry)
public:
    platform::Ref<platform::Text> descText;
    platform::Ref<platform::Text> rewardText;
    platform::Ref<platform::Button> claimButton;
    platform::Ref<platform::Text> progressText;
    platform::Ref<platform::Image> background;
    glm::vec4 notCompletedColor{1.0f};
    glm::vec4 completedColor{1.0f};

    // `m` stays the record's for as long as the row shows it: every claim rebuilds the rows.
    void FillWithMission(MissionBase* m, MissionUI* owner);

    void VisitRefs(platform::RefVisitor& visit) override;
};
