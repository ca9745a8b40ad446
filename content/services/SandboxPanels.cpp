#include "content/services/SandboxPanels.h"

#include "content/ui/UiStyle.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/sdk/sandbox/SandboxOverlay.h"
#include "platform/ui/Button.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

#include <algorithm>

namespace content {

namespace {

using namespace platform;
namespace palette = ui::palette;
namespace type = ui::type;

constexpr int k_OverlayOrder = 1000;  // above every screen of the game
// How many toasts can be on screen at once; BuildToasts makes this many objects up front.
constexpr int k_ToastSlots = 3;

// The object must already have a UiRect, since the result is dereferenced unchecked. Objects made
// by the ui helpers here have one.
UiRect& RectOf(SceneObject& object) { return *object.GetComponent<UiRect>(); }

// The size means two things. Where the anchors meet in a point it is the widget's own size; where
// they lie apart it is added to the span between them, so zero fills the span and a negative value
// insets it. Band relies on the second: {-64, 0} makes a text 64 units narrower than its parent
// and exactly as high as its band.
void Place(SceneObject& object, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 size = {0.0f, 0.0f},
           glm::vec2 position = {0.0f, 0.0f}) {
    UiRect& rect = RectOf(object);
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetSize(size);
    rect.SetAnchoredPosition(position);
}

// A text in a band of its parent's height, from `bottom` to `top` (fractions), inset at the sides.
Text& Band(SceneObject& parent, const char* name, const char* text, float size, float bottom, float top,
           const glm::vec4& color = palette::Paper) {
    Text& label = ui::Label(parent, name, text, size, TextAlignment::MiddleCenter, color);
    Place(label.Owner(), {0.0f, bottom}, {1.0f, top}, {-64.0f, 0.0f});
    return label;
}

// The small "AD" tag that marks an ad, at the top-left of its parent.
void AdBadge(SceneObject& parent) {
    SceneObject& badge = ui::Child(parent, "Ad Badge", {56.0f, 32.0f});
    // Measured from the top-left corner with y growing upwards, so the negative y moves the tag
    // down into its parent.
    Place(badge, {0.0f, 1.0f}, {0.0f, 1.0f}, {56.0f, 32.0f}, {48.0f, -36.0f});
    ui::PanelImage(badge, palette::Gold, 8);
    ui::Label(badge, "Label", "AD", type::Caption, TextAlignment::MiddleCenter, palette::Ink);
}

// The widest card a portrait screen takes.
constexpr float k_PortraitCardWidth = 620.0f;

// A full-screen backdrop with a card of `size` canvas units (no wider than a portrait screen there);
// returns the card. Ads cover the game entirely; dialogs dim it. The card is opaque: nothing under it
// (the store's "Loading") shows through.
SceneObject& Modal(SceneObject& parent, SceneObject*& root, const char* name, glm::vec2 size, const glm::vec4& backdrop) {
    root = &ui::Child(parent, name);
    RectOf(*root).Stretch();
    root->AddComponent<Image>(nullptr, backdrop);  // catches the pointer: the game under it waits
    SceneObject& card = ui::Child(*root, "Card");
    ui::Place(card, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    ui::PlacePortrait(card, {0.5f, 0.5f}, {0.0f, 0.0f}, {std::min(size.x, k_PortraitCardWidth), size.y});
    ui::PanelImage(card, palette::PopupPanel, 20);
    return card;
}

// A button in the bottom band of a card `cardHeight` tall, `offset` canvas units right of the middle;
// a child of the modal's root so that its path is short ("Interstitial/Close").
Button& CardButton(SceneObject& root, const char* name, const char* caption, float cardHeight, float offset,
                   const glm::vec4& color) {
    Button& button = ui::MakeButton(root, name, caption, {220.0f, ui::k_Thumb}, color);
    ui::Place(button.Owner(), {0.5f, 0.5f}, {offset, -cardHeight / 2.0f + 28.0f + ui::k_Thumb / 2.0f}, {220.0f, ui::k_Thumb});
    return button;
}

// The keys of a modal: the focus starts on `focused`, Escape presses `cancel`.
void Keys(SceneObject& root, Button* cancel, Button* focused) {
    // The cancel button must exist, as it is dereferenced below. A panel with a single button
    // passes it as both, so Enter and Escape do the same.
    root.AddComponent<DialogKeys>().defaultFocus = focused;
    ui::CancelKeys(cancel->Owner());
}

void BuildBanner(SceneObject& overlay, SandboxOverlay& view) {
    SceneObject& banner = ui::Child(overlay, "Banner");
    Place(banner, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, ui::k_BannerHeight});
    // With the pivot on the lower edge the strip stands on the bottom of the screen and grows
    // upwards by the banner height.
    RectOf(banner).pivot = {0.5f, 0.0f};
    ui::PanelImage(banner, palette::Paper, 0);
    Button& button = banner.AddComponent<Button>();
    // The button shares the object with the strip's image, so the whole strip is the click area.
    button.targetGraphic = banner.GetComponent<Image>();
    button.navigable = false;  // an ad is clicked or not; the keys never land on it
    // Not AdBadge, which pins its tag to the top-left corner: here the tag is anchored to the
    // middle of the left edge.
    SceneObject& badge = ui::Child(banner, "Ad Badge", {56.0f, 32.0f});
    Place(badge, {0.0f, 0.5f}, {0.0f, 0.5f}, {56.0f, 32.0f}, {48.0f, 0.0f});
    ui::PanelImage(badge, palette::Gold, 8);
    ui::Label(badge, "Label", "AD", type::Caption, TextAlignment::MiddleCenter, palette::Ink);
    ui::Label(banner, "Label", "Sandbox ad: a banner from the ads sandbox", type::Body, TextAlignment::MiddleCenter,
              palette::Ink);
    view.banner = banner;
    view.bannerRect = RectOf(banner);
    view.bannerButton = button;
}

// A full-screen ad: an opaque backdrop and a card with the "AD" tag, a title and the close control
// (Enter and Escape close it too). Returns the card.
SceneObject& FullScreenAd(SceneObject& overlay, const char* name, const char* title, Ref<SceneObject>& shown,
                          Ref<Button>& close) {
    SceneObject* root = nullptr;
    SceneObject& card = Modal(overlay, root, name, {900.0f, 500.0f}, palette::Night);
    AdBadge(card);
    Band(card, "Title", title, type::Title, 0.66f, 0.86f, palette::Gold);
    shown = *root;
    close = CardButton(*root, "Close", "Close", 500.0f, 0.0f, palette::Secondary);
    Keys(*root, close.Get(), close.Get());
    return card;
}

void BuildInterstitial(SceneObject& overlay, SandboxOverlay& view) {
    SceneObject& card =
        FullScreenAd(overlay, "Interstitial", "Sandbox interstitial ad", view.interstitial, view.interstitialClose);
    Band(card, "Message", "A full-screen ad from the ads sandbox. Close it to go back to the game.", type::Body,
         0.36f, 0.62f);
}

void BuildVideo(SceneObject& overlay, SandboxOverlay& view) {
    SceneObject& card = FullScreenAd(overlay, "Rewarded Video", "Sandbox rewarded video", view.video, view.videoClose);
    // The text is only a first value. The label is kept in the view so that it can be rewritten as
    // the time runs down.
    view.videoCountdown = Band(card, "Countdown", "Reward in 5 s", type::Heading, 0.46f, 0.64f, palette::Bucks);
    Band(card, "Message", "Watch to the end to earn your reward; closing early earns nothing.", type::Body, 0.28f,
         0.46f, palette::Muted);
}

void BuildConsent(SceneObject& overlay, SandboxOverlay& view) {
    SceneObject* root = nullptr;
    SceneObject& card = Modal(overlay, root, "Sign In", {720.0f, 420.0f}, palette::Shade);
    Band(card, "Title", "Sign in", type::Title, 0.72f, 0.92f, palette::Gold);
    Band(card, "Message",
         "Sign in to the sandbox game services as Sandbox Player? Your scores go to the sandbox leaderboard.",
         type::Body, 0.34f, 0.72f);
    view.consent = *root;
    view.consentCancel = CardButton(*root, "Cancel", "Cancel", 420.0f, -130.0f, palette::Secondary);
    view.consentContinue = CardButton(*root, "Continue", "Continue", 420.0f, 130.0f, palette::Primary);
    Keys(*root, view.consentCancel.Get(), view.consentContinue.Get());
}

void BuildLeaderboard(SceneObject& overlay, SandboxOverlay& view) {
    SceneObject* root = nullptr;
    SceneObject& card = Modal(overlay, root, "Leaderboard", {760.0f, 580.0f}, palette::Shade);
    Band(card, "Title", "Leaderboard", type::Title, 0.86f, 0.97f, palette::Gold);
    view.leaderboardTitle = Band(card, "Board", "", type::Caption, 0.82f, 0.87f, palette::Muted);
    SceneObject& list = ui::Child(card, "Rows");
    Place(list, {0.0f, 0.22f}, {1.0f, 0.8f}, {-96.0f, 0.0f});
    ui::PanelImage(list, palette::PanelLight, 12);
    Text& rows = ui::Label(list, "Text", "No scores yet", type::Body, TextAlignment::UpperLeft);
    RectOf(rows.Owner()).Stretch(20.0f);
    view.leaderboardRows = rows;
    view.leaderboard = *root;
    view.leaderboardClose = CardButton(*root, "Close", "Close", 580.0f, 0.0f, palette::Secondary);
    Keys(*root, view.leaderboardClose.Get(), view.leaderboardClose.Get());
}

void BuildPurchase(SceneObject& overlay, SandboxOverlay& view) {
    SceneObject* root = nullptr;
    SceneObject& card = Modal(overlay, root, "Purchase", {640.0f, 440.0f}, palette::Shade);
    Band(card, "Title", "Confirm your purchase", type::Heading, 0.8f, 0.94f, palette::Muted);
    view.purchaseProduct = Band(card, "Product", "", type::Title, 0.6f, 0.8f, palette::Gold);
    view.purchasePrice = Band(card, "Price", "", type::Title, 0.44f, 0.6f);
    Band(card, "Message", "A sandbox store: no money changes hands.", type::Caption, 0.3f, 0.42f, palette::Muted);
    view.purchase = *root;
    view.purchaseCancel = CardButton(*root, "Cancel", "Cancel", 440.0f, -130.0f, palette::Secondary);
    view.purchaseBuy = CardButton(*root, "Buy", "Buy", 440.0f, 130.0f, palette::Primary);
    // A purchase spends money: the keys start on the choice that spends nothing.
    Keys(*root, view.purchaseCancel.Get(), view.purchaseCancel.Get());
}

// The share sheet: the picture that goes out beside the subject and the text, and the player's answer.
void BuildShare(SceneObject& overlay, SandboxOverlay& view) {
    SceneObject* root = nullptr;
    SceneObject& card = Modal(overlay, root, "Share", {620.0f, 480.0f}, palette::Shade);
    Band(card, "Title", "Share with", type::Heading, 0.84f, 0.96f, palette::Muted);
    Image& picture = ui::Icon(card, "Picture", nullptr, 180.0f);
    ui::Place(picture.Owner(), {0.0f, 1.0f}, {32.0f, -84.0f}, {180.0f, 180.0f});
    view.sharePicture = picture;
    Text& subject = ui::PlacedLabel(card, "Subject", "", type::Body, {1.0f, 1.0f}, {-32.0f, -84.0f}, {360.0f, 40.0f},
                                    TextAlignment::MiddleLeft, palette::Gold);
    subject.minFontSize = type::Caption;
    view.shareSubject = subject;
    view.shareText = ui::PlacedLabel(card, "Text", "", type::Caption, {1.0f, 1.0f}, {-32.0f, -130.0f}, {360.0f, 150.0f},
                                     TextAlignment::UpperLeft, palette::Paper);
    view.share = *root;
    view.shareCancel = CardButton(*root, "Cancel", "Cancel", 480.0f, -130.0f, palette::Secondary);
    view.shareSend = CardButton(*root, "Send", "Send", 480.0f, 130.0f, palette::Primary);
    Keys(*root, view.shareCancel.Get(), view.shareSend.Get());
}

void BuildToasts(SceneObject& overlay, SandboxOverlay& view) {
    for (int slot = 0; slot < k_ToastSlots; ++slot) {
        std::string name = "Toast " + std::to_string(slot);
        SceneObject& toast = ui::Child(overlay, name.c_str(), {600.0f, 56.0f});
        // Above the banner strip, the newest lowest (higher where that would cover a control); presses
        // go through to what lies under it.
        Place(toast, {0.5f, 0.0f}, {0.5f, 0.0f}, {600.0f, 56.0f},
              {0.0f, view.toastLowest + view.toastStep * static_cast<float>(slot)});
        ui::PanelImage(toast, palette::Night, 28).raycastTarget = false;
        Text& text = ui::Label(toast, "Text", "", type::Caption, TextAlignment::MiddleCenter);
        RectOf(text.Owner()).Stretch(12.0f);
        view.toastTexts.push_back(text);
        toast.SetActive(false);
    }
}

} // namespace

SceneObject& BuildSandboxOverlay(Scene& scene) {
    SceneObject& overlay = scene.CreateObject("Sandbox Overlay");
    ui::MakeCanvas(overlay, k_OverlayOrder);
    SandboxOverlay& view = overlay.AddComponent<SandboxOverlay>();
    BuildBanner(overlay, view);
    BuildInterstitial(overlay, view);
    BuildVideo(overlay, view);
    BuildConsent(overlay, view);
    BuildLeaderboard(overlay, view);
    BuildPurchase(overlay, view);
    BuildShare(overlay, view);
    BuildToasts(overlay, view);  // last: toasts show over everything
    return overlay;
}

} // namespace content
