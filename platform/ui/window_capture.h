// A picture of a window as a person would see it: every pending paint in its tree is done
// first, then the window's surface is composed with its visible children's on top (each
// clipped to its parent), see-through where a control drew nothing.
#pragma once

#include <string>

#include "platform/gfx/surface.h"
#include "platform/ui/ui_types.h"

namespace platform::ui {

gfx::Surface CaptureWindow(HWND hwnd);
// Writes CaptureWindow as PNG; false (and `error`) when it cannot.
bool SaveWindowPng(HWND hwnd, const std::string& path, std::string& error);

}  // namespace platform::ui
