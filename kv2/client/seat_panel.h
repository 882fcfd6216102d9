// What a player panel shows of a seat: name, score title, face picture and score text, read
// from the seat record with every index and text bounded.
#pragma once

#include <string>
#include <vector>

#include "kv2/client/game_services.h"

struct PlayerPanel {
  bool occupied = false;  // a user sits there (user id above 0)
  bool ready = false;
  std::string name;       // GBK
  std::string title;      // the score title
  std::string facePath;   // "share\face\<n>.bmp"
  std::string scoreText;  // "积分：<n>" (GBK)
};

// The panel of `seat`; an empty one for a seat outside the records or without a user.
PlayerPanel PanelForSeat(const std::vector<SeatUserInfo>& seats, int seat);
// The seat after the own chair, -1 when the table has no seats or the chair is outside it.
int OpponentSeat(int ownChair, int seatCount);
