/*
 * Sets the icon's picture once at start, then turns the linked power-up's elapsed time into a bar
 * value on each frame.
 */
#include "character/PowerupIcon.h"

#include "character/Consumable.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

void PowerupIcon::OnStart() {
    Consumable* consumable = linkedConsumable.Get();
    if (platform::Image* image = icon.Get(); image && consumable) image->SetSprite(consumable->icon);
}

void PowerupIcon::OnFrame() {
    Consumable* consumable = linkedConsumable.Get();
    platform::Slider* bar = slider.Get();
    if (!consumable || !bar) return;
    // A power-up without a duration has no time left to show.
    float left = consumable->duration > 0.0f ? 1.0f - consumable->timeActive() / consumable->duration : 0.0f;
    // With a duration of 10 and 4 already elapsed, the bar gets 1 - 0.4 = 0.6.
    bar->SetValue(left);
}

void PowerupIcon::VisitRefs(platform::RefVisitor& visit) {
    visit(linkedConsumable);
    visit(icon);
    visit(slider);
}
