// The client's settings under the key "Dravo" (no subkey), through the host library.
#pragma once

namespace tolvic::settings {

constexpr const char* kEnableSound = "EnableSound";
constexpr const char* kEnableNewBoard = "EnableNewBoard";
constexpr const char* kFlashWindow = "FlashWindow";
constexpr const char* kAnimateChess = "AnimateChess";
constexpr const char* kSaveOption = "SaveOption";

// The stored value, or `absent` when there is none.
int Read(const char* name, int absent);
// The stored value as a switch: any nonzero value counts as 1.
int ReadSwitch(const char* name, int absent);
void Write(const char* name, int value);

}  // namespace tolvic::settings
