// The window messages of the hall adapter: those the host sends the game window, those the
// network thread sends it, and those the adapter posts to itself or the hall.
#pragma once

#include "platform/win/win_types.h"

constexpr UINT WM_GAME_SETUP = 1124;            // to DlgCreator: set the game window up
constexpr UINT WM_HALL_GAME_SETUP = 9043;       // to the hall: the game window is being set up
constexpr UINT WM_GAME_LOGIC_QUERY = 11024;     // host → game client
constexpr UINT WM_GAME_LOGIC_NOTIFY = 11027;    // host → game client
constexpr UINT WM_GAME_SKIN_SHOW = 11028;       // host → the full-window frame
constexpr UINT WM_GAME_VIEW_NOTIFY = 11029;     // host → the game client's view
constexpr UINT WM_GAME_VIEW_MSG1 = 11034;       // host → the view (a "n$n$" text in wParam)
constexpr UINT WM_GAME_VIEW_MSG2 = 11035;
constexpr UINT WM_GAME_SEAT_REFRESH = 11036;    // host: refresh the own seat
constexpr UINT WM_GAME_CLOSE = 11124;           // a close request, posted
constexpr UINT WM_GAME_WRONG_TABLE = 11125;     // a packet of another table came, posted
constexpr UINT WM_GAME_PACKET = 11126;          // network thread: a game packet (wParam type)
constexpr UINT WM_GAME_ROOM_CHAT = 11127;       // network thread: a room chat line
constexpr UINT WM_GAME_CHAT_QUEUE = 11128;      // drain the text queue, posted
constexpr UINT WM_GAME_TABLE_FLAG = 11129;      // network thread: the table flag
constexpr UINT WM_GAME_LEAVE_FREE = 11130;      // network thread: leaving costs nothing now
