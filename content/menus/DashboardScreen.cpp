#include "content/menus/MenuScreens.h"

#include "character/Leaderboard.h"
#include "character/MissionUI.h"
#include "content/ui/GameIcons.h"
#include "content/ui/UiStyle.h"
#include "flow/DashboardState.h"
#include "flow/DataDeleteConfirmation.h"
#include "flow/LoadoutState.h"
#include "flow/QuitConfirmation.h"
#include "flow/ReduceMotionSwitch.h"
#include "flow/SettingPopup.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/HorizontalLayout.h"
#include "platform/ui/KeyShortcut.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiViewport.h"
#include "platform/window/FullscreenSwitch.h"

namespace content {

namespace {

using namespace platform;
namespace palette = ui::palette;
namespace type = ui::type;

constexpr float k_Margin = 24.0f;
// Anchors run from (0, 0) at the bottom left to (1, 1) at the top right, so offsets from a top
// anchor are negative to go down.
constexpr glm::vec2 k_TopLeft{0.0f, 1.0f};
constexpr glm::vec2 k_TopRight{1.0f, 1.0f};
constexpr glm::vec2 k_Centre{0.5f, 0.5f};
constexpr glm::vec2 k_Bottom{0.5f, 0.0f};

constexpr glm::vec2 k_PillSize{250.0f, ui::k_Thumb};
constexpr glm::vec2 k_CornerSize{120.0f, 96.0f};
constexpr float k_CornerGap = 12.0f;

// A balance with the button that opens its page of the store.
Text& Balance(SceneObject& screen, DashboardState& dashboard, const char* name, const char* label, ui::IconShape shape,
              const glm::vec4& color, float top, int storePage, const char* storeName) {
    Text& number = ui::CounterPill(screen, name, label, shape, color, k_PillSize);
    ui::Place(*number.Owner().Parent(), k_TopLeft, {k_Margin, top}, k_PillSize);
    Button& more = ui::IconButton(screen, storeName, ui::IconShape::Plus, {ui::k_Thumb, ui::k_Thumb}, palette::Secondary, color);
    ui::Place(more.Owner(), k_TopLeft, {k_Margin + k_PillSize.x + 12.0f, top}, {ui::k_Thumb, ui::k_Thumb});
    more.onClick.AddBoundListener(dashboard, [storePage](DashboardState& state) { state.GoToStore(storePage); });
    return number;
}

// A button of the bottom row with a caption under an icon.
Button& MenuButton(SceneObject& row, const char* name, const char* caption, ui::IconShape shape, glm::vec2 size,
                   const glm::vec4& color = palette::Secondary) {
    Button& button = ui::MakeButton(row, name, caption, size, color);
    // Relies on MakeButton naming its caption object "Label", as do the lookups further down; a
    // new name there must be followed here.
    SceneObject& label = *button.Owner().FindChild("Label");
    // In a button 110 high the caption spans 10 to 46 from the bottom and the icon, hung 12 from
    // the top, 46 to 98: they just meet, so a lower button would make them overlap.
    ui::Place(label, {0.5f, 0.0f}, {0.0f, 10.0f}, {size.x - 16.0f, 36.0f});
    SceneObject& icon = ui::Icon(button.Owner(), "Icon", ui::GameIcons::Icon(shape), 52.0f).Owner();
    ui::Place(icon, {0.5f, 1.0f}, {0.0f, -12.0f}, {52.0f, 52.0f});
    return button;
}

// An icon button of the top-right corner with what it does written under the icon: down the right edge
// on a landscape screen, `slot` places from the top; two by two on a portrait one.
Button& CornerButton(SceneObject& screen, const char* name, ui::IconShape shape, const char* caption, int slot) {
    Button& button = ui::IconButton(screen, name, shape, k_CornerSize);
    SceneObject& icon = *button.Owner().FindChild("Icon");
    ui::Place(icon, {0.5f, 1.0f}, {0.0f, -10.0f}, {48.0f, 48.0f});
    ui::PlacedLabel(button.Owner(), "Label", caption, type::Caption, {0.5f, 0.0f}, {0.0f, 6.0f}, {k_CornerSize.x - 8.0f, 30.0f});
    float down = k_CornerSize.y + k_CornerGap;
    ui::Place(button.Owner(), k_TopRight, {-k_Margin, -k_Margin - down * static_cast<float>(slot)}, k_CornerSize);
    float across = k_CornerSize.x + k_CornerGap;
    ui::PlacePortrait(button.Owner(), k_TopRight,
                      {-k_Margin - across * static_cast<float>(slot % 2), -k_Margin - down * static_cast<float>(slot / 2)}, k_CornerSize);
    return button;
}

constexpr float k_SettingsWidth = 620.0f;
constexpr float k_SettingsRow = k_SettingsWidth - 60.0f;
// Between two buttons side by side.
constexpr float k_ButtonGap = 20.0f;
// Two buttons side by side across a row, their middles this far either side of the row's.
constexpr glm::vec2 k_HalfRow{(k_SettingsRow - k_ButtonGap) * 0.5f, ui::k_Thumb};
constexpr float k_HalfApart = (k_HalfRow.x + k_ButtonGap) * 0.5f;

// A labelled volume slider in the settings, its handlers the popup's. The slider takes a thumb's
// height of presses around its thin groove.
Slider& VolumeRow(SceneObject& panel, SettingPopup& settings, const char* name, const char* caption, float top,
                  void (SettingPopup::*changed)(float)) {
    SceneObject& row = ui::Child(panel, (std::string(name) + " Row").c_str());
    ui::Place(row, {0.5f, 1.0f}, {0.0f, top}, {k_SettingsRow, ui::k_Thumb});
    ui::PlacedLabel(row, "Label", caption, type::Body, {0.0f, 0.5f}, {0.0f, 0.0f}, {160.0f, 56.0f}, TextAlignment::MiddleLeft);

    SceneObject& track = ui::Child(row, name);
    ui::Place(track, {1.0f, 0.5f}, {0.0f, 0.0f}, {k_SettingsRow - 180.0f, ui::k_Thumb});
    track.AddComponent<Image>(nullptr, glm::vec4(0.0f));
    SceneObject& groove = ui::Child(track, "Groove");
    UiRect& grooveRect = *groove.GetComponent<UiRect>();
    grooveRect.SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    grooveRect.sizeDelta = {-28.0f, 28.0f};
    Image& grooveImage = ui::PanelImage(groove, palette::PanelLight, 14);
    SceneObject& fill = ui::Child(groove, "Fill");
    fill.GetComponent<UiRect>()->Stretch();
    ui::PanelImage(fill, palette::Primary, 14).raycastTarget = false;
    SceneObject& handleArea = ui::Child(groove, "Handle Area");
    handleArea.GetComponent<UiRect>()->Stretch();
    SceneObject& handle = ui::Child(handleArea, "Handle");
    UiRect& handleRect = *handle.GetComponent<UiRect>();
    handleRect.sizeDelta = {36.0f, 16.0f};
    ui::PanelImage(handle, palette::Paper, 18).raycastTarget = false;

    Slider& slider = track.AddComponent<Slider>();
    slider.targetGraphic = &grooveImage;
    slider.fillRect = fill.GetComponent<UiRect>();
    slider.handleRect = handleRect;
    slider.onValueChanged.AddListener(settings, changed);
    return slider;
}

// A popup that asks before something that can't be undone: a message, the answer that changes nothing
// (it has the keys first, and Escape) on the left and the one that acts, in the danger colour, on the
// right. Hidden until opened; `root` is the popup's. No wider than an upright phone's canvas.
struct Question {
    Button& no;
    Button& yes;
};
struct Answer {
    const char* name;
    const char* caption;
};
Question Ask(SceneObject& screen, const char* name, const char* title, const char* message, float height, Answer no,
             Answer yes, SceneObject*& root) {
    SceneObject& panel = ui::Popup(screen, name, title, {k_SettingsWidth, height}, &root);
    ui::PlacedLabel(panel, "Message", message, type::Body, {0.5f, 0.5f}, {0.0f, 30.0f}, {k_SettingsRow, height - 250.0f},
                    TextAlignment::MiddleCenter, palette::Paper);
    Button& keep = ui::MakeButton(panel, no.name, no.caption, k_HalfRow, palette::Secondary);
    ui::Place(keep.Owner(), {0.5f, 0.0f}, {-k_HalfApart, 30.0f}, k_HalfRow);
    ui::CancelKeys(keep.Owner());
    Button& act = ui::MakeButton(panel, yes.name, yes.caption, k_HalfRow, palette::Danger);
    ui::Place(act.Owner(), {0.5f, 0.0f}, {k_HalfApart, 30.0f}, k_HalfRow);
    root->GetComponent<DialogKeys>()->defaultFocus = &keep;
    root->SetActive(false);
    return {keep, act};
}

// Fullscreen on and off, in the settings' top-left corner across the title from the close button: the
// way a phone, which has no F11, gets it. Only with a window that can go fullscreen.
void FullscreenButton(SceneObject& panel, SettingPopup& settings) {
    auto* fullscreen = panel.GetEngine().FindSystem<FullscreenSwitch>();
    if (!fullscreen || !fullscreen->Available()) return;
    Button& button = ui::IconButton(panel, "fullscreenToggle", ui::IconShape::Fullscreen, {ui::k_Thumb, ui::k_Thumb});
    ui::Place(button.Owner(), {0.0f, 1.0f}, {12.0f, -12.0f}, {ui::k_Thumb, ui::k_Thumb});
    button.onClick.AddBoundListener(settings, [](SettingPopup& popup) {
        auto* window = popup.GetEngine().FindSystem<FullscreenSwitch>();
        window->Set(!window->IsOn());
    });
}

// The settings popup and the deletion's confirmation; returns the settings' quit button.
Button& BuildSettings(SceneObject& screen, SettingPopup& settings) {
    SceneObject* root = nullptr;
    constexpr float k_Height = 640.0f;
    SceneObject& panel = ui::Popup(screen, "settingsPopup", "Settings", {k_SettingsWidth, k_Height}, &root);
    settings.popup = *root;
    ui::CloseButton(panel).onClick.AddListener(settings, &SettingPopup::Close);
    FullscreenButton(panel, settings);
    constexpr float k_Step = ui::k_Thumb + 4.0f;
    settings.masterSlider = VolumeRow(panel, settings, "masterSlider", "Volume", -96.0f, &SettingPopup::MasterVolumeChangeValue);
    settings.musicSlider = VolumeRow(panel, settings, "musicSlider", "Music", -96.0f - k_Step, &SettingPopup::MusicVolumeChangeValue);
    settings.masterSFXSlider = VolumeRow(panel, settings, "masterSFXSlider", "Effects", -96.0f - 2.0f * k_Step,
                                         &SettingPopup::MasterSFXVolumeChangeValue);
    root->GetComponent<DialogKeys>()->defaultFocus = settings.masterSlider.Get();

    // A flat world, softer blinks and a steady camera, for players whom motion unsettles.
    SceneObject& motion = ui::Child(panel, "reduceMotion Row");
    ui::Place(motion, {0.5f, 1.0f}, {0.0f, -96.0f - 3.0f * k_Step}, {k_SettingsRow, ui::k_Thumb});
    ui::PlacedLabel(motion, "Label", "Reduce motion", type::Body, {0.0f, 0.5f}, {0.0f, 0.0f}, {300.0f, 56.0f},
                    TextAlignment::MiddleLeft);
    Button& motionButton = ui::MakeButton(motion, "reduceMotionToggle", "Off", {200.0f, ui::k_Thumb}, palette::PanelLight);
    ui::Place(motionButton.Owner(), {1.0f, 0.5f}, {0.0f, 0.0f}, {200.0f, ui::k_Thumb});
    ReduceMotionSwitch& motionSwitch = motionButton.Owner().AddComponent<ReduceMotionSwitch>();
    motionSwitch.caption = motionButton.Owner().FindChild("Label")->GetComponent<Text>();
    motionSwitch.captions = {"Off", "On"};
    motionButton.onClick.AddListener(motionSwitch, &ReduceMotionSwitch::Toggle);

    Button& toggle = ui::MakeButton(panel, "signInToggle", "Sign in", {k_SettingsRow, ui::k_Thumb}, palette::Secondary);
    // Halfway between the reduce-motion row and the two ways out under it.
    constexpr float k_MotionBottom = k_Height - 96.0f - 3.0f * k_Step - ui::k_Thumb;
    constexpr float k_Gap = (k_MotionBottom - 30.0f - 2.0f * ui::k_Thumb) * 0.5f;
    ui::Place(toggle.Owner(), {0.5f, 0.0f}, {0.0f, 30.0f + ui::k_Thumb + k_Gap}, {k_SettingsRow, ui::k_Thumb});
    toggle.onClick.AddListener(settings, &SettingPopup::GPlusSign);
    settings.gplusToggleText = toggle.Owner().FindChild("Label")->GetComponent<Text>();
    settings.gplusToggleCaptions = {"Sign in to Play Games", "Sign out of Play Games"};

    // The two ways out side by side: the saved game's and the game's.
    Button& erase = ui::MakeButton(panel, "deleteDataButton", "Delete saved game", k_HalfRow, palette::Danger);
    ui::Place(erase.Owner(), {0.5f, 0.0f}, {-k_HalfApart, 30.0f}, k_HalfRow);
    erase.onClick.AddListener(settings, &SettingPopup::DeleteData);
    Button& quit = ui::MakeButton(panel, "quitButton", "Quit game", k_HalfRow, palette::Secondary);
    ui::Place(quit.Owner(), {0.5f, 0.0f}, {k_HalfApart, 30.0f}, k_HalfRow);
    root->SetActive(false);

    SceneObject* askRoot = nullptr;
    Question question = Ask(screen, "dataDeleteConfirmation", "Start afresh?",
                            "Coins, Bucks, characters, themes, power-ups, missions and highscores go, and the game starts "
                            "afresh. Purchases not yet credited stay.",
                            440.0f, {"denyButton", "Keep it"}, {"confirmButton", "Delete"}, askRoot);
    DataDeleteConfirmation& confirm = askRoot->AddComponent<DataDeleteConfirmation>();
    question.no.onClick.AddListener(confirm, &DataDeleteConfirmation::Deny);
    question.yes.onClick.AddListener(confirm, &DataDeleteConfirmation::Confirm);
    settings.confirmationPopup = confirm;
    return quit;
}

// "Quit?", over the main menu or the settings.
QuitConfirmation& BuildQuitConfirmation(SceneObject& screen) {
    SceneObject* root = nullptr;
    Question question = Ask(screen, "quitConfirmation", "Quit?", "Your progress is saved.", 340.0f,
                            {"stayButton", "Stay"}, {"quitButton", "Quit"}, root);
    QuitConfirmation& confirm = root->AddComponent<QuitConfirmation>();
    question.no.onClick.AddListener(confirm, &QuitConfirmation::Deny);
    question.yes.onClick.AddListener(confirm, &QuitConfirmation::Confirm);
    return confirm;
}

// The local highscores alone, without a player's row: opening the panel fills it.
void BuildHighscorePanel(SceneObject& screen, Button& opener) {
    constexpr int k_Rows = 10;
    SceneObject* root = nullptr;
    constexpr float k_Width = 620.0f;
    SceneObject& panel = ui::Popup(screen, "highscorePanel", "Highscores", {k_Width + 20.0f, 640.0f}, &root);
    Leaderboard& board = root->AddComponent<Leaderboard>();
    SceneObject& rows = BuildHighscoreRows(board, panel, k_Rows, k_Width - 20.0f);
    // The player's row never shows here.
    ui::Place(rows, {0.5f, 1.0f}, {0.0f, -100.0f}, {k_Width - 20.0f, HighscoreRowsHeight(k_Rows - 1)});
    board.displayPlayer = false;
    ui::PlacedLabel(panel, "Hint", "Your ten best runs, under the names typed at the game over.", type::Caption, {0.5f, 0.0f},
                    {0.0f, 12.0f}, {k_Width - 20.0f, 30.0f}, TextAlignment::MiddleCenter, palette::Muted);
    ui::CloseButton(panel).onClick.AddListener(board, &Leaderboard::Close);
    opener.onClick.AddListener(board, &Leaderboard::Open);
    root->SetActive(false);
}

} // namespace

void BuildDashboardScreen(Scene& scene, SceneObject& popups, DashboardState& dashboard, LoadoutState& loadout,
                          MissionUI& missions, const PreviewStage& stage, std::shared_ptr<AudioMixer> mixer) {
    SceneObject& canvas = BuildMenuCanvas(scene, "Dashboard", "Vontels Runner");
    dashboard.inventoryCanvas = canvas.GetComponent<Canvas>();
    dashboard.loadCharPos = stage.loadCharPos;
    dashboard.characterObj = stage.characterObj;

    dashboard.coinCounter = Balance(canvas, dashboard, "Coins", "coinCounter", ui::IconShape::Coin, palette::Gold, -k_Margin, 0,
                                    "storeCoinsButton");
    dashboard.premiumCounter = Balance(canvas, dashboard, "Premium", "premiumCounter", ui::IconShape::Diamond, palette::Bucks,
                                       -k_Margin - k_PillSize.y - 12.0f, 1, "storeBucksButton");

    // The selected character, drawn by its own camera into this frame.
    // The game's name between the balances and the corner's buttons; on a portrait screen under them.
    SceneObject& title = *canvas.FindChild("Title");
    title.GetComponent<Text>()->fontSize = type::Heading;
    ui::Place(title, {0.5f, 1.0f}, {0.0f, -40.0f}, {320.0f, 56.0f});
    ui::PlacePortrait(title, {0.5f, 1.0f}, {0.0f, -240.0f}, {600.0f, 64.0f});

    SceneObject& frame = ui::Child(canvas, "characterFrame");
    ui::Place(frame, k_Centre, {0.0f, 10.0f}, {320.0f, 380.0f});
    ui::PlacePortrait(frame, k_Centre, {0.0f, 20.0f}, {420.0f, 520.0f});
    ui::PanelImage(frame, palette::Panel, 24);
    stage.dashboardView->rect = frame.GetComponent<UiRect>();

    SettingPopup& settings = canvas.AddComponent<SettingPopup>();
    settings.mixer = std::move(mixer);
    settings.loadoutState = loadout;
    settings.characterObj = stage.characterObj;
    settings._gplusSprite = {ui::GameIcons::Icon(ui::IconShape::Ring, palette::Muted),
                             ui::GameIcons::Icon(ui::IconShape::Check, palette::Bucks)};

    CornerButton(canvas, "settingsButton", ui::IconShape::Gear, "Settings", 0).onClick.AddListener(settings, &SettingPopup::Open);
    CornerButton(canvas, "shareButton", ui::IconShape::Share, "Share", 1).onClick.AddListener(dashboard, &DashboardState::ShareGame);
    Button& signIn = CornerButton(canvas, "signInButton", ui::IconShape::Person, "Sign in", 2);
    signIn.onClick.AddListener(dashboard, &DashboardState::GPlus);
    // The status badge on the sign-in button's icon: a check once signed in.
    Image& status = ui::Icon(signIn.Owner(), "_gplusImg", nullptr, 30.0f);
    ui::Place(status.Owner(), {0.5f, 1.0f}, {34.0f, -6.0f}, {30.0f, 30.0f});
    settings._gplusImg = status;
    CornerButton(canvas, "leaderboardButton", ui::IconShape::Trophy, "Rankings", 3)
        .onClick.AddListener(dashboard, &DashboardState::GoToLeaderboard);

    // The ways on along the bottom, Play last and largest; on a portrait screen Play takes a row of its own.
    constexpr glm::vec2 k_MenuButton{190.0f, 110.0f};
    SceneObject& row = ui::Child(canvas, "Menu");
    ui::Place(row, k_Bottom, {0.0f, 28.0f}, {3.0f * k_MenuButton.x + 320.0f + 60.0f, 120.0f});
    ui::PlacePortrait(row, k_Bottom, {0.0f, 28.0f}, {3.0f * k_MenuButton.x + 40.0f, 2.0f * k_MenuButton.y + 20.0f});
    HorizontalLayout& layout = row.AddComponent<HorizontalLayout>();
    layout.spacing = 20.0f;
    layout.stretchChildren = false;
    layout.wraps = true;
    layout.childAlignment = TextAlignment::MiddleCenter;
    MenuButton(row, "missionsButton", "Missions", ui::IconShape::Check, k_MenuButton).onClick.AddListener(missions, &MissionUI::Open);
    MenuButton(row, "shopButton", "Shop", ui::IconShape::Coin, k_MenuButton)
        .onClick.AddBoundListener(dashboard, [](DashboardState& state) { state.GoToStore(); });
    Button& highscores = MenuButton(row, "highscoresButton", "Highscores", ui::IconShape::Star, k_MenuButton);
    Button& play = ui::MakeButton(row, "playButton", "Play", {320.0f, k_MenuButton.y}, palette::Primary);
    ui::PlacePortrait(play.Owner(), k_Centre, {0.0f, 0.0f}, {3.0f * k_MenuButton.x + 40.0f, k_MenuButton.y});
    play.Owner().FindChild("Label")->GetComponent<Text>()->fontSize = type::Title;
    play.onClick.AddListener(dashboard, &DashboardState::StartGame);
    canvas.AddComponent<DialogKeys>().defaultFocus = &play;

    Button& quitButton = BuildSettings(popups, settings);
    BuildHighscorePanel(popups, highscores);
    // Escape (the pad's B) on the main menu asks whether to quit; so does the settings' quit button.
    QuitConfirmation& quit = BuildQuitConfirmation(popups);
    canvas.AddComponent<KeyShortcut>(std::vector<Key>{Key::Escape, Key::PadB}).onPressed.AddListener(quit, &QuitConfirmation::Open);
    quitButton.onClick.AddListener(quit, &QuitConfirmation::Open);
    canvas.SetActive(false);
}

} // namespace content
