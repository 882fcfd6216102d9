// The plain functions the engine calls back, each working on the current game client, and
// the engine window's procedure, which lets the skin's title bar drag the hosting frame.
#pragma once

#include "platform/win/user_types.h"

bool ClientFrameFunc();
bool ClientRenderFunc();
bool ClientGfxRestoreFunc();
bool ClientFocusLostFunc();
bool ClientFocusGainFunc();

LRESULT CALLBACK HgeWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
