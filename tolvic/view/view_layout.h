// Where the table view puts things. The board's size and piece strips follow the width of a
// maximised window and the board style; everything else follows the window size, narrow
// (600 x 540) or wide (710 x 716). Positions are client coordinates of the view.
#pragma once

#include <vector>

#include "platform/win/win_types.h"

namespace tolvic {

// The board window's size and the piece strips handed to it.
struct BoardChoice {
  int width = 0, height = 0;
  int redStrip = 0, blackStrip = 0;
};
// The board at construction (a maximised width of 699 or less, 899 or less, or more).
BoardChoice BoardAtConstruction(int maximizedWidth, bool newBoard);
// The strips for a screen (900 or more: the large ones) and style, keeping the given size.
BoardChoice WithStrips(BoardChoice board, int maximizedWidth, bool newBoard);
// The board after a change of style: a large screen takes the style's size.
BoardChoice BoardAfterStyleChange(BoardChoice board, int maximizedWidth, bool newBoard);

struct ControlPlace {
  int id;
  RECT rect;
};

struct ViewLayout {
  bool wide = true;
  POINT board{170, 50};
  POINT ownPanel{25, 471}, opponentPanel{25, 133};
  // The top-left corners of the players' faces.
  POINT ownPlace{35, 409}, opponentPlace{35, 71};
  POINT decorations[2] = {{25, 251}, {25, 588}};
  POINT cards[2] = {{25, 109}, {25, 447}};
  int dialogAnchor = 0;
  std::vector<ControlPlace> controls;  // labels and buttons
};

// The layout for a window size class, a maximised width (the board's place) and a board.
ViewLayout LayoutFor(bool wide, int maximizedWidth, const BoardChoice& board);

}  // namespace tolvic
