/*
 * Builds the game over canvas once, hidden, and hands GameOverState the pieces it needs later: the
 * canvas, the mini leaderboard, the summary label and the mission popup. The card on the left gets
 * its rows from BuildHighscoreRows, which also fills in the board, while the column on the right
 * stacks four buttons whose clicks go to methods of the state. The focus has to be set after the
 * rows are built, because it is read from the player's row that the board then holds.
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

constexpr int k_MiniRows = 5;
constexpr float k_TableWidth = 700.0f;  // a name of the longest, 16 wide letters, fits
constexpr glm::vec2 k_Centre{0.5f, 0.5f};

} // namespace

void BuildGameOverScreen(Scene& scene, GameOverState& gameOver, MissionUI& missions) {
    SceneObject& canvas = BuildMenuCanvas(scene, "GameOver", "Game over");
    gameOver.canvas = canvas.GetComponent<Canvas>();

    // The run's score at its rank among the best; the name typed into its row goes with it.
    SceneObject& card = ui::Child(canvas, "Highscores");
    // The card is 740 wide around x = -170 and spans -540 to 200; the choices, 320 wide around
    // 380, start at 220. A wider table would use up that gap of 20.
    ui::Place(card, k_Centre, {-170.0f, -10.0f}, {k_TableWidth + 40.0f, 420.0f});
    ui::PanelImage(card, palette::Panel, 20);
    ui::PlacedLabel(card, "Caption", "Type your name for the highscores", type::Body, {0.5f, 1.0f}, {0.0f, -16.0f},
                    {k_TableWidth, 44.0f}, TextAlignment::MiddleCenter, palette::Muted);
    Leaderboard& board = card.AddComponent<Leaderboard>();
    SceneObject& rows = BuildHighscoreRows(board, card, k_MiniRows, k_TableWidth);
    // The height is asked for k_MiniRows alone, since HighscoreRowsHeight adds the player's row
    // itself.
    ui::Place(rows, {0.5f, 1.0f}, {0.0f, -72.0f}, {k_TableWidth, HighscoreRowsHeight(k_MiniRows)});
    board.forcePlayerDisplay = true;  // the run's row shows whatever its rank
    gameOver.miniLeaderboard = board;
    gameOver.runSummary = &ui::PlacedLabel(card, "runSummary", "", type::Heading, {0.5f, 0.0f}, {0.0f, 24.0f},
                                           {k_TableWidth, 56.0f}, TextAlignment::MiddleCenter, palette::Gold);

    SceneObject& column = ui::Child(canvas, "Choices");
    ui::Place(column, k_Centre, {380.0f, -10.0f}, {320.0f, 400.0f});
    VerticalLayout& layout = column.AddComponent<VerticalLayout>();
    // The buttons take 84 + 3 * 80 = 324 and the three gaps 60, so 384 of the column's 400 are
    // used.
    layout.spacing = 20.0f;
    layout.childAlignment = TextAlignment::MiddleCenter;
    Button& again = ui::MakeButton(column, "runAgainButton", "Run again", {320.0f, 84.0f}, palette::Primary);
    again.onClick.AddListener(gameOver, &GameOverState::RunAgain);
    Button& menu = ui::MakeButton(column, "mainMenuButton", "Main menu", {320.0f, 80.0f}, palette::Secondary);
    menu.onClick.AddListener(gameOver, &GameOverState::GoToMainDashboard);
    ui::CancelKeys(menu.Owner());
    ui::MakeButton(column, "shopButton", "Shop", {320.0f, 80.0f}, palette::Secondary)
        .onClick.AddListener(gameOver, &GameOverState::GoToStore);
    ui::MakeButton(column, "leaderboardButton", "Online leaderboard", {320.0f, 80.0f}, palette::Secondary)
        .onClick.AddListener(gameOver, &GameOverState::OpenLeaderboard);

    // Focus starts in the name field, so typing works without a click. Both playerEntry and its
    // inputName are dereferenced here and are set only by BuildHighscoreRows.
    canvas.AddComponent<DialogKeys>().defaultFocus = board.playerEntry->inputName.Get();
    gameOver.missionPopup = missions;
    canvas.SetActive(false);
}

} // namespace content
