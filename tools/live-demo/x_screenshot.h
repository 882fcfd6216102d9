// What the X server shows of an SDL window, read back from the server itself.
#pragma once

#include <SDL_video.h>

#include <string>

#include "platform/gfx/surface.h"

bool GrabFromXServer(SDL_Window* window, platform::gfx::Surface& out, std::string& error);
