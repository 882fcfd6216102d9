// Key codes of the engine's input calls: the virtual-key codes of the window messages, with
// the mouse buttons as keys 1 (left), 2 (right) and 4 (middle).
#pragma once

constexpr int HGEK_LBUTTON = 0x01;
constexpr int HGEK_RBUTTON = 0x02;
constexpr int HGEK_MBUTTON = 0x04;
constexpr int HGEK_BACKSPACE = 0x08;
constexpr int HGEK_TAB = 0x09;
constexpr int HGEK_ENTER = 0x0D;
constexpr int HGEK_SHIFT = 0x10;
constexpr int HGEK_CTRL = 0x11;
constexpr int HGEK_ALT = 0x12;
constexpr int HGEK_PAUSE = 0x13;
constexpr int HGEK_CAPSLOCK = 0x14;
constexpr int HGEK_ESCAPE = 0x1B;
constexpr int HGEK_SPACE = 0x20;
constexpr int HGEK_PGUP = 0x21;
constexpr int HGEK_PGDN = 0x22;
constexpr int HGEK_END = 0x23;
constexpr int HGEK_HOME = 0x24;
constexpr int HGEK_LEFT = 0x25;
constexpr int HGEK_UP = 0x26;
constexpr int HGEK_RIGHT = 0x27;
constexpr int HGEK_DOWN = 0x28;
constexpr int HGEK_INSERT = 0x2D;
constexpr int HGEK_DELETE = 0x2E;
constexpr int HGEK_0 = 0x30;
constexpr int HGEK_9 = 0x39;
constexpr int HGEK_A = 0x41;
constexpr int HGEK_Z = 0x5A;
constexpr int HGEK_F1 = 0x70;
constexpr int HGEK_F12 = 0x7B;
