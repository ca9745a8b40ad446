/*
 * Builds the screen shown during a run as a tree of UI objects and stores the parts that change in
 * fields of GameState. BuildRunScreen makes the backdrop and the main canvas, then has helpers add
 * the counters, hints, pause menu and second-chance popup. Button clicks and their key shortcuts
 * go back to GameState or to the character's controller. The whole canvas starts inactive, as do
 * the parts that appear only at certain moments. The icon for an active power-up is built apart as
 * a template and handed in.
 */
#include "content/run/RunScreen.h"

#include "character/CharacterInputController.h"
#include "character/PowerupIcon.h"
#include "content/audio/SoundObjects.h"
#include "content/ui/GameIcons.h"
#include "content/ui/UiStyle.h"
#include "flow/GameState.h"
#include "flow/RunHints.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/HorizontalLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/KeyShortcut.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/VerticalLayout.h"

namespace content {

namespace {

using namespace platform;
namespace palette = ui::palette;
namespace type = ui::type;

// Anchors run from 0 to 1, left to right and bottom to top. An offset from a top anchor therefore
// goes down when negative, and one from a right anchor goes left when negative.
constexpr glm::vec2 k_TopLeft{0.0f, 1.0f};
constexpr glm::vec2 k_TopCentre{0.5f, 1.0f};
constexpr glm::vec2 k_TopRight{1.0f, 1.0f};
constexpr glm::vec2 k_Centre{0.5f, 0.5f};
constexpr glm::vec2 k_BottomRight{1.0f, 0.0f};
constexpr float k_Margin = 24.0f;

SceneObject& Stretched(SceneObject& parent, const char* name) {
    // The UiRect is used without a check here and throughout, which relies on ui::Child giving
    // each object one.
    SceneObject& object = ui::Child(parent, name);
    object.GetComponent<UiRect>()->Stretch();
    return object;
}

using ui::PlacedLabel;

void BuildHearts(SceneObject& parent, GameState& state) {
    SceneObject& row = ui::Child(parent, "lifeRectTransform");
    // The row is exactly as wide as its hearts: three of 48 and two gaps of 8 make 160. A fourth
    // heart would need a new name below and a width of 216.
    ui::Place(row, k_TopLeft, {k_Margin, -20.0f}, {3 * 48.0f + 2 * 8.0f, 48.0f});
    HorizontalLayout& layout = row.AddComponent<HorizontalLayout>();
    layout.spacing = 8.0f;
    for (const char* name : {"Heart 1", "Heart 2", "Heart 3"}) {
        ui::Icon(row, name, ui::GameIcons::Icon(ui::IconShape::Heart, palette::Heart), 48.0f);
    }
    state.lifeRectTransform = row.GetComponent<UiRect>();
}

// The run's controls have keys of their own (the moves, E, Escape): the keys' focus never rests on them,
// so no focus ring sits on the screen while the track moves.
void KeysOnly(Button& button) { button.navigable = false; }

void BuildReserveSlot(SceneObject& parent, GameState& state, CharacterInputController& controller) {
    Button& button = ui::IconButton(parent, "powerupButton", ui::IconShape::Plus, {120.0f, 120.0f}, palette::Panel);
    SceneObject& slot = button.Owner();
    // Raised by the banner's height, so the slot stays clear of the strip along the bottom when
    // that is shown.
    ui::Place(slot, k_BottomRight, {-k_Margin, ui::k_BannerHeight + k_Margin}, {120.0f, 120.0f});
    // The caption's icon is the reserve power-up's.
    SceneObject& icon = *slot.FindChild("Icon");
    icon.SetName("inventoryIcon");
    ui::Place(icon, k_Centre, {0.0f, 10.0f}, {72.0f, 72.0f});
    PlacedLabel(slot, "Key", "E", type::Caption, {0.5f, 0.0f}, {0.0f, 4.0f}, {100.0f, 24.0f}, TextAlignment::MiddleCenter,
                palette::Muted);
    slot.AddComponent<KeyShortcut>(std::vector<Key>{Key::E, Key::PadX});
    KeysOnly(button);
    button.onClick.AddListener(controller, &CharacterInputController::UseInventory);
    // The slot as a whole starts hidden, while the state receives only the picture inside it.
    slot.SetActive(false);
    state.inventoryIcon = icon.GetComponent<Image>();
}

void BuildHud(SceneObject& canvas, GameState& state, CharacterInputController& controller) {
    SceneObject& hud = Stretched(canvas, "wholeUI");
    state.wholeUI = hud.GetComponent<UiRect>();
    BuildHearts(hud, state);
    Text& coins = ui::CounterPill(hud, "Coins", "coinText", ui::IconShape::Coin, palette::Gold);
    // CounterPill returns the number's text, so the pill to be placed is that text's parent.
    // Measured from the top, the left column holds the hearts from 20 to 68, the coins from 80 to
    // 136 and the premium counter from 146 to 202.
    ui::Place(*coins.Owner().Parent(), k_TopLeft, {k_Margin, -80.0f}, {220.0f, 56.0f});
    state.coinText = coins;
    Text& premium = ui::CounterPill(hud, "Premium", "premiumText", ui::IconShape::Diamond, palette::Bucks);
    ui::Place(*premium.Owner().Parent(), k_TopLeft, {k_Margin, -146.0f}, {220.0f, 56.0f});
    state.premiumText = premium;

    // On a portrait screen the score goes under the multiplier, clear of the counters on the left.
    SceneObject& board = ui::Child(hud, "Score");
    ui::Place(board, k_TopCentre, {0.0f, -16.0f}, {280.0f, 96.0f});
    // The multiplier ends 28 + 64 = 92 below the top, so a start at 112 leaves a gap of 20 beneath
    // it.
    ui::PlacePortrait(board, k_TopRight, {-k_Margin, -112.0f}, {280.0f, 96.0f});
    ui::PanelImage(board, palette::Panel, 24);
    state.scoreText = PlacedLabel(board, "scoreText", "0", type::Title, k_TopCentre, {0.0f, -4.0f}, {260.0f, 56.0f});
    state.distanceText = PlacedLabel(board, "distanceText", "0m", type::Caption, {0.5f, 0.0f}, {0.0f, 8.0f}, {260.0f, 28.0f},
                                     TextAlignment::MiddleCenter, palette::Muted);

    SceneObject& badge = ui::Child(hud, "Multiplier");
    // The pause button takes the corner: its width and a gap of 16 are added to the margin, so the
    // badge ends just left of it.
    ui::Place(badge, k_TopRight, {-(k_Margin + ui::k_Thumb + 16.0f), -28.0f}, {120.0f, 64.0f});
    ui::PanelImage(badge, palette::Panel, 20);
    Text& multiplier = ui::Label(badge, "multiplierText", "x 1", type::Heading, TextAlignment::MiddleCenter, palette::Gold);
    state.multiplierText = multiplier;

    // Large over the track ahead, in the middle of the screen.
    Text& countdown = PlacedLabel(hud, "countdownText", "", type::Countdown, k_Centre, {0.0f, 20.0f}, {400.0f, 320.0f},
                                  TextAlignment::MiddleCenter, palette::Gold);
    // An upright screen has the track ahead lower down, under its taller sky.
    ui::PlacePortrait(countdown.Owner(), k_Centre, {0.0f, -120.0f}, {400.0f, 320.0f});
    state.countdownText = countdown;
    // The run state shows the label when a countdown begins: that is the sound's cue, and the sound
    // puts the label away once the countdown is over.
    AddCountdownSound(countdown.Owner());

    SceneObject& zone = ui::Child(hud, "powerupZone");
    // Below the counters, down the left edge.
    ui::Place(zone, k_TopLeft, {k_Margin, -226.0f}, {84.0f, 340.0f});
    // Lower on a portrait screen because the hint panel there spans nearly the full width and ends
    // at 224 + 60 = 284.
    ui::PlacePortrait(zone, k_TopLeft, {k_Margin, -300.0f}, {84.0f, 340.0f});
    VerticalLayout& column = zone.AddComponent<VerticalLayout>();
    column.spacing = 12.0f;
    // The icons keep the size of their template, 84 by 100. Three of them with two gaps of 12 take
    // 324 of the 340 units of height.
    column.stretchChildren = false;
    state.powerupZone = zone.GetComponent<UiRect>();

    BuildReserveSlot(hud, state, controller);
}

// The first run's hints: one line at a time over the sky, clear of the track ahead and the character.
void BuildHints(SceneObject& canvas, SceneObject& hud, CharacterInputController& controller) {
    SceneObject& panel = ui::Child(hud, "hintPanel");
    // Under the score, between the counters on the left and the multiplier on the right; on a portrait
    // screen under them all.
    ui::Place(panel, k_TopCentre, {0.0f, -124.0f}, {620.0f, 60.0f});
    ui::PlacePortrait(panel, k_TopCentre, {0.0f, -224.0f}, {600.0f, 60.0f});
    // Not a raycast target, so a touch that lands on the hint is not caught by it.
    ui::PanelImage(panel, palette::Panel, 30).raycastTarget = false;
    Text& words = ui::Label(panel, "hintText", "", type::Body, TextAlignment::MiddleCenter, palette::Paper);
    // Lets a long line shrink from the body size, but no further than the caption size.
    words.minFontSize = type::Caption;
    words.Owner().GetComponent<UiRect>()->Stretch();
    panel.SetActive(false);
    // The component sits on the canvas and not on the panel, because the panel starts inactive and
    // the hints must be able to run while it is hidden.
    RunHints& hints = canvas.AddComponent<RunHints>();
    hints.controller = controller;
    hints.panel = panel;
    hints.text = words;
    hints.texts = {"Swipe left or right (or \u2190 \u2192) to change lane", "Swipe up (or \u2191) to jump",
                   "Swipe down (or \u2193) to slide", "Press E, or tap your power-up, to use it"};
}

void BuildPauseMenu(SceneObject& canvas, GameState& state) {
    SceneObject& menu = Stretched(canvas, "pauseMenu");
    // The shade fills the screen and is made before the panel, which has to lie on top of it.
    Stretched(menu, "Shade").AddComponent<Image>(nullptr, palette::Shade);
    SceneObject& panel = ui::Child(menu, "Panel");
    ui::Place(panel, k_Centre, {0.0f, 0.0f}, {560.0f, 400.0f});
    ui::PanelImage(panel);
    PlacedLabel(panel, "Title", "Paused", type::Title, k_TopCentre, {0.0f, -36.0f}, {480.0f, 60.0f}, TextAlignment::MiddleCenter,
                palette::Gold);
    PlacedLabel(panel, "Hint", "Quitting ends this run: its coins and score are not kept.", type::Caption, k_TopCentre,
                {0.0f, -104.0f}, {480.0f, 56.0f}, TextAlignment::MiddleCenter, palette::Muted);

    Button& resume = ui::MakeButton(panel, "resumeButton", "Resume", {400.0f, ui::k_Thumb});
    ui::Place(resume.Owner(), k_Centre, {0.0f, -30.0f}, {400.0f, ui::k_Thumb});
    // Escape and PadStart are on the pause button too, so the key that opens the menu also closes
    // it. P is bound to pausing only.
    resume.Owner().AddComponent<KeyShortcut>(std::vector<Key>{Key::Escape, Key::PadStart});
    resume.onClick.AddListener(state, &GameState::Resume);
    // The keys start on the choice that loses nothing, since quitting gives up the run's coins and
    // score.
    menu.AddComponent<DialogKeys>().defaultFocus = &resume;

    Button& quit = ui::MakeButton(panel, "quitButton", "Quit to menu", {400.0f, ui::k_Thumb}, palette::Secondary);
    ui::Place(quit.Owner(), {0.5f, 0.0f}, {0.0f, 36.0f}, {400.0f, ui::k_Thumb});
    quit.onClick.AddListener(state, &GameState::QuitToLoadout);

    menu.SetActive(false);
    state.pauseMenu = menu.GetComponent<UiRect>();
}

void BuildSecondChance(SceneObject& canvas, GameState& state) {
    SceneObject& popup = Stretched(canvas, "gameOverPopup");
    // The state gets both the popup's object and its canvas group: the first switches it on and
    // off, the second acts on its contents as one.
    state.gameOverPopup = popup;
    state.gameOverPopupUI = popup.AddComponent<CanvasGroup>();
    Stretched(popup, "Shade").AddComponent<Image>(nullptr, palette::Shade);
    SceneObject& panel = ui::Child(popup, "Panel");
    ui::Place(panel, k_Centre, {0.0f, 0.0f}, {620.0f, 540.0f});
    ui::PanelImage(panel);
    PlacedLabel(panel, "Title", "Second chance?", type::Title, k_TopCentre, {0.0f, -34.0f}, {560.0f, 60.0f},
                TextAlignment::MiddleCenter, palette::Gold);
    PlacedLabel(panel, "Hint", "Keep this run going with one heart.", type::Body, k_TopCentre, {0.0f, -96.0f}, {560.0f, 40.0f},
                TextAlignment::MiddleCenter, palette::Muted);

    // The choices in a column: without a video to offer, its button goes and the others close up.
    SceneObject& choices = ui::Child(panel, "Choices");
    UiRect& column = *choices.GetComponent<UiRect>();
    column.Stretch();
    // On a stretched rect this is added to the parent's size, so the panel's 620 by 540 becomes
    // 460 by 390, as wide as the buttons. The shift down then leaves room for the title and the
    // hint above.
    column.sizeDelta = {-160.0f, -150.0f};
    column.SetAnchoredPosition({0.0f, -60.0f});
    VerticalLayout& layout = choices.AddComponent<VerticalLayout>();
    layout.spacing = 18.0f;
    layout.childAlignment = TextAlignment::MiddleCenter;

    // The price in the label is fixed text and is not read from anywhere, so it has to be kept in
    // step with what PremiumForLife takes.
    Button& premium = ui::MakeButton(choices, "premiumForLifeButton", "Continue for 2 Bucks", {460.0f, ui::k_Thumb});
    premium.onClick.AddListener(state, &GameState::PremiumForLife);
    state.premiumForLifeButton = premium;

    // The balance is a row of its own in the column, with three parts placed about its middle: the
    // label from -200 to -10, the icon from -6 to 22 and the number from 30 to 230, which is the
    // row's right edge.
    SceneObject& balance = ui::Child(choices, "Balance", {460.0f, 32.0f});
    PlacedLabel(balance, "Label", "You have", type::Caption, {0.5f, 0.5f}, {-105.0f, 0.0f}, {190.0f, 32.0f},
                TextAlignment::MiddleRight, palette::Muted);
    SceneObject& bucks = ui::Icon(balance, "Icon", ui::GameIcons::Icon(ui::IconShape::Diamond, palette::Bucks), 28.0f).Owner();
    ui::Place(bucks, {0.5f, 0.5f}, {8.0f, 0.0f}, {28.0f, 28.0f});
    state.premiumCurrencyOwned = PlacedLabel(balance, "premiumCurrencyOwned", "0", type::Body, {0.5f, 0.5f}, {130.0f, 0.0f},
                                             {200.0f, 32.0f}, TextAlignment::MiddleLeft, palette::Bucks);

    Button& video = ui::MakeButton(choices, "adsForLifeButton", "Watch a video to continue", {460.0f, ui::k_Thumb}, palette::Secondary);
    video.onClick.AddListener(state, &GameState::ShowRewardedAd);
    // The state is handed the whole object here, not just the button, so that switching it off
    // takes it out of the column.
    state.adsForLifeButton = video.Owner();

    Button& giveUp = ui::MakeButton(choices, "giveUpButton", "Give up", {460.0f, ui::k_Thumb}, palette::PanelLight);
    giveUp.onClick.AddListener(state, &GameState::GameOver);
    ui::CancelKeys(giveUp.Owner());  // declining the second chance is closing its popup
    // The keys start on a choice that spends nothing: the video when one is offered, else giving up.
    DialogKeys& keys = popup.AddComponent<DialogKeys>();
    keys.defaultFocus = &video;
    keys.fallbackFocus = &giveUp;

    popup.SetActive(false);
}

} // namespace

Ref<PowerupIcon> BuildPowerupIconTemplate(Engine& engine) {
    SceneObject& root = engine.TemplateLibrary().CreateObject("Powerup Icon");
    root.SetLayer(ui::k_UiLayer);
    // Added by hand because the library's CreateObject is used here, not ui::Child. The width
    // equals that of the column in BuildHud.
    root.AddComponent<UiRect>().SetSize({84.0f, 100.0f});
    ui::PanelImage(root, palette::Panel, 16);
    PowerupIcon& icon = root.AddComponent<PowerupIcon>();
    // The template has no picture of its own; the component keeps a reference to this image so
    // that each icon can be given one.
    Image& picture = ui::Icon(root, "Icon", nullptr, 60.0f);
    ui::Place(picture.Owner(), k_TopCentre, {0.0f, -8.0f}, {60.0f, 60.0f});
    icon.icon = picture;

    // The time left: a bar that empties.
    SceneObject& bar = ui::Child(root, "Time Left");
    ui::Place(bar, {0.5f, 0.0f}, {0.0f, 12.0f}, {64.0f, 12.0f});
    // Neither the bar nor its fill catches touches, so they do not get in the way of play.
    ui::PanelImage(bar, palette::PanelLight, 6).raycastTarget = false;
    SceneObject& fill = ui::Child(bar, "Fill");
    fill.GetComponent<UiRect>()->Stretch();
    ui::PanelImage(fill, palette::Gold, 6).raycastTarget = false;
    Slider& slider = bar.AddComponent<Slider>();
    // The slider sizes this rect to its value, and for that the fill must be a child of the bar.
    slider.fillRect = fill.GetComponent<UiRect>();
    // The slider only shows a value here, so the player must not be able to drag it.
    slider.SetInteractable(false);
    // Starts full without calling any listeners.
    slider.SetValueWithoutNotify(1.0f);
    icon.slider = slider;
    return icon;
}

void BuildRunScreen(Scene& scene, GameState& state, CharacterInputController& controller, Ref<PowerupIcon> iconTemplate) {
    // A root object with its own canvas, so it can be shown while the RunScreen canvas is
    // inactive.
    SceneObject& background = scene.CreateObject("tempBG");
    ui::MakeCanvas(background, 5);
    Stretched(background, "Background").AddComponent<Image>(nullptr, palette::Night);
    background.SetActive(false);
    state.tempBG = background;

    SceneObject& canvas = scene.CreateObject("RunScreen");
    ui::MakeCanvas(canvas, 10);
    state.canvas = canvas.GetComponent<Canvas>();

    SceneObject& strip = ui::Child(canvas, "blackObj");
    UiRect& stripRect = *strip.GetComponent<UiRect>();
    // Anchored to both bottom corners, so the strip follows the screen's width and the 0 in its
    // size means no extra width. The pivot at the bottom makes its height grow upwards from the
    // edge.
    stripRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    stripRect.pivot = {0.5f, 0.0f};
    stripRect.SetSize({0.0f, ui::k_BannerHeight});
    strip.AddComponent<Image>(nullptr, palette::BannerStrip);
    strip.SetActive(false);
    state.blackObj = strip;

    BuildHud(canvas, state, controller);
    // The lookup is used without a check, so BuildHud must have run first and must keep this name.
    // As a child of that object, the hint panel is hidden along with it.
    BuildHints(canvas, *canvas.FindChild("wholeUI"), controller);

    Button& pause = ui::IconButton(canvas, "pauseButton", ui::IconShape::Pause, {ui::k_Thumb, ui::k_Thumb}, palette::Panel);
    ui::Place(pause.Owner(), k_TopRight, {-k_Margin, -20.0f}, {ui::k_Thumb, ui::k_Thumb});
    pause.Owner().AddComponent<KeyShortcut>(std::vector<Key>{Key::Escape, Key::P, Key::PadStart});
    KeysOnly(pause);
    // The counted interstitial paces itself: most pauses show none.
    pause.onClick.AddListener(state, &GameState::Pause);
    pause.onClick.AddListener(state, &GameState::pauseShowAdd);
    state.pauseButton = pause;

    BuildPauseMenu(canvas, state);
    BuildSecondChance(canvas, state);
    state.PowerupIconPrefab = iconTemplate;
    // Each hidden part also has its own inactive flag. When the canvas is switched on, the
    // counters and the pause button appear, while the strip, hint panel, reserve slot, pause menu
    // and popup stay hidden until each is switched on.
    canvas.SetActive(false);
}

} // namespace content
