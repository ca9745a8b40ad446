#pragma once

#include "content/ui/GameIcons.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextLayout.h"

#include <glm/glm.hpp>

#include <memory>

namespace platform {
class Button;
class Engine;
class Image;
class SceneObject;
class Sprite;
class Text;
}

// One look for every screen of the game: the palette, the type scale and the builders that put
// them on UI objects. Screens take their colours and sizes from here, never their own.
namespace content::ui {

// The palette. Text on a panel is `Ink` on light and `Paper` on dark; accents mark what a player acts on.
namespace palette {
inline const glm::vec4 Night{0.09f, 0.11f, 0.20f, 1.0f};      // screen backgrounds, the splash
inline const glm::vec4 Panel{0.14f, 0.17f, 0.29f, 0.96f};     // cards
inline const glm::vec4 PopupPanel{0.14f, 0.17f, 0.29f, 1.0f}; // popups: nothing under them shows through
inline const glm::vec4 PanelLight{0.22f, 0.26f, 0.42f, 1.0f}; // rows and slots inside a panel
inline const glm::vec4 Shade{0.0f, 0.0f, 0.0f, 0.6f};         // behind a popup
inline const glm::vec4 BannerStrip{0.0f, 0.0f, 0.0f, 1.0f};   // behind the advertising banner
inline const glm::vec4 Paper{0.96f, 0.96f, 0.98f, 1.0f};      // text on dark
inline const glm::vec4 Muted{0.70f, 0.74f, 0.85f, 1.0f};      // secondary text
inline const glm::vec4 Ink{0.08f, 0.10f, 0.16f, 1.0f};        // text on light
inline const glm::vec4 Gold{1.0f, 0.80f, 0.25f, 1.0f};        // coins, titles, highlights
inline const glm::vec4 Bucks{0.35f, 0.90f, 0.55f, 1.0f};      // premium currency
inline const glm::vec4 GoldDeep{0.55f, 0.38f, 0.05f, 1.0f};   // a coin drawn on Gold
inline const glm::vec4 BucksDeep{0.08f, 0.42f, 0.22f, 1.0f};  // a Bucks gem drawn on Bucks
inline const glm::vec4 Primary{0.20f, 0.55f, 0.95f, 1.0f};    // the main action of a screen
inline const glm::vec4 Secondary{0.36f, 0.40f, 0.58f, 1.0f};  // other actions
inline const glm::vec4 Danger{0.90f, 0.30f, 0.30f, 1.0f};     // destructive actions
inline const glm::vec4 Heart{0.96f, 0.33f, 0.45f, 1.0f};      // a life (a lost one is drawn black)
inline const glm::vec4 Focus{1.0f, 0.85f, 0.30f, 1.0f};       // the keyboard/gamepad focus ring
} // namespace palette

// The type scale, in canvas units of the 1280x720 reference canvas.
namespace type {
constexpr float Countdown = 240.0f;  // the digits before a run, over the track
constexpr float Display = 96.0f;  // the game's name on the splash
constexpr float Title = 48.0f;    // a screen's or popup's title
constexpr float Heading = 34.0f;  // counters of the run screen, section heads
constexpr float Body = 26.0f;     // buttons, rows
constexpr float Caption = 20.0f;  // hints, secondary lines (the smallest size used)
} // namespace type

constexpr int k_UiLayer = 5;
// The side of the smallest control a thumb must hit, in canvas units: on every screen at least 44 points.
constexpr float k_Thumb = platform::Canvas::k_ThumbUnits;
// The height of the ad banner across the bottom of the screen, in canvas units: screens keep clear of it.
constexpr float k_BannerHeight = 64.0f;

// A child UI object with a rectangle of `size` on the UI layer.
platform::SceneObject& Child(platform::SceneObject& parent, const char* name, glm::vec2 size = {100.0f, 100.0f});

// A text that fills its object's rectangle; it does not catch the pointer.
platform::Text& Label(platform::SceneObject& parent, const char* name, const char* text, float size,
                      platform::TextAlignment alignment = platform::TextAlignment::MiddleCenter,
                      const glm::vec4& color = palette::Paper);

// A rounded panel sprite already in `color`, for images whose own colour the game sets (it multiplies).
std::shared_ptr<platform::Sprite> TintedPanel(int radius, const glm::vec4& color);

// A rounded panel image on `object`.
platform::Image& PanelImage(platform::SceneObject& object, const glm::vec4& color = palette::Panel, int radius = 16);

// A rounded button of `size` with a caption (its child "Label").
platform::Button& MakeButton(platform::SceneObject& parent, const char* name, const char* caption,
                             glm::vec2 size, const glm::vec4& color = palette::Primary);

// A square icon image of `size` that does not catch the pointer.
platform::Image& Icon(platform::SceneObject& parent, const char* name, std::shared_ptr<platform::Sprite> sprite, float size);

// A rounded button of `size` that shows an icon in `iconColor` instead of a caption (its child "Icon").
platform::Button& IconButton(platform::SceneObject& parent, const char* name, IconShape shape, glm::vec2 size,
                             const glm::vec4& color = palette::Secondary, const glm::vec4& iconColor = palette::Paper);

// Places a UI object: anchored at `anchor` of its parent (both anchors), pivot at the same point of
// itself, moved by `position` canvas units, of `size`.
void Place(platform::SceneObject& object, glm::vec2 anchor, glm::vec2 position, glm::vec2 size);

// Where `object` sits on a portrait screen (taller than wide), given as Place gives it; the placement
// it has now stays its landscape one. Call it once the landscape placement is set.
void PlacePortrait(platform::SceneObject& object, glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
// The same for a rectangle stretched between two anchors: its size is the anchors' span plus `sizeDelta`.
void PlacePortraitBetween(platform::SceneObject& object, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                          glm::vec2 position, glm::vec2 sizeDelta);

// A label placed like Place.
platform::Text& PlacedLabel(platform::SceneObject& parent, const char* name, const char* text, float size, glm::vec2 anchor,
                            glm::vec2 position, glm::vec2 box,
                            platform::TextAlignment alignment = platform::TextAlignment::MiddleCenter,
                            const glm::vec4& color = palette::Paper);

// A pill of `size` with an icon and a number (its child `label`, returned): the coin and premium counters.
platform::Text& CounterPill(platform::SceneObject& parent, const char* name, const char* label, IconShape shape,
                            const glm::vec4& color, glm::vec2 size = {220.0f, 56.0f});

// A popup over its screen: a full-screen shade that catches the pointer, a panel of `size` in the
// middle (returned) with `title` at its top, and the keys kept inside it (DialogKeys on `root`).
platform::SceneObject& Popup(platform::SceneObject& parent, const char* name, const char* title, glm::vec2 size,
                             platform::SceneObject** root = nullptr);

// The cross at the top-right corner of a popup's panel; Escape and the pad's B press it.
platform::Button& CloseButton(platform::SceneObject& panel, const char* name = "closeButton");

// Two arrow buttons, "prevButton" and "nextButton", at the left and right ends of `row`.
struct ArrowPair {
    platform::Button* previous;
    platform::Button* next;
};
ArrowPair Arrows(platform::SceneObject& row, float size = k_Thumb);

// The focus ring of the keyboard and the gamepad, in the focus colour, for every screen.
void StyleFocusRing(platform::Engine& engine);
// Escape and the pad's B press the button on `object`: a popup's close or cancel, a screen's back.
void CancelKeys(platform::SceneObject& object);

// Makes `object` a screen-space canvas at the reference resolution drawn in `sortOrder`.
void MakeCanvas(platform::SceneObject& object, int sortOrder);

} // namespace content::ui
