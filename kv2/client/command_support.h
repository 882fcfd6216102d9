// What the command handlers share: closing the window a command arose on, the pressed state
// of its buttons, and the system cursor.
#pragma once

class CBoardScene;
class CSkinWindow;

// Closes the window (it is deleted). The board scene is never closed by a command: a
// command that would is refused and logged.
void CloseCommandWindow(CSkinWindow* window, const char* command);
// A button the window lacks counts as not pressed; setting it does nothing.
bool IsButtonPressed(CSkinWindow* window, int id);
void SetButtonPressed(CSkinWindow* window, int id, bool pressed);
// ShowCursor(TRUE) until the display count is 0 or more.
void ShowSystemCursor();
// Steps 2 to 4 of the result dialog's OK: the table reset for the next game. A watcher stays
// a watcher and the opponent's ready mark survives.
void ResetTableAfterResult(CBoardScene* scene);
