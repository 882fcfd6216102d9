// What tests see of the engine: a log of every draw (which sprite, where, which part, with
// which alpha or colour and text), and the pictures Present put into windows.
#pragma once

#include <string>
#include <vector>

#include "platform/gfx/surface.h"
#include "platform/win/win_types.h"

namespace vantor::testing {

struct DrawRecord {
  std::string op;      // "Draw", "Draw_alpha", "Draw_alpha_mask", "Draw_ck", "Draw_alpha_ck",
                       // "Blt_ck", "Printf"
  std::string sprite;  // name of the sprite drawn (Printf: the sprite written on)
  std::string target;  // name of the sprite drawn on
  int x = 0;
  int y = 0;
  RECT src{};         // the part drawn
  int alpha = -1;     // the constant alpha where one is given
  DWORD colour = 0;   // Printf
  std::string text;   // Printf: the formatted text (GBK)
};

// The log starts off; turning it on clears it.
void EnableDrawLog(bool on);
std::vector<DrawRecord> DrawLog();
void ClearDrawLog();
void Record(DrawRecord record);  // the engine's side
bool DrawLogOn();

// The window picture after the last Present, and how many presents there were.
platform::gfx::Surface Frame();
int PresentedFrames();
void RecordPresent(const platform::gfx::Surface& windowPicture);

}  // namespace vantor::testing
