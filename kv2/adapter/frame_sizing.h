// How the game frames answer WM_SIZING: the popup keeps its size, the hall-layout frame keeps
// a minimum. The dragged edge moves; the opposite one stays.
#pragma once

#include "platform/win/win_types.h"

// The edges of WM_SIZING.
constexpr UINT WMSZ_LEFT = 1;
constexpr UINT WMSZ_RIGHT = 2;
constexpr UINT WMSZ_TOP = 3;
constexpr UINT WMSZ_TOPLEFT = 4;
constexpr UINT WMSZ_TOPRIGHT = 5;
constexpr UINT WMSZ_BOTTOM = 6;
constexpr UINT WMSZ_BOTTOMLEFT = 7;
constexpr UINT WMSZ_BOTTOMRIGHT = 8;
constexpr WPARAM SIZE_MAXSHOW = 3;
constexpr UINT SB_BOTH = 3;  // both scroll bars

// `rect` forced to width × height (a dimension of 0 or less is left as it is).
void KeepDraggedSize(UINT edge, RECT& rect, int width, int height);
// `rect` grown to at least width × height.
void KeepMinimumSize(UINT edge, RECT& rect, int width, int height);
