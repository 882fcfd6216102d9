// One engine frame of the client: commands, the title-bar cursor, mouse and keys for the top
// window, then an update of every window; and the render pass, which draws the stack bottom
// to top. Both stop at once while the quit flag is set.
#pragma once

void SetQuitFlag();
void ClearQuitFlag();
bool GetQuitFlag();
// Seconds of engine frames since the library was loaded (summed in double precision).
float GetSceneTime();

// The frame: true when the client is to quit (the quit flag, no engine or no resources).
bool RunFrame();
// The render pass; true when the client is to quit (nothing is drawn then).
bool RenderFrame();
