// The dravo-kv2 table in one place: the window, the board, the panels, every skinned button
// and dialog. The pictures are drawn to these numbers and the skin ini is written from them,
// so art and layout cannot drift apart.
#pragma once

#include <string>
#include <vector>

namespace skingen::kv2 {

constexpr int kWidth = 1024;
constexpr int kHeight = 654;

// Flat board: point (row r, column c) at (kGridX + 50c, kGridY + 50r).
constexpr int kGridX = 118;
constexpr int kGridY = 100;
constexpr int kCell = 50;
constexpr int kPiece = 46;

// Right-hand panels (top-left corners, sizes).
constexpr int kPanelX = 572;
constexpr int kOpponentY = 38;
constexpr int kSystemY = 148;
constexpr int kSelfY = 210;
constexpr int kDaPuY = 320;
constexpr int kPanelW = 440;
constexpr int kPlayerPanelH = 104;
constexpr int kSystemPanelH = 56;
constexpr int kDaPuPanelH = 184;

// The 3D board's 90 points, row-major (row 0 at the top).
extern const float kGrid3D[90][2];

enum class ButtonKind { Push, Check, Radio };

struct Button {
  const char* name;  // the control name (CONTROLS keys, sprite "btn" + name)
  int w, h;
  int x, y;           // offset: group 0 absolute, others relative to the dialog
  const char* label;  // UTF-8; a few names use a drawn symbol instead (see kv2_buttons.cpp)
  ButtonKind kind = ButtonKind::Push;
  int checked = 0;
  const char* texture = nullptr;  // a fixed texture name; else "tx" + name + "Buttons"
};
const std::vector<Button>& Buttons();

struct Dialog {
  const char* name;  // window name = background sprite name = DIALOGS key prefix
  int w, h;
  const char* heading;  // UTF-8
  const char* text;     // UTF-8, may be empty
};
const std::vector<Dialog>& Dialogs();
// Dialogs are centred on the window.
inline int DialogX(const Dialog& d) { return (kWidth - d.w) / 2; }
inline int DialogY(const Dialog& d) { return (kHeight - d.h) / 2; }

}  // namespace skingen::kv2
