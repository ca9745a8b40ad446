/*
 * Builds the sign-in popup as a hidden template: a canvas root that carries the alert and its fade
 * group, a full-screen shade, and a centred card with two texts and two buttons. A press on either
 * button ends in OnAlertBtnClick, which gets a word that tells the choices apart. The alert and
 * the key handling sit on the root, so a copy of the root takes the whole popup with it.
 */
#include "content/services/AlertPopup.h"

#include "content/ui/UiStyle.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "services/AlertUI.h"

namespace content {

namespace {

using namespace platform;
namespace palette = ui::palette;
namespace type = ui::type;

constexpr int k_AlertOrder = 60;  // above the menus, below the preloader and the sandbox overlay

// The label fills a band of the card given as fractions of its height. The negative width is taken
// off the card's width: on the 620-unit card the text gets 548 units.
Text& Line(SceneObject& card, const char* name, const char* text, float size, float bottom, float top,
           const glm::vec4& color) {
    Text& label = ui::Label(card, name, text, size, TextAlignment::MiddleCenter, color);
    UiRect& rect = *label.Owner().GetComponent<UiRect>();
    rect.SetAnchors({0.0f, bottom}, {1.0f, top});
    rect.SetSize({-72.0f, 0.0f});
    return label;
}

// Anchor and pivot are both at the bottom middle, so the button stands 32 units above the card's
// lower edge and `offset` moves it sideways from the centre.
Button& AddChoice(SceneObject& card, AlertUI& alert, const char* name, const char* caption, const char* choice,
                  float offset, const glm::vec4& color) {
    Button& button = ui::MakeButton(card, name, caption, {240.0f, ui::k_Thumb}, color);
    UiRect& rect = *button.Owner().GetComponent<UiRect>();
    rect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rect.pivot = {0.5f, 0.0f};
    rect.SetAnchoredPosition({offset, 32.0f});
    // The listener keeps its own copy of the word, so it doesn't depend on how long the caller's
    // text lives.
    std::string word = choice;
    // The alert comes in as a parameter. A captured reference would always mean the template's own
    // alert.
    button.onClick.AddBoundListener(alert, [word](AlertUI& target) { target.OnAlertBtnClick(word); });
    return button;
}

} // namespace

Ref<AlertUI> BuildAlertPopupTemplate(Engine& engine) {
    SceneObject& root = engine.CreateObject("Alert Popup", &engine.TemplateLibrary());
    ui::MakeCanvas(root, k_AlertOrder);
    CanvasGroup& group = root.AddComponent<CanvasGroup>();
    group.SetAlpha(0.0f);  // the fade-in starts from nothing
    AlertUI& alert = root.AddComponent<AlertUI>();
    alert._BG = group;

    // The shade is made before the card so that the card is drawn over it.
    SceneObject& shade = ui::Child(root, "Shade");
    shade.GetComponent<UiRect>()->Stretch();
    shade.AddComponent<Image>(nullptr, palette::Shade);

    SceneObject& card = ui::Child(root, "Card");
    UiRect& cardRect = *card.GetComponent<UiRect>();
    cardRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    cardRect.SetSize({620.0f, 420.0f});
    ui::PanelImage(card, palette::Panel, 20);
    Line(card, "Title", "Save your progress", type::Title, 0.74f, 0.94f, palette::Gold);
    Line(card, "Message",
         "Sign in to Play Games to keep your progress safe and see how your coins rank on the online leaderboard.",
         type::Body, 0.36f, 0.74f, palette::Paper);
    // Offsets of 135 either way with buttons 240 wide leave a gap of 30 between them.
    Button& notNow = AddChoice(card, alert, "Not Now", "Not now", "gcancel", -135.0f, palette::Secondary);
    Button& signIn = AddChoice(card, alert, "Sign In", "Sign in", "gsign", 135.0f, palette::Primary);
    // Enter signs in, Escape is "not now".
    root.AddComponent<DialogKeys>().defaultFocus = &signIn;
    ui::CancelKeys(notNow.Owner());
    return alert;
}

} // namespace content
