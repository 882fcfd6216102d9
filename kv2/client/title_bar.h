// The skin's title bar: rectangles written "left,top,right,bottom" in the skin ini, and the
// test that decides whether a press on the engine window drags the hosting frame.
#pragma once

#include "platform/win/win_types.h"

// Four integers, each followed by one separator character (a comma) except the last; a
// missing or malformed text leaves `rect` empty and answers false.
bool ParseIntRect(const char* text, RECT& rect);
// left <= x < right and top <= y < bottom.
bool PointInRect(const RECT& rect, int x, int y);
// Inside `main` but not in `exclude` while not maximised; otherwise exactly inside `second`.
bool HitsTitleBar(const RECT& main, const RECT& second, const RECT& exclude, bool maximised, int x,
                  int y);
