/*
 * Fills one popup row from a mission in one of two looks. An unfinished mission shows its progress
 * and a disabled claim button; a finished one hides the progress, enables the button and wires it
 * to the popup's Claim.
 */
#include "character/MissionEntry.h"

#include "character/MissionBase.h"
#include "character/MissionUI.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <string>

namespace {

const glm::vec4 k_White{1.0f};

template <class T>
void Paint(const platform::Ref<T>& graphic, const glm::vec4& color) {
    if (T* alive = graphic.Get()) alive->SetColor(color);
}

// The integer part, as the row shows progress and target.
std::string Whole(float value) { return std::to_string(static_cast<long long>(std::trunc(value))); }

} // namespace

void MissionEntry::FillWithMission(MissionBase* m, MissionUI* owner) {
    if (!m) return;
    if (platform::Text* desc = descText.Get()) desc->SetText(m->GetMissionDesc());
    if (platform::Text* reward = rewardText.Get()) reward->SetText(std::to_string(m->reward));
    bool complete = m->isComplete();
    platform::Button* claim = claimButton.Get();
    if (claim) claim->SetInteractable(complete);
    if (platform::Text* progress = progressText.Get()) progress->Owner().SetActive(!complete);

    if (!complete) {
        Paint(background, notCompletedColor);
        Paint(progressText, notCompletedColor);
        // Both numbers are cut, not rounded: 2999.6 of 3000 reads "2999 / 3000", where rounding
        // would show the target as met.
        if (platform::Text* progress = progressText.Get()) progress->SetText(Whole(m->progress) + " / " + Whole(m->max));
        Paint(descText, completedColor);
        return;
    }
    Paint(background, completedColor);
    Paint(progressText, k_White);
    Paint(descText, k_White);
    Paint(rewardText, k_White);
    if (claim && owner) {
        // The listener keeps the bare mission pointer, which a first press can leave dangling.
        // Claim therefore compares it with the record's missions before using it.
        claim->onClick.AddBoundListener(*owner, [m](MissionUI& popup) { popup.Claim(m); });
    }
}

void MissionEntry::VisitRefs(platform::RefVisitor& visit) {
    visit(descText);
    visit(rewardText);
    visit(claimButton);
    visit(progressText);
    visit(background);
}
