/*
 * Flips the stored setting, then reads it back to pick the caption, so the text shows what was
 * stored.
 */
#include "flow/ReduceMotionSwitch.h"

#include "platform/ui/Text.h"
#include "track/ReducedMotion.h"

void ReduceMotionSwitch::Toggle() {
    ReducedMotion::Set(GetEngine(), !ReducedMotion::IsOn(GetEngine()));
    Refresh();
}

void ReduceMotionSwitch::Refresh() {
    if (platform::Text* text = caption.Get()) text->SetText(captions[ReducedMotion::IsOn(GetEngine()) ? 1 : 0]);
}
