/*
 * Builds the mission popup and the two templates its list is filled from. RowTemplate makes the
 * row of a mission and TileTemplate the tile of a slot without one; both live in the engine's
 * template library, and MissionUI receives references to them. BuildMissionPopup then lays out the
 * panel, the empty column for the slots and the two buttons, and leaves the popup hidden.
 */
#include "content/menus/MenuScreens.h"

#include "character/AdsForMission.h"
#include "character/MissionEntry.h"
#include "character/MissionUI.h"
#include "content/ui/GameIcons.h"
#include "content/ui/UiStyle.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/VerticalLayout.h"

namespace content {

namespace {

using namespace platform;
namespace palette = ui::palette;
namespace type = ui::type;

constexpr glm::vec2 k_SlotSize{600.0f, 116.0f};
constexpr float k_SlotGap = 12.0f;

// A mission's row. Its background's picture is a slate panel that the row's colours tint: light for
// a mission under way (its progress in the same colour), gold once it is done.
Ref<MissionEntry> RowTemplate(Engine& engine) {
    SceneObject& root = engine.TemplateLibrary().CreateObject("Mission Row");
    // The library's CreateObject is called directly here, not ui::Child, so the layer and the
    // UiRect have to be set by hand before any UI part is added.
    root.SetLayer(ui::k_UiLayer);
    root.AddComponent<UiRect>().SetSize(k_SlotSize);
    Image& background = root.AddComponent<Image>(ui::TintedPanel(16, palette::Secondary));
    // Slicing keeps the panel's rounded corners in shape when the picture is stretched to the
    // slot's 600 by 116.
    background.mode = Image::Mode::Sliced;
    background.raycastTarget = false;
    MissionEntry& entry = root.AddComponent<MissionEntry>();
    entry.background = background;
    entry.notCompletedColor = palette::Muted;
    entry.completedColor = palette::Gold;

    // The row is tightly packed. This text ends 340 units from the left and the diamond starts at
    // 342; the reward then covers 384 to 440 and the claim button 444 to 584. Widening one of them
    // means moving its neighbours.
    entry.descText = ui::PlacedLabel(root, "descText", "", type::Body, {0.0f, 1.0f}, {20.0f, -8.0f}, {320.0f, 66.0f},
                                     TextAlignment::MiddleLeft);
    entry.progressText = ui::PlacedLabel(root, "progressText", "", type::Caption, {0.0f, 0.0f}, {20.0f, 8.0f}, {300.0f, 30.0f},
                                         TextAlignment::MiddleLeft);
    SceneObject& bucks = ui::Icon(root, "Reward Icon", ui::GameIcons::Icon(ui::IconShape::Diamond, palette::Bucks), 36.0f).Owner();
    ui::Place(bucks, {1.0f, 0.5f}, {-222.0f, 0.0f}, {36.0f, 36.0f});
    entry.rewardText = ui::PlacedLabel(root, "rewardText", "", type::Heading, {1.0f, 0.5f}, {-160.0f, 0.0f}, {56.0f, 56.0f},
                                       TextAlignment::MiddleLeft, palette::Bucks);
    Button& claim = ui::MakeButton(root, "claimButton", "Claim", {140.0f, ui::k_Thumb}, palette::Primary);
    ui::Place(claim.Owner(), {1.0f, 0.5f}, {-16.0f, 0.0f}, {140.0f, ui::k_Thumb});
    entry.claimButton = claim;
    return entry;
}

// The tile of a slot without a mission: its video offer is hidden whenever it shows.
Ref<AdsForMission> TileTemplate(Engine& engine) {
    SceneObject& root = engine.TemplateLibrary().CreateObject("Mission Tile");
    root.SetLayer(ui::k_UiLayer);
    root.AddComponent<UiRect>().SetSize(k_SlotSize);
    ui::PanelImage(root, palette::PanelLight, 16).raycastTarget = false;
    ui::Label(root, "Free", "A free slot: a new mission comes with the button below", type::Caption, TextAlignment::MiddleCenter,
              palette::Muted);
    AdsForMission& tile = root.AddComponent<AdsForMission>();
    tile.newMissionText = ui::PlacedLabel(root, "newMissionText", "Watch a video for a mission", type::Caption, {0.5f, 1.0f},
                                          {0.0f, -8.0f}, {400.0f, 30.0f});
    Button& video = ui::MakeButton(root, "adsButton", "Watch", {140.0f, ui::k_Thumb}, palette::Secondary);
    ui::Place(video.Owner(), {1.0f, 0.5f}, {-16.0f, 0.0f}, {140.0f, ui::k_Thumb});
    video.onClick.AddListener(tile, &AdsForMission::ShowAds);
    tile.adsButton = video;
    return tile;
}

} // namespace

MissionUI& BuildMissionPopup(SceneObject& popups, Ref<SceneObject> characterObj) {
    Engine& engine = popups.GetEngine();
    SceneObject* root = nullptr;
    // Popup returns the panel and passes its root back through the last argument. MissionUI goes
    // on the root, which is also the object switched off below, so the whole popup hides together.
    SceneObject& panel = ui::Popup(popups, "missionPopup", "Missions", {k_SlotSize.x + 40.0f, 620.0f}, &root);
    MissionUI& popup = root->AddComponent<MissionUI>();
    popup.characterObj = characterObj;
    popup.missionEntryPrefab = RowTemplate(engine);
    popup.addMissionPrefab = TileTemplate(engine);

    SceneObject& place = ui::Child(panel, "missionPlace");
    // There is one gap fewer than there are slots: three slots, for example, would take 3 * 116 +
    // 2 * 12 = 372 units. Starting 100 below the panel's top, they would end at 472 of its 620,
    // and the button for a new mission has to fit in the rest.
    float height = MissionUI::k_Slots * k_SlotSize.y + (MissionUI::k_Slots - 1) * k_SlotGap;
    ui::Place(place, {0.5f, 1.0f}, {0.0f, -100.0f}, {k_SlotSize.x, height});
    VerticalLayout& column = place.AddComponent<VerticalLayout>();
    column.spacing = k_SlotGap;
    popup.missionPlace = place;

    Button& close = ui::CloseButton(panel);
    close.onClick.AddListener(popup, &MissionUI::Close);
    // Outside the slots: one more mission, as the tiles' hidden offer would give.
    Button& add = ui::MakeButton(panel, "addMissionButton", "New mission", {300.0f, ui::k_Thumb}, palette::Secondary);
    ui::Place(add.Owner(), {0.5f, 0.0f}, {0.0f, 20.0f}, {300.0f, ui::k_Thumb});
    // AddNewMission runs on this component, so its missionUI must point to the popup being built
    // here.
    AdsForMission& adder = add.Owner().AddComponent<AdsForMission>();
    adder.missionUI = popup;
    add.onClick.AddListener(adder, &AdsForMission::AddNewMission);
    // Expects ui::Popup to have put DialogKeys on the root. The focus starts on the close button,
    // so confirming at once leaves the popup without adding a mission.
    root->GetComponent<DialogKeys>()->defaultFocus = &close;
    root->SetActive(false);
    return popup;
}

} // namespace content
