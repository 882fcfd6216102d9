// The placement tables of the table view.
#include "tolvic/view/view_controls.h"
#include "tolvic/view/view_layout.h"

namespace tolvic {

// The style affects the size only above 899: a width of 800 gives 390 x 432 either way, while 1024
// gives 488 x 542 for the new board and 452 x 502 for the old.
BoardChoice BoardAtConstruction(int maximizedWidth, bool newBoard) {
  BoardChoice board;
  if (maximizedWidth <= 699) {
    board.width = 310, board.height = 345;
  } else if (maximizedWidth <= 899) {
    board.width = 390, board.height = 432;
  } else if (newBoard) {
    board.width = 488, board.height = 542;
  } else {
    board.width = 452, board.height = 502;
  }
  return WithStrips(board, maximizedWidth, newBoard);
}

// Takes the board by value and replaces just the two strip ids, so width and height pass through
// unchanged.
BoardChoice WithStrips(BoardChoice board, int maximizedWidth, bool newBoard) {
  if (maximizedWidth >= 900) {
    board.redStrip = newBoard ? 485 : 255;
    board.blackStrip = newBoard ? 486 : 254;
  } else {
    board.redStrip = newBoard ? 492 : 253;
    board.blackStrip = newBoard ? 488 : 260;
  }
  return board;
}

// Below 900 both styles share one size, so only the strips change. At 1024, switching to the new
// style turns 452 x 502 into 488 x 542 with strips 485 and 486.
BoardChoice BoardAfterStyleChange(BoardChoice board, int maximizedWidth, bool newBoard) {
  if (maximizedWidth >= 900) {
    board.width = newBoard ? 488 : 452;
    board.height = newBoard ? 542 : 502;
  }
  return WithStrips(board, maximizedWidth, newBoard);
}

namespace {

// The top-left corner for each window size class, with one width and height shared by both.
struct Row {
  int id;
  POINT narrow, wide;
  int width, height;
};

// PlaceControls moves just the controls listed here; the referee button has no row, so it is not
// moved there.
constexpr Row kRows[] = {
    {kOpponentNameLabel, {30, 67}, {32, 112}, 106, 12},
    {kOwnNameLabel, {30, 340}, {32, 450}, 106, 12},
    {kScoreLabel, {30, 442}, {32, 600}, 110, 10},
    {kPliesLabel, {30, 468}, {32, 626}, 110, 10},
    {kCounterLabel, {30, 494}, {32, 652}, 110, 10},
    {kSidesLabel, {30, 520}, {32, 678}, 110, 10},
    {kStartButton, {199, 477}, {243, 637}, 64, 25},
    {kDrawButton, {284, 477}, {328, 637}, 64, 25},
    {kSaveButton, {370, 477}, {414, 637}, 64, 25},
    {kUndoButton, {455, 477}, {499, 637}, 64, 25},
    {kPlaybackButton, {199, 507}, {243, 667}, 64, 25},
    {kResignButton, {284, 507}, {328, 667}, 64, 25},
    {kLoadButton, {370, 507}, {414, 667}, 64, 25},
    {kRulesButton, {455, 507}, {499, 667}, 64, 25},
    {kGameTimeLabel, {30, 185}, {32, 263}, 115, 10},
    {kStepTimeLabel, {30, 211}, {32, 289}, 115, 10},
    {kByoyomiLabel, {30, 237}, {32, 315}, 115, 10},
    {kFourthRuleLabel, {30, 263}, {32, 341}, 115, 10},
};

}  // namespace

// Starts from ViewLayout's defaults, which are the wide positions, and overwrites them for the
// narrow window.
ViewLayout LayoutFor(bool wide, int maximizedWidth, const BoardChoice& board) {
  ViewLayout l;
  l.wide = wide;
  // The board's place depends on the maximised width and not on the window class, so a wide window
  // can have either.
  l.board = maximizedWidth >= 900 ? POINT{170, 50} : POINT{170, 30};
  if (!wide) {
    l.ownPanel = {23, 361}, l.opponentPanel = {23, 88};
    l.ownPlace = {33, 299}, l.opponentPlace = {33, 26};
    l.decorations[0] = {23, 173}, l.decorations[1] = {23, 430};
    l.cards[0] = {23, 64}, l.cards[1] = {23, 337};
  }
  // Follows the board's width: 488 gives 278 and 390 gives 229.
  l.dialogAnchor = board.width / 2 + 34;
  for (const Row& r : kRows) {
    const POINT p = wide ? r.wide : r.narrow;
    // Right and bottom are corner plus size: the wide start button at 243, 637 ends at 307, 662.
    l.controls.push_back({r.id, RECT{p.x, p.y, p.x + r.width, p.y + r.height}});
  }
  return l;
}

}  // namespace tolvic
