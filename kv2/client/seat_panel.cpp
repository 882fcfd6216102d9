/*
 * Turns a seat record into display texts, and finds the seat opposite by counting on from the own
 * chair.
 */
#include "kv2/client/seat_panel.h"

#include "kv2/client/client_paths.h"
#include "platform/text/gbk.h"

PlayerPanel PanelForSeat(const std::vector<SeatUserInfo>& seats, int seat) {
  PlayerPanel panel;
  if (seat < 0 || seat >= static_cast<int>(seats.size())) return panel;
  const SeatUserInfo& info = seats[static_cast<size_t>(seat)];
  // Also covers the -1 that ReadSeats presets for a seat nobody filled in.
  if (info.userId <= 0) return panel;
  panel.occupied = true;
  panel.ready = info.ready != 0;
  panel.name = SeatUserText(info.name);
  panel.title = SeatUserText(info.scoreTitle);
  panel.facePath = FormatString(64, "share\\face\\%d.bmp", static_cast<int>(info.face));
  panel.scoreText = FormatString(64, GBK_TEXT("积分：%d").c_str(), static_cast<int>(info.score));
  return panel;
}

int OpponentSeat(int ownChair, int seatCount) {
  if (seatCount < 1 || ownChair < 0 || ownChair >= seatCount) return -1;
  // Wraps around: chair 1 of 2 gives 0.
  return (ownChair + 1) % seatCount;
}
