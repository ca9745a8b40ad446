/*
 * Builds the game over screen as a hidden canvas and wires it into the GameOverState that runs it.
 * The card with the banner, rank, name prompt, score rows and run summary is laid out first, then
 * the column of buttons whose clicks call the state's methods. The state receives references to
 * the canvas and to the parts whose content or visibility changes from run to run, so the screen
 * itself keeps no data. Nearly every position is a fixed offset, and the landscape and portrait
 * placements have to be kept in step by hand.
 */
#include "content/menus/MenuScreens.h"

#include "character/HighscoreUI.h"
#include "character/Leaderboard.h"
#include "character/MissionUI.h"
#include "content/ui/GameIcons.h"
#include "content/ui/UiStyle.h"
#include "flow/GameOverState.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/VerticalLayout.h"

namespace content {

namespace {

using namespace platform;
namespace palette = ui::palette;
namespace type = ui::type;

// Sets both how many rows are built and the height reserved for them, so the two can't drift
// apart.
constexpr int k_MiniRows = 5;
constexpr float k_TableWidth = 580.0f;  // a name of the longest, 16 wide letters, fits at its smallest size
// Leaves 20 units of card on each side of the table.
constexpr glm::vec2 k_CardSize{k_TableWidth + 40.0f, 540.0f};
constexpr glm::vec2 k_Top{0.5f, 1.0f};

// The ribbon of a new best run: a star at each end of the words.
void BuildBanner(SceneObject& card, GameOverState& gameOver) {
    SceneObject& banner = ui::Child(card, "highscoreBanner");
    ui::Place(banner, k_Top, {0.0f, -12.0f}, {k_TableWidth, 60.0f});
    ui::PanelImage(banner, palette::GoldDeep, 30).raycastTarget = false;
    ui::PlacedLabel(banner, "Label", "New highscore!", type::Heading, {0.5f, 0.5f}, {0.0f, 0.0f}, {k_TableWidth - 140.0f, 56.0f},
                    TextAlignment::MiddleCenter, palette::Gold);
    // The star centres sit 290 - 44 = 246 units either side of the middle, so their inner edges,
    // at 224, just clear the label, which reaches 220.
    for (float side : {-1.0f, 1.0f}) {
        SceneObject& star = ui::Icon(banner, side < 0.0f ? "Star Left" : "Star Right",
                                     ui::GameIcons::Icon(ui::IconShape::Star, palette::Gold), 44.0f).Owner();
        ui::Place(star, {0.5f, 0.5f}, {side * (k_TableWidth * 0.5f - 44.0f), 0.0f}, {44.0f, 44.0f});
    }
    banner.SetActive(false);
    gameOver.highscoreBanner = banner;
    // Fits between the ribbon, which ends 72 units below the card's top, and the caption, which
    // starts at 112: this line takes 76 to 110.
    Text& rank = ui::PlacedLabel(card, "highscoreRank", "", type::Body, k_Top, {0.0f, -76.0f}, {k_TableWidth, 34.0f},
                                 TextAlignment::MiddleCenter, palette::Gold);
    rank.minFontSize = type::Caption;
    rank.Owner().SetActive(false);
    gameOver.highscoreRank = rank;
}

} // namespace

void BuildGameOverScreen(Scene& scene, GameOverState& gameOver, MissionUI& missions) {
    SceneObject& canvas = BuildMenuCanvas(scene, "GameOver", "Game over");
    gameOver.canvas = canvas.GetComponent<Canvas>();

    // The run's score at its rank among the best; the name typed into its row goes with it. On a
    // landscape screen the ways on stand beside it, on a portrait one under it.
    SceneObject& card = ui::Child(canvas, "Highscores");
    // Card and column share a top edge: the card spans -500 to 120 across and the column 170 to
    // 490, a gap of 50.
    ui::Place(card, k_Top, {-190.0f, -100.0f}, k_CardSize);
    ui::PlacePortrait(card, k_Top, {0.0f, -96.0f}, k_CardSize);
    ui::PanelImage(card, palette::Panel, 20);
    BuildBanner(card, gameOver);
    ui::PlacedLabel(card, "Caption", "Type your name for the highscores", type::Body, k_Top, {0.0f, -112.0f},
                    {k_TableWidth, 36.0f}, TextAlignment::MiddleCenter, palette::Muted)
        .minFontSize = type::Caption;
    Leaderboard& board = card.AddComponent<Leaderboard>();
    SceneObject& rows = BuildHighscoreRows(board, card, k_MiniRows, k_TableWidth);
    // Takes the full row count, unlike the dashboard's highscore panel, which leaves out the
    // player's row.
    ui::Place(rows, k_Top, {0.0f, -152.0f}, {k_TableWidth, HighscoreRowsHeight(k_MiniRows)});
    board.forcePlayerDisplay = true;  // the run's row shows whatever its rank
    gameOver.miniLeaderboard = board;
    Text& summary = ui::PlacedLabel(card, "runSummary", "", type::Heading, {0.5f, 0.0f}, {0.0f, 16.0f}, {k_TableWidth, 56.0f},
                                    TextAlignment::MiddleCenter, palette::Gold);
    summary.minFontSize = type::Body;
    gameOver.runSummary = &summary;

    SceneObject& column = ui::Child(canvas, "Choices");
    ui::Place(column, k_Top, {330.0f, -100.0f}, {320.0f, k_CardSize.y});
    // Starts 16 units under the card, at -96 - 540 - 16 = -652, and is exactly as tall as four
    // buttons and three gaps: 384. A fifth button needs both factors raised.
    ui::PlacePortrait(column, k_Top, {0.0f, -96.0f - k_CardSize.y - 16.0f}, {320.0f, 4.0f * 84.0f + 3.0f * 16.0f});
    VerticalLayout& layout = column.AddComponent<VerticalLayout>();
    layout.spacing = 16.0f;
    layout.childAlignment = TextAlignment::MiddleCenter;
    Button& again = ui::MakeButton(column, "runAgainButton", "Run again", {320.0f, 84.0f}, palette::Primary);
    again.onClick.AddListener(gameOver, &GameOverState::RunAgain);
    Button& menu = ui::MakeButton(column, "mainMenuButton", "Main menu", {320.0f, 84.0f}, palette::Secondary);
    menu.onClick.AddListener(gameOver, &GameOverState::GoToMainDashboard);
    // Escape leaves for the main menu.
    ui::CancelKeys(menu.Owner());
    ui::MakeButton(column, "shopButton", "Shop", {320.0f, 84.0f}, palette::Secondary)
        .onClick.AddListener(gameOver, &GameOverState::GoToStore);
    ui::MakeButton(column, "leaderboardButton", "Online leaderboard", {320.0f, 84.0f}, palette::Secondary)
        .onClick.AddListener(gameOver, &GameOverState::OpenLeaderboard);

    // Typing goes straight into the name field when the screen opens. This has to come after
    // BuildHighscoreRows, since playerEntry is dereferenced here.
    canvas.AddComponent<DialogKeys>().defaultFocus = board.playerEntry->inputName.Get();
    gameOver.missionPopup = missions;
    canvas.SetActive(false);
}

} // namespace content
