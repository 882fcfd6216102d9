// Sendra2::GSC_UserDataManage: the users at one table (seats 1-8) and the table's chat, as
// the host's own messages report them. The network thread writes it; any thread reads copies.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "hosts/hall/kerrow25/game_user_data.h"

namespace Sendra2 {

struct ChatLine {
  uint8_t seat = 0;   // 0: the host or the game itself
  std::string text;   // GBK
  uint32_t colour = 0;
};

class GSC_UserDataManage {
 public:
  static constexpr int kSeats = 8;

  void Enter(int seat, const GameUserData& user);
  void Leave(int seat);
  void SetReady(int seat, bool ready);
  void SetMoney(int seat, int32_t score, int32_t money, VState props);
  // A copy of the user on `seat`; none for an empty seat or a seat outside 1-8.
  std::optional<GameUserData> Get(int seat) const;
  int Count() const;
  void Clear();

  void AddChat(uint8_t seat, const std::string& gbkText, uint32_t colour);
  std::vector<ChatLine> Chat() const;

 private:
  mutable std::mutex m_Mutex;
  std::optional<GameUserData> m_Seats[kSeats];
  std::vector<ChatLine> m_Chat;
};

}  // namespace Sendra2
