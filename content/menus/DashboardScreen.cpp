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

namespace content {

namespace {

using namespace platform;
namespace palette = ui::palette;
namespace type = ui::type;

constexpr float k_Margin = 24.0f;
constexpr glm::vec2 k_TopLeft{0.0f, 1.0f};
constexpr glm::vec2 k_TopRight{1.0f, 1.0f};
constexpr glm::vec2 k_Centre{0.5f, 0.5f};
constexpr glm::vec2 k_Bottom{0.5f, 0.0f};

// A balance with the button that opens its page of the store.
Text& Balance(SceneObject& screen, DashboardState& dashboard, const char* name, const char* label, ui::IconShape shape,
              const glm::vec4& color, float top, int storePage, const char* storeName) {
    Text& number = ui::CounterPill(screen, name, label, shape, color, {250.0f, 60.0f});
    ui::Place(*number.Owner().Parent(), k_TopLeft, {k_Margin, top}, {250.0f, 60.0f});
    Button& more = ui::IconButton(screen, storeName, ui::IconShape::Plus, {60.0f, 60.0f}, palette::Secondary, color);
    ui::Place(more.Owner(), k_TopLeft, {k_Margin + 262.0f, top}, {60.0f, 60.0f});
    more.onClick.AddBoundListener(dashboard, [storePage](DashboardState& state) { state.GoToStore(storePage); });
    return number;
}

// A button of the bottom row with a caption under an icon.
Button& MenuButton(SceneObject& row, const char* name, const char* caption, ui::IconShape shape, glm::vec2 size,
                   const glm::vec4& color = palette::Secondary) {
    Button& button = ui::MakeButton(row, name, caption, size, color);
    SceneObject& label = *button.Owner().FindChild("Label");
    ui::Place(label, {0.5f, 0.0f}, {0.0f, 10.0f}, {size.x - 16.0f, 36.0f});
    SceneObject& icon = ui::Icon(button.Owner(), "Icon", ui::GameIcons::Icon(shape), 52.0f).Owner();
    ui::Place(icon, {0.5f, 1.0f}, {0.0f, -12.0f}, {52.0f, 52.0f});
    return button;
}

// A round icon button of the top-right row, `slot` places from the right edge.
Button& CornerButton(SceneObject& screen, const char* name, ui::IconShape shape, int slot) {
    Button& button = ui::IconButton(screen, name, shape, {72.0f, 72.0f});
    ui::Place(button.Owner(), k_TopRight, {-k_Margin - 84.0f * static_cast<float>(slot), -k_Margin}, {72.0f, 72.0f});
    return button;
}

// A labelled volume slider in the settings, its handlers the popup's.
Slider& VolumeRow(SceneObject& panel, SettingPopup& settings, const char* name, const char* caption, float top,
                  void (SettingPopup::*changed)(float)) {
    SceneObject& row = ui::Child(panel, (std::string(name) + " Row").c_str());
    ui::Place(row, {0.5f, 1.0f}, {0.0f, top}, {600.0f, 56.0f});
    ui::PlacedLabel(row, "Label", caption, type::Body, {0.0f, 0.5f}, {0.0f, 0.0f}, {180.0f, 56.0f}, TextAlignment::MiddleLeft);

    SceneObject& track = ui::Child(row, name);
    ui::Place(track, {1.0f, 0.5f}, {-14.0f, 0.0f}, {380.0f, 28.0f});
    ui::PanelImage(track, palette::PanelLight, 14);
    SceneObject& fill = ui::Child(track, "Fill");
    fill.GetComponent<UiRect>()->Stretch();
    ui::PanelImage(fill, palette::Primary, 14).raycastTarget = false;
    SceneObject& handleArea = ui::Child(track, "Handle Area");
    handleArea.GetComponent<UiRect>()->Stretch();
    SceneObject& handle = ui::Child(handleArea, "Handle");
    UiRect& handleRect = *handle.GetComponent<UiRect>();
    handleRect.sizeDelta = {36.0f, 16.0f};
    ui::PanelImage(handle, palette::Paper, 18).raycastTarget = false;

    Slider& slider = track.AddComponent<Slider>();
    slider.targetGraphic = track.GetComponent<Image>();
    slider.fillRect = fill.GetComponent<UiRect>();
    slider.handleRect = handleRect;
    slider.onValueChanged.AddListener(settings, changed);
    return slider;
}

// A popup that asks before something that can't be undone: a message, the answer that changes nothing
// (it has the keys first, and Escape) on the left and the one that acts, in the danger colour, on the
// right. Hidden until opened; `root` is the popup's.
struct Question {
    Button& no;
    Button& yes;
};
struct Answer {
    const char* name;
    const char* caption;
};
Question Ask(SceneObject& screen, const char* name, const char* title, const char* message, glm::vec2 size, Answer no,
             Answer yes, SceneObject*& root) {
    SceneObject& panel = ui::Popup(screen, name, title, size, &root);
    ui::PlacedLabel(panel, "Message", message, type::Body, {0.5f, 0.5f}, {0.0f, 30.0f}, {size.x - 100.0f, size.y - 270.0f},
                    TextAlignment::MiddleCenter, palette::Paper);
    Button& keep = ui::MakeButton(panel, no.name, no.caption, {280.0f, 72.0f}, palette::Secondary);
    ui::Place(keep.Owner(), {0.5f, 0.0f}, {-155.0f, 36.0f}, {280.0f, 72.0f});
    ui::CancelKeys(keep.Owner());
    Button& act = ui::MakeButton(panel, yes.name, yes.caption, {280.0f, 72.0f}, palette::Danger);
    ui::Place(act.Owner(), {0.5f, 0.0f}, {155.0f, 36.0f}, {280.0f, 72.0f});
    root->GetComponent<DialogKeys>()->defaultFocus = &keep;
    root->SetActive(false);
    return {keep, act};
}

// The settings popup and the deletion's confirmation; returns the settings' quit button.
Button& BuildSettings(SceneObject& screen, SettingPopup& settings) {
    SceneObject* root = nullptr;
    SceneObject& panel = ui::Popup(screen, "settingsPopup", "Settings", {720.0f, 620.0f}, &root);
    settings.popup = *root;
    ui::CloseButton(panel).onClick.AddListener(settings, &SettingPopup::Close);
    settings.masterSlider = VolumeRow(panel, settings, "masterSlider", "Volume", -120.0f, &SettingPopup::MasterVolumeChangeValue);
    settings.musicSlider = VolumeRow(panel, settings, "musicSlider", "Music", -190.0f, &SettingPopup::MusicVolumeChangeValue);
    settings.masterSFXSlider =
        VolumeRow(panel, settings, "masterSFXSlider", "Effects", -260.0f, &SettingPopup::MasterSFXVolumeChangeValue);
    root->GetComponent<DialogKeys>()->defaultFocus = settings.masterSlider.Get();

    // A flat world, softer blinks and a steady camera, for players whom motion unsettles.
    SceneObject& motion = ui::Child(panel, "reduceMotion Row");
    ui::Place(motion, {0.5f, 1.0f}, {0.0f, -330.0f}, {600.0f, 56.0f});
    ui::PlacedLabel(motion, "Label", "Reduce motion", type::Body, {0.0f, 0.5f}, {0.0f, 0.0f}, {300.0f, 56.0f},
                    TextAlignment::MiddleLeft);
    Button& motionButton = ui::MakeButton(motion, "reduceMotionToggle", "Off", {200.0f, 56.0f}, palette::PanelLight);
    ui::Place(motionButton.Owner(), {1.0f, 0.5f}, {0.0f, 0.0f}, {200.0f, 56.0f});
    ReduceMotionSwitch& motionSwitch = motionButton.Owner().AddComponent<ReduceMotionSwitch>();
    motionSwitch.caption = motionButton.Owner().FindChild("Label")->GetComponent<Text>();
    motionSwitch.captions = {"Off", "On"};
    motionButton.onClick.AddListener(motionSwitch, &ReduceMotionSwitch::Toggle);

    Button& toggle = ui::MakeButton(panel, "signInToggle", "Sign in", {600.0f, 72.0f}, palette::Secondary);
    ui::Place(toggle.Owner(), {0.5f, 0.0f}, {0.0f, 136.0f}, {600.0f, 72.0f});
    toggle.onClick.AddListener(settings, &SettingPopup::GPlusSign);
    settings.gplusToggleText = toggle.Owner().FindChild("Label")->GetComponent<Text>();
    settings.gplusToggleCaptions = {"Sign in to Play Games", "Sign out of Play Games"};

    Button& erase = ui::MakeButton(panel, "deleteDataButton", "Delete saved game", {290.0f, 72.0f}, palette::Danger);
    ui::Place(erase.Owner(), {0.5f, 0.0f}, {-155.0f, 40.0f}, {290.0f, 72.0f});
    erase.onClick.AddListener(settings, &SettingPopup::DeleteData);
    Button& quit = ui::MakeButton(panel, "quitButton", "Quit game", {290.0f, 72.0f}, palette::Secondary);
    ui::Place(quit.Owner(), {0.5f, 0.0f}, {155.0f, 40.0f}, {290.0f, 72.0f});
    root->SetActive(false);

    SceneObject* askRoot = nullptr;
    Question question = Ask(screen, "dataDeleteConfirmation", "Start afresh?",
                            "Coins, Bucks, characters, themes, power-ups, missions and highscores go, and the game starts "
                            "afresh. Purchases not yet credited stay.",
                            {720.0f, 420.0f}, {"denyButton", "Keep it"}, {"confirmButton", "Delete"}, askRoot);
    DataDeleteConfirmation& confirm = askRoot->AddComponent<DataDeleteConfirmation>();
    question.no.onClick.AddListener(confirm, &DataDeleteConfirmation::Deny);
    question.yes.onClick.AddListener(confirm, &DataDeleteConfirmation::Confirm);
    settings.confirmationPopup = confirm;
    return quit;
}

// "Quit?", over the main menu or the settings.
QuitConfirmation& BuildQuitConfirmation(SceneObject& screen) {
    SceneObject* root = nullptr;
    Question question = Ask(screen, "quitConfirmation", "Quit?", "Your progress is saved.", {640.0f, 340.0f},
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
    SceneObject& panel = ui::Popup(screen, "highscorePanel", "Highscores", {800.0f, 670.0f}, &root);
    Leaderboard& board = root->AddComponent<Leaderboard>();
    SceneObject& rows = BuildHighscoreRows(board, panel, k_Rows, 720.0f);
    // The player's row never shows here.
    ui::Place(rows, {0.5f, 1.0f}, {0.0f, -100.0f}, {720.0f, HighscoreRowsHeight(k_Rows - 1)});
    board.displayPlayer = false;
    ui::PlacedLabel(panel, "Hint", "Your ten best runs, under the names typed at the game over.", type::Caption, {0.5f, 0.0f},
                    {0.0f, 14.0f}, {720.0f, 30.0f}, TextAlignment::MiddleCenter, palette::Muted);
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
                                       -k_Margin - 72.0f, 1, "storeBucksButton");

    // The selected character, drawn by its own camera into this frame.
    SceneObject& frame = ui::Child(canvas, "characterFrame");
    ui::Place(frame, k_Centre, {0.0f, 10.0f}, {340.0f, 400.0f});
    ui::PanelImage(frame, palette::Panel, 24);
    stage.dashboardView->rect = frame.GetComponent<UiRect>();

    SettingPopup& settings = canvas.AddComponent<SettingPopup>();
    settings.mixer = std::move(mixer);
    settings.loadoutState = loadout;
    settings.characterObj = stage.characterObj;
    settings._gplusSprite = {ui::GameIcons::Icon(ui::IconShape::Ring, palette::Muted),
                             ui::GameIcons::Icon(ui::IconShape::Check, palette::Bucks)};

    CornerButton(canvas, "settingsButton", ui::IconShape::Gear, 0).onClick.AddListener(settings, &SettingPopup::Open);
    CornerButton(canvas, "shareButton", ui::IconShape::Share, 1).onClick.AddListener(dashboard, &DashboardState::ShareGame);
    Button& signIn = CornerButton(canvas, "signInButton", ui::IconShape::Play, 2);
    signIn.onClick.AddListener(dashboard, &DashboardState::GPlus);
    // The status badge on the sign-in button: a check once signed in.
    Image& status = ui::Icon(signIn.Owner(), "_gplusImg", nullptr, 30.0f);
    ui::Place(status.Owner(), {1.0f, 0.0f}, {6.0f, -6.0f}, {30.0f, 30.0f});
    settings._gplusImg = status;
    CornerButton(canvas, "leaderboardButton", ui::IconShape::Trophy, 3)
        .onClick.AddListener(dashboard, &DashboardState::GoToLeaderboard);

    SceneObject& row = ui::Child(canvas, "Menu");
    ui::Place(row, k_Bottom, {0.0f, 28.0f}, {1040.0f, 120.0f});
    HorizontalLayout& layout = row.AddComponent<HorizontalLayout>();
    layout.spacing = 20.0f;
    layout.stretchChildren = false;
    layout.childAlignment = TextAlignment::MiddleCenter;
    MenuButton(row, "missionsButton", "Missions", ui::IconShape::Check, {190.0f, 110.0f}).onClick.AddListener(missions, &MissionUI::Open);
    MenuButton(row, "shopButton", "Shop", ui::IconShape::Coin, {190.0f, 110.0f})
        .onClick.AddBoundListener(dashboard, [](DashboardState& state) { state.GoToStore(); });
    Button& play = ui::MakeButton(row, "playButton", "Play", {300.0f, 110.0f}, palette::Primary);
    play.Owner().FindChild("Label")->GetComponent<Text>()->fontSize = type::Title;
    play.onClick.AddListener(dashboard, &DashboardState::StartGame);
    Button& highscores = MenuButton(row, "highscoresButton", "Highscores", ui::IconShape::Star, {190.0f, 110.0f});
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
