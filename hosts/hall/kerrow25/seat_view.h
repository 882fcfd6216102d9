// What both hosts' game windows show of a seat: the user as the table knows them now, and a
// plain seat picture (a frame, head and shoulders in the seat's colour) on a Vantor sprite.
#pragma once

#include <optional>

#include "hosts/hall/kerrow25/game_user_data.h"
#include "platform/win/win_types.h"

class VSprite;

namespace Sendra2 {
class GameServerClient;
}

namespace kerrow25 {

// The user on `seat` (1-8) of the client's game module; none for an empty seat or before the
// module exists.
std::optional<GameUserData> SeatUser(const Sendra2::GameServerClient* client, int seat);

// The picture in `rect` (right and bottom exclusive) at `alpha` (0-255) on `target`.
void DrawSeatPicture(VSprite* target, int seat, const RECT& rect, uint8_t alpha);

}  // namespace kerrow25
