/*
 * Mirrors what the sandbox SDKs have on screen onto panels, and passes button presses back to
 * them. Each frame the Show methods look the sandboxes up again through SandboxSdks::Find, read
 * their state and fill the objects from it. A press changes no panel here: it goes to the sandbox,
 * and the panel follows when a later pass reads the new state. The only memory between frames is
 * the toast texts placed last and the picture path read last, which keep the stack from being
 * placed and the file from being decoded anew each frame.
 */
#include "sdk/sandbox/SandboxOverlay.h"

#include "core/Engine.h"
#include "core/SceneObject.h"
#include "sdk/sandbox/SandboxAds.h"
#include "sdk/sandbox/SandboxBilling.h"
#include "sdk/sandbox/SandboxGameServices.h"
#include "render/Bitmap.h"
#include "sdk/sandbox/SandboxSdks.h"
#include "sdk/sandbox/SandboxShareSheet.h"
#include "sdk/sandbox/SandboxToasts.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/Sprite.h"
#include "ui/UISystem.h"
#include "ui/Text.h"
#include "ui/UiRect.h"

#include <fmt/core.h>

#include <algorithm>
#include <optional>
#include <cmath>

namespace platform {

namespace {

// Called each frame for the panels, so it touches the object only when its active flag really
// differs. An unset reference is skipped.
void Show(const Ref<SceneObject>& object, bool shown) {
    if (SceneObject* target = object.Get(); target && target->IsActiveSelf() != shown) target->SetActive(shown);
}

// Compares first, so a text that stays the same from frame to frame is not set again.
void SetText(const Ref<Text>& text, const std::string& value) {
    if (Text* target = text.Get(); target && target->GetText() != value) target->SetText(value);
}

void SetInteractable(const Ref<Button>& button, bool interactable) {
    if (Button* target = button.Get()) target->SetInteractable(interactable);
}

// Scores with thousands separated: 1,234,567.
std::string Grouped(int64_t value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    std::string grouped = value < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before a digit when the digits left, itself included, are a multiple of
        // three. For 1234567 that is at index 1 (six left) and index 4 (three left); the test on i
        // keeps 123456 from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

} // namespace

void SandboxOverlay::OnWake() { GetEngine().KeepAcrossLoads(Owner()); }

void SandboxOverlay::OnStart() {
    // Ties a button to one of this component's methods; a button left unset is passed over.
    auto bind = [this](const Ref<Button>& button, void (SandboxOverlay::*action)()) {
        if (Button* target = button.Get()) target->onClick.AddListener(*this, action);
    };
    bind(bannerButton, &SandboxOverlay::ClickBanner);
    bind(interstitialClose, &SandboxOverlay::CloseInterstitial);
    bind(videoClose, &SandboxOverlay::CloseVideo);
    bind(consentContinue, &SandboxOverlay::ContinueSignIn);
    bind(consentCancel, &SandboxOverlay::CancelSignIn);
    bind(leaderboardClose, &SandboxOverlay::CloseLeaderboard);
    bind(purchaseBuy, &SandboxOverlay::BuyPurchase);
    bind(shareSend, &SandboxOverlay::SendShare);
    bind(shareCancel, &SandboxOverlay::CancelShare);
    bind(purchaseCancel, &SandboxOverlay::CancelPurchase);
    // Runs one pass at once, so the panels already match the sandboxes when the start is over.
    OnFrame();
}

void SandboxOverlay::OnFrame() {
    ShowAds();
    ShowServices();
    ShowBilling();
    ShowShare();
    ShowToasts();
}

void SandboxOverlay::ShowAds() {
    SandboxAds* ads = SandboxSdks::Find(GetEngine()).ads;
    // Without an ads sandbox a default View stands in, so the code below needs no second path.
    SandboxAds::View view = ads ? ads->GetView() : SandboxAds::View{};
    Show(banner, view.bannerShown);
    if (UiRect* rect = bannerRect.Get(); rect && view.bannerShown) {
        bool top = view.bannerPosition == AdPosition::Top || view.bannerPosition == AdPosition::TopLeft ||
                   view.bannerPosition == AdPosition::TopRight;
        float edge = top ? 1.0f : 0.0f;
        // The strip spans the full width, and anchors and pivot share the same edge, so it grows
        // inward from there: 1 is the top, 0 the bottom. Positions other than the three top ones
        // go to the bottom.
        rect->SetAnchors({0.0f, edge}, {1.0f, edge});
        rect->pivot = {0.5f, edge};
    }
    Show(interstitial, view.interstitialShowing);
    SetInteractable(interstitialClose, view.interstitialClosable);
    Show(video, view.rewardedShowing);
    SetInteractable(videoClose, view.rewardedClosable);
    if (view.rewardedShowing) {
        // Rounding up keeps the count above zero while time remains: 4.2 seconds reads 5 and 0.3
        // reads 1. The text changes to the earned one only once nothing is left.
        SetText(videoCountdown, view.videoSecondsLeft > 0.0f
                                    ? fmt::format("Reward in {} s", static_cast<int>(std::ceil(view.videoSecondsLeft)))
                                    : std::string("Reward earned"));
    }
}

void SandboxOverlay::ShowServices() {
    SandboxGameServices* services = SandboxSdks::Find(GetEngine()).services;
    SandboxGameServices::View view = services ? services->GetView() : SandboxGameServices::View{};
    Show(consent, view.consentShowing);
    Show(leaderboard, view.leaderboardShowing);
    // A hidden board keeps its old text; the rows are built only while it is seen.
    if (!view.leaderboardShowing) return;
    SetText(leaderboardTitle, view.leaderboardName);
    std::string rows;
    for (size_t i = 0; i < view.rows.size(); ++i) {
        // The view's rows come best first, so the index gives the rank. A first row with 1234
        // points reads "1.  Sandbox Player    1,234", and later rows start with the line break.
        rows += fmt::format("{}{}.  {}    {}", i ? "\n" : "", i + 1, view.rows[i].player, Grouped(view.rows[i].score));
    }
    SetText(leaderboardRows, rows.empty() ? std::string("No scores yet") : rows);
}

void SandboxOverlay::ShowBilling() {
    SandboxBilling* billing = SandboxSdks::Find(GetEngine()).billing;
    SandboxBilling::View view = billing ? billing->GetView() : SandboxBilling::View{};
    Show(purchase, view.confirmationShowing);
    // The product and price are left alone while the panel is hidden, and filled again from the
    // view whenever it shows.
    if (!view.confirmationShowing) return;
    SetText(purchaseProduct, view.title);
    SetText(purchasePrice, view.price);
}

void SandboxOverlay::ShowShare() {
    SandboxShareSheet* sheet = SandboxSdks::Find(GetEngine()).share;
    // Two things can be missing: the sheet itself (null pointer) and content on it (empty
    // optional). Both must be there before the content is dereferenced below.
    const std::optional<ShareContent>* showing = sheet ? &sheet->Showing() : nullptr;
    bool shown = showing && showing->has_value();
    Show(share, shown);
    if (!shown) return;
    const ShareContent& content = **showing;
    SetText(shareSubject, content.subject);
    SetText(shareText, content.text);
    Image* picture = sharePicture.Get();
    // This runs each frame while the sheet is up, so the file is read only when its path differs
    // from the last one.
    if (!picture || content.filePath == m_PictureShown) return;
    // Remembered before the read, so a file that can't be read is tried once and not again on each
    // frame.
    m_PictureShown = content.filePath;
    // The picture as it goes out; none when there is none, or it can't be read.
    Bitmap bitmap;
    std::string error;
    if (content.filePath.empty() || !PngFile::Read(content.filePath, bitmap, error)) {
        picture->SetSprite(nullptr);
        picture->Owner().SetActive(false);
        return;
    }
    // Sprites keep their rows from the bottom up, bitmaps from the top down.
    std::vector<uint8_t> rows(bitmap.pixels.size());
    size_t stride = static_cast<size_t>(bitmap.width) * 4;
    for (int y = 0; y < bitmap.height; ++y) {
        // Copies whole rows of four bytes per pixel into mirrored places: with a height of 3, row
        // 0 lands in row 2, row 1 stays and row 2 lands in row 0.
        std::copy_n(bitmap.pixels.begin() + static_cast<std::ptrdiff_t>(y * stride), stride,
                    rows.begin() + static_cast<std::ptrdiff_t>((bitmap.height - 1 - y) * stride));
    }
    picture->SetSprite(std::make_shared<Sprite>("shared " + content.filePath, bitmap.width, bitmap.height, std::move(rows)));
    picture->Owner().SetActive(true);
}

// Like the other button actions below, looks the sandbox up at the press instead of holding a
// pointer, and does nothing when the engine has none.
void SandboxOverlay::SendShare() {
    if (SandboxShareSheet* sheet = SandboxSdks::Find(GetEngine()).share) sheet->Answer(true);
}

void SandboxOverlay::CancelShare() {
    if (SandboxShareSheet* sheet = SandboxSdks::Find(GetEngine()).share) sheet->Answer(false);
}

void SandboxOverlay::ShowToasts() {
    SandboxToasts* toasts = SandboxSdks::Find(GetEngine()).toasts;
    static const std::vector<SandboxToasts::Toast> k_None;
    const std::vector<SandboxToasts::Toast>& shown = toasts ? toasts->Visible() : k_None;
    std::string key;
    // The line break after each text keeps different stacks apart: "a" and "b" give another key
    // than a single "ab".
    for (const SandboxToasts::Toast& toast : shown) key += toast.text + '\n';
    if (key != m_ToastsShown) {
        m_ToastsShown = key;
        // With more toasts than slots, only as many as there are slots count towards the stack's
        // height.
        PlaceToasts(std::min(shown.size(), toastTexts.size()));
    }
    for (size_t slot = 0; slot < toastTexts.size(); ++slot) {
        // The newest toast takes the lowest slot.
        bool used = slot < shown.size();
        Text* text = toastTexts[slot].Get();
        if (!text) continue;
        // The list runs from oldest to newest: with three toasts, slot 0 shows index 2 and slot 2
        // shows index 0. The index is valid only for a used slot, as the unsigned subtraction
        // would wrap for others.
        if (used) SetText(toastTexts[slot], shown[shown.size() - 1 - slot].text);
        if (SceneObject* holder = text->Owner().Parent(); holder && holder->IsActiveSelf() != used) holder->SetActive(used);
    }
}

void SandboxOverlay::PlaceToasts(size_t count) {
    UISystem* ui = GetEngine().FindSystem<UISystem>();
    const Canvas* canvas = Owner().GetComponent<Canvas>();
    // A count of zero must stop here, because count - 1 below is unsigned and would wrap. The
    // slots then stay where they are.
    if (!ui || !canvas || count == 0 || toastTexts.empty() || !toastTexts.front()) return;
    const SceneObject* holder = toastTexts.front()->Owner().Parent();
    const UiRect* slot = holder ? holder->GetComponent<UiRect>() : nullptr;
    if (!slot) return;
    float width = static_cast<float>(ui->ScreenWidth());
    float height = static_cast<float>(ui->ScreenHeight());
    // Slot sizes and steps are in canvas units, while the screen and the controls' rectangles are
    // in pixels. The scale converts between them.
    float scale = canvas->ScaleFactor(ui->ScreenWidth(), ui->ScreenHeight(), ui->PixelRatio());
    glm::vec2 size = slot->sizeDelta * scale;
    // Height in pixels from the lowest slot's bottom to the highest slot's top. Three toasts with
    // a step of 68 at scale 2 take 272 pixels plus one slot's height.
    float stack = (toastStep * static_cast<float>(count - 1)) * scale + size.y;
    // From the lowest place up in small steps, and last right under the top edge. A slot's place is
    // where its pivot goes; its rectangle starts below that. Where every place covers some control, the
    // one just pressed (outside this overlay) stays clear at least.
    float under = slot->pivot.y * slot->sizeDelta.y;
    // The pivot height, in canvas units, at which the stack's top ends 8 units below the screen's
    // top edge.
    float highest = (height - stack) / scale - 8.0f + under;
    const Control* pressed = ui->LastPress(&Owner());
    const UiRect* pressedRect = pressed ? pressed->Owner().GetComponent<UiRect>() : nullptr;
    auto place = [&](bool anyControl) -> std::optional<float> {
        // Climbs a quarter step at a time: with the default values 112, 129, 146 and so on. The
        // minimum pins the last try to the highest place, so that one is tested too before the
        // search gives up.
        for (float bottom = toastLowest;; bottom = std::min(bottom + toastStep * 0.25f, highest)) {
            glm::vec2 min((width - size.x) * 0.5f, (bottom - under) * scale);
            glm::vec2 max = min + glm::vec2(size.x, stack);
            // The second search tests only the pressed control's rectangle. Rectangles that merely
            // touch do not overlap, and one that was not laid out covers nothing.
            bool covers = anyControl ? ui->ControlWithin(min, max, &Owner())
                                     : pressedRect && pressedRect->WasLaidOut() && pressedRect->ScreenMax().x > min.x &&
                                           pressedRect->ScreenMin().x < max.x && pressedRect->ScreenMax().y > min.y &&
                                           pressedRect->ScreenMin().y < max.y;
            if (!covers) return bottom;
            if (bottom >= highest) return std::nullopt;
        }
    };
    // Clear of every control if it can be; else clear of the one just pressed.
    std::optional<float> clear = place(true);
    // When both searches fail, the stack goes to its lowest place.
    float chosen = clear ? *clear : place(false).value_or(toastLowest);
    for (size_t i = 0; i < toastTexts.size(); ++i) {
        SceneObject* place = toastTexts[i] ? toastTexts[i]->Owner().Parent() : nullptr;
        if (UiRect* rect = place ? place->GetComponent<UiRect>() : nullptr) {
            // Moves the unused slots as well, so the spacing holds throughout: from 112 the slots
            // sit at 112, 180, 248. The horizontal position is kept.
            rect->SetAnchoredPosition({rect->AnchoredPosition().x, chosen + toastStep * static_cast<float>(i)});
        }
    }
}

void SandboxOverlay::CloseInterstitial() {
    if (SandboxAds* ads = SandboxSdks::Find(GetEngine()).ads) ads->CloseInterstitial();
}

void SandboxOverlay::CloseVideo() {
    if (SandboxAds* ads = SandboxSdks::Find(GetEngine()).ads) ads->CloseVideo();
}

void SandboxOverlay::ClickBanner() {
    if (SandboxAds* ads = SandboxSdks::Find(GetEngine()).ads) ads->ClickBanner();
}

// Answers the consent panel as its player would; the panel closes here only once the services'
// view says so.
void SandboxOverlay::ContinueSignIn() {
    if (SandboxGameServices* services = SandboxSdks::Find(GetEngine()).services) services->AnswerConsent(true);
}

void SandboxOverlay::CancelSignIn() {
    if (SandboxGameServices* services = SandboxSdks::Find(GetEngine()).services) services->AnswerConsent(false);
}

void SandboxOverlay::CloseLeaderboard() {
    if (SandboxGameServices* services = SandboxSdks::Find(GetEngine()).services) services->CloseLeaderboard();
}

void SandboxOverlay::BuyPurchase() {
    if (SandboxBilling* billing = SandboxSdks::Find(GetEngine()).billing) billing->AnswerConfirmation(true);
}

void SandboxOverlay::CancelPurchase() {
    if (SandboxBilling* billing = SandboxSdks::Find(GetEngine()).billing) billing->AnswerConfirmation(false);
}

// Names each Ref the header declares, with the toast slots as one vector. A Ref added there needs
// its line here as well.
void SandboxOverlay::VisitRefs(RefVisitor& visit) {
    visit(banner);
    visit(bannerRect);
    visit(bannerButton);
    visit(interstitial);
    visit(interstitialClose);
    visit(video);
    visit(videoCountdown);
    visit(videoClose);
    visit(consent);
    visit(consentContinue);
    visit(consentCancel);
    visit(leaderboard);
    visit(leaderboardTitle);
    visit(leaderboardRows);
    visit(leaderboardClose);
    visit(purchase);
    visit(purchaseProduct);
    visit(purchasePrice);
    visit(purchaseBuy);
    visit(purchaseCancel);
    visit(share);
    visit(sharePicture);
    visit(shareSubject);
    visit(shareText);
    visit(shareSend);
    visit(shareCancel);
    visit(toastTexts);
}

} // namespace platform
