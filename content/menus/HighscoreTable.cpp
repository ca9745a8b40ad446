/*
 * Builds the rows of a highscore table as UI objects and hands them to a Leaderboard.
 * BuildHighscoreRows makes one column, fills it with ordinary rows whose name is a plain label,
 * and ends it with a taller row for the player, whose name is an input field. Both kinds start
 * from the same Row helper and get their name cell through PlaceName, so the columns line up. The
 * numbers and scores set here are only starting texts.
 */
#include "content/menus/MenuScreens.h"

#include "character/HighscoreUI.h"
#include "character/Leaderboard.h"
#include "content/ui/UiStyle.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/VerticalLayout.h"

#include <string>

namespace content {

namespace {

using namespace platform;
namespace palette = ui::palette;
namespace type = ui::type;

constexpr float k_RowHeight = 42.0f;
constexpr float k_RowGap = 4.0f;
constexpr float k_RankWidth = 56.0f;
constexpr float k_ScoreWidth = 160.0f;
constexpr int k_NameLength = 16;
constexpr float k_PlayerRowHeight = ui::k_Thumb + 4.0f;  // its name field takes a thumb

// A row's cells: the rank at the left, the score at the right; what lies between is the name's.
HighscoreUI& Row(SceneObject& root, const std::string& name, float width, const glm::vec4& color, float height = k_RowHeight) {
    SceneObject& row = ui::Child(root, name.c_str(), {width, height});
    ui::PanelImage(row, color, 10).raycastTarget = false;
    HighscoreUI& cells = row.AddComponent<HighscoreUI>();
    // Both cells keep the ordinary row height, even in the taller player's row; anchored at half
    // height, they stay centred in it.
    cells.number = ui::PlacedLabel(row, "number", "1", type::Body, {0.0f, 0.5f}, {8.0f, 0.0f}, {k_RankWidth, k_RowHeight},
                                   TextAlignment::MiddleCenter, palette::Muted);
    cells.score = ui::PlacedLabel(row, "score", "0", type::Body, {1.0f, 0.5f}, {-12.0f, 0.0f}, {k_ScoreWidth, k_RowHeight},
                                  TextAlignment::MiddleRight, palette::Gold);
    cells.score->wrap = false;
    cells.score->minFontSize = type::Caption;
    return cells;
}

// The space between the rank and the score.
void PlaceName(SceneObject& cell, float width, float height) {
    // The 36 units are three gaps of 12: past the rank's 56 units, between name and score, and
    // right of the score. At a width of 600 the name is 348 wide, from 68 to 416, and the score
    // starts at 428. A width of 252 or less leaves the name no room.
    float nameWidth = width - k_RankWidth - k_ScoreWidth - 36.0f;
    ui::Place(cell, {0.0f, 0.5f}, {k_RankWidth + 12.0f, 0.0f}, {nameWidth, height});
}

} // namespace

// Counts a gap for each row, the player's included, which is one more than lies between them: for
// ten rows, 460 units plus the player's row and a spare 4.
float HighscoreRowsHeight(int rows) { return static_cast<float>(rows) * (k_RowHeight + k_RowGap) + k_PlayerRowHeight + k_RowGap; }

SceneObject& BuildHighscoreRows(Leaderboard& board, SceneObject& parent, int rows, float width) {
    SceneObject& root = ui::Child(parent, "entriesRoot", {width, HighscoreRowsHeight(rows)});
    VerticalLayout& column = root.AddComponent<VerticalLayout>();
    column.spacing = k_RowGap;
    column.stretchChildren = false;
    column.childAlignment = TextAlignment::UpperCenter;
    board.entriesRoot = root;
    // The player's row is not in this count: the board gets it separately, as playerEntry.
    board.entriesCount = rows;

    for (int i = 0; i < rows; ++i) {
        HighscoreUI& row = Row(root, "Row " + std::to_string(i + 1), width, palette::PanelLight);
        Text& label = ui::Label(row.Owner(), "playerName", "", type::Body, TextAlignment::MiddleLeft);
        label.wrap = false;
        label.minFontSize = type::Caption;  // the longest names, on a narrow screen
        PlaceName(label.Owner(), width, k_RowHeight - 6.0f);
        row.playerName = label;
    }

    HighscoreUI& player = Row(root, "playerEntry", width, palette::Primary, k_PlayerRowHeight);
    player.number->SetColor(palette::Paper);
    player.score->SetColor(palette::Paper);
    SceneObject& field = ui::Child(player.Owner(), "inputName");
    PlaceName(field, width, ui::k_Thumb);
    Image& frame = ui::PanelImage(field, palette::Night, 8);
    InputField& input = field.AddComponent<InputField>();
    input.targetGraphic = &frame;
    input.characterLimit = k_NameLength;
    // Inset at the sides only: the field is a line of the row's height.
    Text& typed = ui::Label(field, "Text", "", type::Body, TextAlignment::MiddleLeft);
    typed.wrap = false;
    typed.minFontSize = type::Caption;
    typed.Owner().GetComponent<UiRect>()->sizeDelta = {-20.0f, 0.0f};
    Text& hint = ui::Label(field, "Placeholder", "Your name", type::Body, TextAlignment::MiddleLeft, palette::Muted);
    hint.Owner().GetComponent<UiRect>()->sizeDelta = {-20.0f, 0.0f};
    input.textComponent = typed;
    input.placeholder = hint;
    player.inputName = input;
    board.playerEntry = player;
    return root;
}

} // namespace content
