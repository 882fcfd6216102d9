/*
 * Holds the users on a table's eight seats and its chat lines behind one mutex, which each method
 * takes before it touches either. Seats count from 1 and the array from 0, so SeatOk runs before
 * any indexing, and a seat outside 1-8 is ignored or read as empty. Readers get copies that later
 * writes don't change.
 */
#include "hosts/hall/kerrow25/gsc_user_data_manage.h"

namespace Sendra2 {
namespace {
bool SeatOk(int seat) { return seat >= 1 && seat <= GSC_UserDataManage::kSeats; }
// The chat keeps this many lines (the oldest go first).
constexpr size_t kChatLines = 500;
}  // namespace

void GSC_UserDataManage::Enter(int seat, const GameUserData& user) {
  if (!SeatOk(seat)) return;
  std::lock_guard<std::mutex> lock(m_Mutex);
  // Replaces whoever the seat held, without needing a Leave first.
  m_Seats[seat - 1] = user;
}

void GSC_UserDataManage::Leave(int seat) {
  if (!SeatOk(seat)) return;
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_Seats[seat - 1].reset();
}

void GSC_UserDataManage::SetReady(int seat, bool ready) {
  if (!SeatOk(seat)) return;
  std::lock_guard<std::mutex> lock(m_Mutex);
  // An empty seat stays empty: a ready message alone never creates a user.
  if (m_Seats[seat - 1]) m_Seats[seat - 1]->m_Ready = ready ? 1 : 0;
}

void GSC_UserDataManage::SetMoney(int seat, int32_t score, int32_t money, VState props) {
  if (!SeatOk(seat)) return;
  std::lock_guard<std::mutex> lock(m_Mutex);
  if (auto& u = m_Seats[seat - 1]) {
    u->m_Score = score;
    u->m_Money = money;
    u->m_Props = props;
  }
}

std::optional<GameUserData> GSC_UserDataManage::Get(int seat) const {
  if (!SeatOk(seat)) return std::nullopt;
  std::lock_guard<std::mutex> lock(m_Mutex);
  return m_Seats[seat - 1];
}

int GSC_UserDataManage::Count() const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  int n = 0;
  for (const auto& s : m_Seats) n += s.has_value() ? 1 : 0;
  return n;
}

void GSC_UserDataManage::Clear() {
  std::lock_guard<std::mutex> lock(m_Mutex);
  for (auto& s : m_Seats) s.reset();
  m_Chat.clear();
}

// Takes the seat as given, without SeatOk, because chat also comes from 0, the host or the game.
void GSC_UserDataManage::AddChat(uint8_t seat, const std::string& gbkText, uint32_t colour) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  if (m_Chat.size() >= kChatLines) m_Chat.erase(m_Chat.begin());
  m_Chat.push_back({seat, gbkText, colour});
}

std::vector<ChatLine> GSC_UserDataManage::Chat() const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  return m_Chat;
}

}  // namespace Sendra2
