/*
 * Builds the screen where a run is prepared and wires its controls to LoadoutState. Positions come
 * from a chain of constants, each piece placed below the one before it, once for landscape and
 * once for portrait. The builders make the objects, store references to them in the state, and
 * bind the arrows and buttons to its methods; the names and icons start blank. The canvas is left
 * inactive, with the run button disabled.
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
constexpr glm::vec2 k_Top{0.5f, 1.0f};
constexpr float k_CardWidth = 480.0f;
constexpr float k_RowWidth = 440.0f;  // a selector: two arrows and what lies between them
// The row is centred 13 units below the card's middle (k_InCard), half the caption's 26. It
// therefore starts 30 units down the card and ends 4 units above its lower edge, whatever k_Thumb
// is.
constexpr float k_SelectorCard = 26.0f + ui::k_Thumb + 8.0f;  // a caption over a selector
// The extra 104 units make room for two text boxes of 50 units each, the mode's description and
// its rules.
constexpr float k_ModeCard = k_SelectorCard + 104.0f;
constexpr float k_Gap = 8.0f;
constexpr float k_FixedRunLength = 1000.0f;  // world units: metres on the run screen

// Where the loadout's pieces go, from the top of the screen: on a landscape screen the character's
// column on the left and the choices' on the right; on a portrait one all in one column, the run
// control at the bottom.
struct Spot {
    glm::vec2 landscape;  // the top centre's place, from the screen's top centre
    glm::vec2 portrait;
};
// With rows 440 wide, the left column covers -500 to -60; the right one, with cards 480 wide,
// covers 20 to 500. Together they are 1000 units wide and centred on the screen, so a wider card
// or row needs both offsets looked at.
constexpr float k_LeftColumn = -280.0f;
constexpr float k_RightColumn = 260.0f;
constexpr float k_Below = 96.0f;  // under the title
constexpr Spot k_Frame{{k_LeftColumn, -k_Below}, {0.0f, -k_Below}};
constexpr glm::vec2 k_FrameSize{340.0f, 300.0f};
constexpr glm::vec2 k_PortraitFrameSize{380.0f, 340.0f};
// Each spot is the previous one's top less its height and a gap, so a changed size moves
// everything below it. Here that gives -96 - 300 - 8 = -404 in landscape, and -444 in portrait,
// where the frame is 340 high.
constexpr Spot k_CharacterRow{{k_LeftColumn, -k_Below - k_FrameSize.y - k_Gap},
                              {0.0f, -k_Below - k_PortraitFrameSize.y - k_Gap}};
constexpr Spot k_AccessoryRow{{k_LeftColumn, k_CharacterRow.landscape.y - ui::k_Thumb - k_Gap},
                              {0.0f, k_CharacterRow.portrait.y - ui::k_Thumb - k_Gap}};
// The chains part here: in landscape the cards start again beside the frame, while in portrait
// they carry on below the accessory row.
constexpr Spot k_ThemeCard{{k_RightColumn, -k_Below}, {0.0f, k_AccessoryRow.portrait.y - ui::k_Thumb - k_Gap}};
constexpr Spot k_PowerupCard{{k_RightColumn, k_ThemeCard.landscape.y - k_SelectorCard - k_Gap},
                             {0.0f, k_ThemeCard.portrait.y - k_SelectorCard - k_Gap}};
constexpr Spot k_ModeCardSpot{{k_RightColumn, k_PowerupCard.landscape.y - k_SelectorCard - k_Gap},
                              {0.0f, k_PowerupCard.portrait.y - k_SelectorCard - k_Gap}};
constexpr float k_RunHeight = 92.0f;

void PlaceAt(SceneObject& object, const Spot& spot, glm::vec2 size, glm::vec2 portraitSize) {
    ui::Place(object, k_Top, spot.landscape, size);
    ui::PlacePortrait(object, k_Top, spot.portrait, portraitSize);
}

constexpr const char* k_ModeRules = "A mode run skips the second chance and earns no coins or highscore.";

// Each entry carries a function that makes a new modifier at every call, so one run's object is
// not carried into the next. The normal run comes first, with a plain Modifier and an empty rules
// text. The "1,000 m" texts are written out by hand: a change to k_FixedRunLength has to be
// repeated in them.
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

// A card of the choices with its caption at the top.
SceneObject& Card(SceneObject& screen, const char* name, const char* caption, const Spot& spot, float height) {
    SceneObject& card = ui::Child(screen, name);
    PlaceAt(card, spot, {k_CardWidth, height}, {k_CardWidth, height});
    ui::PanelImage(card, palette::Panel, 18);
    ui::PlacedLabel(card, "Caption", caption, type::Caption, {0.0f, 1.0f}, {20.0f, -2.0f}, {k_CardWidth - 40.0f, 26.0f},
                    TextAlignment::MiddleLeft, palette::Muted);
    return card;
}

// A row whose arrows step `change`; the arrows are the row's own object (shown only when there is a choice).
template <class Change>
SceneObject& Selector(SceneObject& parent, LoadoutState& loadout, const char* name, glm::vec2 anchor, glm::vec2 position,
                      Change change) {
    SceneObject& row = ui::Child(parent, name);
    ui::Place(row, anchor, position, {k_RowWidth, ui::k_Thumb});
    ui::ArrowPair arrows = ui::Arrows(row);
    // The step is a pointer to a LoadoutState method taking a direction, -1 for the previous
    // choice and 1 for the next. The lambda holds a copy of that pointer, since `change` is gone
    // once this function returns. What happens at either end of the list is left to the method.
    arrows.previous->onClick.AddBoundListener(loadout, [change](LoadoutState& state) { (state.*change)(-1); });
    arrows.next->onClick.AddBoundListener(loadout, [change](LoadoutState& state) { (state.*change)(1); });
    return row;
}

// What a selector shows between its arrows: an optional icon at the left, and a name (smaller when long).
Text& Shown(SceneObject& parent, const char* name, glm::vec2 anchor, glm::vec2 position, Image** icon = nullptr,
            const char* iconName = nullptr) {
    constexpr float k_Icon = 48.0f;
    float inner = k_RowWidth - 2.0f * ui::k_Thumb;  // between the arrows
    Text* label = nullptr;
    if (!icon) {
        label = &ui::PlacedLabel(parent, name, "", type::Body, anchor, position, {inner - 16.0f, 56.0f});
    } else {
        *icon = &ui::Icon(parent, iconName, nullptr, k_Icon);
        // From the left arrow to the right one: 8 units, the icon's 48, 8 more, the text, and a
        // last 8. That is why the text is 72 narrower than the inner width and its centre moves 28
        // to the right. The sums count from the middle, so this branch needs a centred anchor.
        ui::Place((*icon)->Owner(), anchor, position + glm::vec2(-inner / 2.0f + 8.0f + k_Icon / 2.0f, 0.0f), {k_Icon, k_Icon});
        float textWidth = inner - k_Icon - 24.0f;
        label = &ui::PlacedLabel(parent, name, "", type::Body, anchor, position + glm::vec2((k_Icon + 8.0f) / 2.0f, 0.0f),
                                 {textWidth, 56.0f});
    }
    label->minFontSize = type::Caption;
    return *label;
}

// A selector in the lower part of a card, under its caption.
constexpr glm::vec2 k_InCard{0.0f, -13.0f};

void BuildCharacterColumn(SceneObject& screen, LoadoutState& loadout, const PreviewStage& stage) {
    SceneObject& frame = ui::Child(screen, "characterFrame");
    PlaceAt(frame, k_Frame, k_FrameSize, k_PortraitFrameSize);
    ui::PanelImage(frame, palette::Panel, 24);
    // The preview camera draws into this frame's rectangle, so the character follows the frame
    // when the layout changes between landscape and portrait.
    stage.loadoutView->rect = frame.GetComponent<UiRect>();
    loadout.charPosition = stage.charPosition;

    // The name belongs to the screen, not to the selector, so it stays visible when the selector
    // is hidden for want of a second character; the theme and mode names work the same way. The
    // zero position is only a start: PlaceAt sets the real one for both orientations, 12 units
    // below the row's top.
    Text& name = Shown(screen, "charNameDisplay", k_Top, {0.0f, 0.0f});
    PlaceAt(name.Owner(), {k_CharacterRow.landscape - glm::vec2(0.0f, 12.0f), k_CharacterRow.portrait - glm::vec2(0.0f, 12.0f)},
            {k_RowWidth - 2.0f * ui::k_Thumb - 16.0f, 56.0f}, {k_RowWidth - 2.0f * ui::k_Thumb - 16.0f, 56.0f});
    loadout.charNameDisplay = name;
    SceneObject& characters = Selector(screen, loadout, "charSelect", k_Top, {0.0f, 0.0f}, &LoadoutState::ChangeCharacter);
    PlaceAt(characters, k_CharacterRow, {k_RowWidth, ui::k_Thumb}, {k_RowWidth, ui::k_Thumb});
    loadout.charSelect = characters.GetComponent<UiRect>();

    SceneObject& accessories =
        Selector(screen, loadout, "accessoriesSelector", k_Top, {0.0f, 0.0f}, &LoadoutState::ChangeAccessory);
    PlaceAt(accessories, k_AccessoryRow, {k_RowWidth, ui::k_Thumb}, {k_RowWidth, ui::k_Thumb});
    Image* icon = nullptr;
    // Name and icon are children of the selector here, so hiding the row hides them too. Shown
    // fills `icon` through its pointer argument, which is why the state can take it only after
    // this call.
    loadout.accesoryNameDisplay = Shown(accessories, "accesoryNameDisplay", k_Centre, {0.0f, 0.0f}, &icon, "accessoryIconDisplay");
    loadout.accessoryIconDisplay = icon;
    loadout.accessoriesSelector = accessories.GetComponent<UiRect>();
}

void BuildChoiceColumn(SceneObject& screen, LoadoutState& loadout) {
    SceneObject& theme = Card(screen, "Theme", "Theme", k_ThemeCard, k_SelectorCard);
    Image* themeIcon = nullptr;
    loadout.themeNameDisplay = Shown(theme, "themeNameDisplay", k_Centre, k_InCard, &themeIcon, "themeIcon");
    loadout.themeIcon = themeIcon;
    loadout.themeSelect = Selector(theme, loadout, "themeSelect", k_Centre, k_InCard, &LoadoutState::ChangeTheme).GetComponent<UiRect>();

    SceneObject& powerup = Card(screen, "Powerup", "Power-up to bring", k_PowerupCard, k_SelectorCard);
    // This line is never switched off. It has to be created before the selector, whose panel is
    // drawn over it; with the selector hidden, the line shows.
    Text& empty = ui::PlacedLabel(powerup, "Empty", "None in stock: the shop has them.", type::Body, k_Centre, k_InCard,
                                  {k_CardWidth - 40.0f, 56.0f}, TextAlignment::MiddleCenter, palette::Muted);
    empty.minFontSize = type::Caption;
    SceneObject& select = Selector(powerup, loadout, "powerupSelect", k_Centre, k_InCard, &LoadoutState::ChangeConsumable);
    ui::PanelImage(select, palette::PopupPanel, 12).raycastTarget = false;  // covers the line about an empty stock
    Image* icon = nullptr;
    loadout.powerupCount = Shown(select, "powerupCount", k_Centre, {0.0f, 0.0f}, &icon, "powerupIcon");
    loadout.powerupIcon = icon;
    loadout.powerupSelect = select.GetComponent<UiRect>();

    SceneObject& mode = Card(screen, "Mode", "Kind of run", k_ModeCardSpot, k_ModeCard);
    // At -38 the name sits 12 units below the top of its selector at -26, the same offset as the
    // character's name has in its row.
    Text& modeName = ui::PlacedLabel(mode, "modeNameDisplay", "", type::Body, k_Top, {0.0f, -38.0f},
                                     {k_RowWidth - 2.0f * ui::k_Thumb - 16.0f, 56.0f});
    modeName.minFontSize = type::Caption;
    loadout.modeNameDisplay = modeName;
    Selector(mode, loadout, "modeSelect", k_Top, {0.0f, -26.0f}, &LoadoutState::ChangeMode);
    // The selector above starts at -26, which leaves it 82 units before this text. The offsets
    // here are fixed, so a k_Thumb above 82 would push the arrows into the description.
    loadout.modeDescriptionDisplay = ui::PlacedLabel(mode, "modeDescriptionDisplay", "", type::Caption, k_Top, {0.0f, -108.0f},
                                                     {k_CardWidth - 40.0f, 50.0f}, TextAlignment::MiddleCenter, palette::Paper);
    loadout.modeRulesDisplay = ui::PlacedLabel(mode, "modeRulesDisplay", "", type::Caption, k_Top, {0.0f, -158.0f},
                                               {k_CardWidth - 40.0f, 50.0f}, TextAlignment::MiddleCenter, palette::Gold);
    loadout.runModes = RunModes();
}

} // namespace

void BuildLoadoutScreen(Scene& scene, LoadoutState& loadout, const PreviewStage& stage) {
    SceneObject& canvas = BuildMenuCanvas(scene, "Loadout", "Get ready");
    loadout.inventoryCanvas = canvas.GetComponent<Canvas>();

    Button& back = ui::IconButton(canvas, "backButton", ui::IconShape::ArrowLeft, {ui::k_Thumb, ui::k_Thumb});
    ui::Place(back.Owner(), {0.0f, 1.0f}, {20.0f, -12.0f}, {ui::k_Thumb, ui::k_Thumb});
    back.onClick.AddListener(loadout, &LoadoutState::GoBack);
    ui::CancelKeys(back.Owner());

    BuildCharacterColumn(canvas, loadout, stage);
    BuildChoiceColumn(canvas, loadout);

    Button& run = ui::MakeButton(canvas, "runButton", "Loading...", {k_CardWidth, k_RunHeight}, palette::Primary);
    // In landscape the button follows the mode card down the right column. In portrait it is
    // anchored to the bottom edge instead, 24 units up, and does not depend on the cards above it.
    ui::Place(run.Owner(), k_Top, {k_RightColumn, k_ModeCardSpot.landscape.y - k_ModeCard - k_Gap}, {k_CardWidth, k_RunHeight});
    ui::PlacePortrait(run.Owner(), {0.5f, 0.0f}, {0.0f, 24.0f}, {k_CardWidth, k_RunHeight});
    // Relies on MakeButton keeping its text in a child called "Label".
    run.Owner().FindChild("Label")->GetComponent<Text>()->fontSize = type::Title;
    run.SetInteractable(false);  // until the theme and character catalogues are loaded
    run.onClick.AddListener(loadout, &LoadoutState::StartGame);
    loadout.runButton = run;
    canvas.AddComponent<DialogKeys>().defaultFocus = &run;
    // Switched off last, once the state holds its references, so the finished screen stays out of
    // sight until something activates the canvas.
    canvas.SetActive(false);
}

} // namespace content
