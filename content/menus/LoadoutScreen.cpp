/*
 * Builds the hidden loadout canvas and gives LoadoutState a hold on what changes there: labels,
 * icons, selector rows and the run button. One builder makes the character's column on the left,
 * another the cards for theme, power-up and kind of run on the right. Both use Selector for a row
 * with arrows and Shown for the text and optional icon between them. Control comes back through
 * listeners: an arrow calls one of the state's Change methods with -1 or 1, and the run button
 * calls StartGame.
 */
#include "content/menus/MenuScreens.h"

#include "content/ui/GameIcons.h"
#include "content/ui/UiStyle.h"
#include "flow/LimitedLengthRun.h"
#include "flow/LoadoutState.h"
#include "flow/Modifier.h"
#include "flow/SeededRun.h"
#include "flow/SingleLifeRun.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiViewport.h"

namespace content {

namespace {

using namespace platform;
namespace palette = ui::palette;
namespace type = ui::type;

constexpr glm::vec2 k_Centre{0.5f, 0.5f};
// The column centres are measured from the middle of the screen. Selectors on the left are 440
// wide and span -480 to -40; cards on the right are 480 wide and span 10 to 490.
constexpr float k_LeftColumn = -260.0f;
constexpr float k_RightColumn = 250.0f;
constexpr float k_CardWidth = 480.0f;
constexpr float k_RowWidth = 360.0f;
// The mode's name and description spell out 1,000 m as text, so a new length has to be changed
// there too.
constexpr float k_FixedRunLength = 1000.0f;  // world units: metres on the run screen

// Display text only, shared by the three special modes; editing it changes no rule of a run.
constexpr const char* k_ModeRules = "A mode run skips the second chance and earns no coins or highscore.";

// Each entry joins its texts with a factory. No modifier exists until the factory is called, and
// each call makes a new one, so two runs need not share a modifier's state.
std::vector<LoadoutState::RunMode> RunModes() {
    return {
        {"Normal run", "Run as far as you can: your coins and your score count.", "",
         [] { return std::make_shared<Modifier>(); }},
        {"1,000 m", "A run of a fixed length: it ends at 1,000 m.", k_ModeRules,
         [] { return std::make_shared<LimitedLengthRun>(k_FixedRunLength); }},
        {"This week's track", "The same track for everybody until the week is over.", k_ModeRules,
         [] { return std::make_shared<SeededRun>(); }},
        {"One life", "One hit and the run is over.", k_ModeRules, [] { return std::make_shared<SingleLifeRun>(); }},
    };
}

// A card of the right column with its caption at the top.
SceneObject& Card(SceneObject& screen, const char* name, const char* caption, float y, float height) {
    SceneObject& card = ui::Child(screen, name);
    ui::Place(card, k_Centre, {k_RightColumn, y}, {k_CardWidth, height});
    ui::PanelImage(card, palette::Panel, 18);
    ui::PlacedLabel(card, "Caption", caption, type::Caption, {0.0f, 1.0f}, {20.0f, -8.0f}, {k_CardWidth - 40.0f, 30.0f},
                    TextAlignment::MiddleLeft, palette::Muted);
    return card;
}

// A row whose arrows step `change`; the arrows are the row's own object (shown only when there is a choice).
template <class Change>
SceneObject& Selector(SceneObject& parent, LoadoutState& loadout, const char* name, glm::vec2 anchor, glm::vec2 position,
                      Change change) {
    SceneObject& row = ui::Child(parent, name);
    ui::Place(row, anchor, position, {k_RowWidth + 80.0f, 64.0f});
    ui::ArrowPair arrows = ui::Arrows(row);
    // The lambdas copy the member pointer, so they outlive this call. They pass on only the
    // direction; nothing here limits or wraps the index.
    arrows.previous->onClick.AddBoundListener(loadout, [change](LoadoutState& state) { (state.*change)(-1); });
    arrows.next->onClick.AddBoundListener(loadout, [change](LoadoutState& state) { (state.*change)(1); });
    return row;
}

// What a selector shows between its arrows: an optional icon at the left, and a name.
Text& Shown(SceneObject& parent, const char* name, glm::vec2 anchor, glm::vec2 position, Image** icon = nullptr,
            const char* iconName = nullptr) {
    constexpr float k_Arrow = 64.0f;
    constexpr float k_Icon = 48.0f;
    // With the present constants this is 360 + 80 - 2 * 64 = 312.
    float inner = k_RowWidth + 80.0f - 2.0f * k_Arrow;  // between the arrows
    // Without an icon the text is centred in that space with 8 free on either side, 296 wide.
    if (!icon) return ui::PlacedLabel(parent, name, "", type::Body, anchor, position, {inner - 16.0f, 56.0f});
    *icon = &ui::Icon(parent, iconName, nullptr, k_Icon);
    // Offsets count from the row's centre. The icon's centre is at -156 + 8 + 24 = -124, so it
    // spans -148 to -100. The text is 312 - 48 - 24 = 240 wide around 28 and spans -92 to 148,
    // which leaves 8 before, between and after the two.
    ui::Place((*icon)->Owner(), anchor, position + glm::vec2(-inner / 2.0f + 8.0f + k_Icon / 2.0f, 0.0f), {k_Icon, k_Icon});
    float textWidth = inner - k_Icon - 24.0f;
    return ui::PlacedLabel(parent, name, "", type::Body, anchor, position + glm::vec2((k_Icon + 8.0f) / 2.0f, 0.0f), {textWidth, 56.0f});
}

void BuildCharacterColumn(SceneObject& screen, LoadoutState& loadout, const PreviewStage& stage) {
    SceneObject& frame = ui::Child(screen, "characterFrame");
    ui::Place(frame, k_Centre, {k_LeftColumn, 46.0f}, {360.0f, 400.0f});
    ui::PanelImage(frame, palette::Panel, 24);
    // Ties the preview camera to the frame: the character is drawn into this rectangle, so moving
    // or resizing the frame moves the picture too. The stage has to be built before this screen.
    stage.loadoutView->rect = frame.GetComponent<UiRect>();
    loadout.charPosition = stage.charPosition;

    glm::vec2 characterRow{k_LeftColumn, -196.0f};
    // The name is a sibling of the selector at the same spot, not its child, so it stays visible
    // when the arrows are hidden. The theme's name and icon are arranged the same way.
    loadout.charNameDisplay = Shown(screen, "charNameDisplay", k_Centre, characterRow);
    loadout.charSelect = Selector(screen, loadout, "charSelect", k_Centre, characterRow, &LoadoutState::ChangeCharacter)
                             .GetComponent<UiRect>();

    SceneObject& accessories =
        Selector(screen, loadout, "accessoriesSelector", k_Centre, {k_LeftColumn, -270.0f}, &LoadoutState::ChangeAccessory);
    Image* icon = nullptr;
    // Here the name and icon are children of the row and disappear with it when it is hidden.
    loadout.accesoryNameDisplay = Shown(accessories, "accesoryNameDisplay", k_Centre, {0.0f, 0.0f}, &icon, "accessoryIconDisplay");
    loadout.accessoryIconDisplay = icon;
    loadout.accessoriesSelector = accessories.GetComponent<UiRect>();
}

void BuildChoiceColumn(SceneObject& screen, LoadoutState& loadout) {
    // The cards' centres and heights leave gaps of 12: theme spans 160 to 270, power-up 38 to 148
    // and mode -194 to 26. A change to one height means moving its neighbours.
    SceneObject& theme = Card(screen, "Theme", "Theme", 215.0f, 110.0f);
    Image* themeIcon = nullptr;
    loadout.themeNameDisplay = Shown(theme, "themeNameDisplay", k_Centre, {0.0f, -14.0f}, &themeIcon, "themeIcon");
    loadout.themeIcon = themeIcon;
    loadout.themeSelect =
        Selector(theme, loadout, "themeSelect", k_Centre, {0.0f, -14.0f}, &LoadoutState::ChangeTheme).GetComponent<UiRect>();

    SceneObject& powerup = Card(screen, "Powerup", "Power-up to bring", 93.0f, 110.0f);
    // Made before the selector, so that the selector's panel is drawn over it. Both are 440 wide,
    // and hiding the selector uncovers this line.
    ui::PlacedLabel(powerup, "Empty", "None in stock: the shop has them.", type::Body, k_Centre, {0.0f, -14.0f},
                    {k_CardWidth - 40.0f, 56.0f}, TextAlignment::MiddleCenter, palette::Muted);
    SceneObject& select =
        Selector(powerup, loadout, "powerupSelect", k_Centre, {0.0f, -14.0f}, &LoadoutState::ChangeConsumable);
    ui::PanelImage(select, palette::PopupPanel, 12).raycastTarget = false;  // covers the line about an empty stock
    Image* icon = nullptr;
    loadout.powerupCount = Shown(select, "powerupCount", k_Centre, {0.0f, 0.0f}, &icon, "powerupIcon");
    loadout.powerupIcon = icon;
    loadout.powerupSelect = select.GetComponent<UiRect>();

    SceneObject& mode = Card(screen, "Mode", "Kind of run", -84.0f, 220.0f);
    glm::vec2 top{0.5f, 1.0f};
    // Label and arrows hang from the card's top at different offsets but share a centre: 40 + 56 /
    // 2 and 36 + 64 / 2 are both 68.
    loadout.modeNameDisplay = ui::PlacedLabel(mode, "modeNameDisplay", "", type::Body, top, {0.0f, -40.0f}, {k_RowWidth - 80.0f, 56.0f});
    // The row is not handed to the state, unlike the other selectors: RunModes returns four
    // entries, so there is a choice to step through.
    Selector(mode, loadout, "modeSelect", top, {0.0f, -36.0f}, &LoadoutState::ChangeMode);
    loadout.modeDescriptionDisplay = ui::PlacedLabel(mode, "modeDescriptionDisplay", "", type::Caption, top, {0.0f, -104.0f},
                                                     {k_CardWidth - 40.0f, 52.0f}, TextAlignment::MiddleCenter, palette::Paper);
    loadout.modeRulesDisplay = ui::PlacedLabel(mode, "modeRulesDisplay", "", type::Caption, top, {0.0f, -158.0f},
                                               {k_CardWidth - 40.0f, 52.0f}, TextAlignment::MiddleCenter, palette::Gold);
    loadout.runModes = RunModes();
}

} // namespace

void BuildLoadoutScreen(Scene& scene, LoadoutState& loadout, const PreviewStage& stage) {
    SceneObject& canvas = BuildMenuCanvas(scene, "Loadout", "Get ready");
    loadout.inventoryCanvas = canvas.GetComponent<Canvas>();

    Button& back = ui::IconButton(canvas, "backButton", ui::IconShape::ArrowLeft, {72.0f, 72.0f});
    ui::Place(back.Owner(), {0.0f, 1.0f}, {24.0f, -24.0f}, {72.0f, 72.0f});
    back.onClick.AddListener(loadout, &LoadoutState::GoBack);
    ui::CancelKeys(back.Owner());

    BuildCharacterColumn(canvas, loadout, stage);
    BuildChoiceColumn(canvas, loadout);

    Button& run = ui::MakeButton(canvas, "runButton", "Loading...", {k_CardWidth, 96.0f}, palette::Primary);
    ui::Place(run.Owner(), k_Centre, {k_RightColumn, -266.0f}, {k_CardWidth, 96.0f});
    // The lookup relies on MakeButton naming its text child "Label"; the result is dereferenced at
    // once, so a rename there would break this line.
    run.Owner().FindChild("Label")->GetComponent<Text>()->fontSize = type::Title;
    run.SetInteractable(false);  // until the theme and character catalogues are loaded
    run.onClick.AddListener(loadout, &LoadoutState::StartGame);
    loadout.runButton = run;
    // The run button is the default focus even though it starts out disabled.
    canvas.AddComponent<DialogKeys>().defaultFocus = &run;
    canvas.SetActive(false);
}

} // namespace content
