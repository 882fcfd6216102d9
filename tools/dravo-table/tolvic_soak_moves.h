// What a tolvic seat does besides its game in a soak: now and then, on its turn, it offers a
// draw or asks to take back; it answers the opponent's requests at random; and before some of
// the server's messages it feeds its own client a malformed one, as a broken server would (every
// event at a length its row refuses, moves off the board, a ComebackState of 44, 45 or 57 bytes,
// a result of 39), and once table settings with a tax divisor of 0. All from one seed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace dravo_table {

struct Malformed {
  enum Kind { kEvent, kComeback, kGameOver } kind = kEvent;
  int event = 0;
  std::vector<std::uint8_t> bytes;
  bool refusable = true;  // the client must refuse it (the divisor-0 settings it takes)
};

class SoakHand {
 public:
  explicit SoakHand(std::uint32_t seed) : m_Rng(seed) {}

  enum class Ask { kNothing, kDraw, kUndo };
  Ask MaybeAsk(std::size_t plies);
  void AskWent() { m_Went = true; }
  bool LastAskWent() const { return m_Went; }
  bool AgreeToDraw();
  bool AgreeToUndo();

  std::optional<Malformed> MaybeMalformed();
  int Injected() const { return m_Injected; }
  int Refusable() const { return m_Refusable; }

 private:
  bool Chance(int perMille) { return static_cast<int>(m_Rng() % 1000) < perMille; }

  std::mt19937 m_Rng;
  int m_Draws = 0, m_Undos = 0;
  bool m_Went = false;
  int m_Injected = 0, m_Refusable = 0;
  bool m_DivisorSent = false;
};

}  // namespace dravo_table
