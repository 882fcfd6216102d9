#include "tools/dravo-table/tolvic_soak_moves.h"

#include "hosts/tolvic/seam/comeback_state.h"
#include "hosts/tolvic/seam/game_records.h"

namespace dravo_table {

namespace {

struct WrongLength {
  int event;
  std::size_t length;
};
// Each a length its row refuses (short, or not the exact size it needs).
constexpr WrongLength kWrongLengths[] = {
    {1, 8},  {2, 0},  {3, 1},  {4, 0},  {5, 0},  {7, 0},  {10, 1}, {11, 23}, {11, 25}, {13, 23},
    {14, 15}, {14, 17}, {16, 3}, {16, 5}, {17, 0}, {18, 1}, {20, 0}, {23, 0},  {25, 3},  {27, 16},
};

}  // namespace

SoakHand::Ask SoakHand::MaybeAsk(std::size_t plies) {
  m_Went = false;
  if (plies >= 10 && m_Draws < 3 && Chance(30)) return ++m_Draws, Ask::kDraw;
  if (plies >= 3 && m_Undos < 3 && Chance(30)) return ++m_Undos, Ask::kUndo;
  return Ask::kNothing;
}

bool SoakHand::AgreeToDraw() { return Chance(200); }
bool SoakHand::AgreeToUndo() { return Chance(500); }

std::optional<Malformed> SoakHand::MaybeMalformed() {
  if (!Chance(80)) return std::nullopt;
  Malformed m;
  const std::size_t pick = m_Rng() % (std::size(kWrongLengths) + 6);
  if (pick < std::size(kWrongLengths)) {
    m.event = kWrongLengths[pick].event;
    m.bytes.assign(kWrongLengths[pick].length, 0x01);
  } else if (pick == std::size(kWrongLengths)) {
    m.event = 1;  // a move from a file off the board
    m.bytes = {1, 9, 0, 2, 2, 0, 0, 0, 0};
  } else if (pick == std::size(kWrongLengths) + 1) {
    m.event = 1;  // to a rank off the board
    m.bytes = {1, 1, 9, 2, 10, 0, 0, 0, 0};
  } else if (pick <= std::size(kWrongLengths) + 4) {
    // A ComebackState too short for its move count, or for its moves.
    static constexpr std::size_t kSizes[] = {44, 45, 57};
    const std::size_t size = kSizes[pick - std::size(kWrongLengths) - 2];
    m.kind = Malformed::kComeback;
    m.bytes = tolvic::WriteComebackState(tolvic::ComebackState{});
    m.bytes.resize(size);
    m.bytes[0] = static_cast<std::uint8_t>(size);
  } else if (!m_DivisorSent) {
    // Table settings that would divide the tax by 0 at the game's end: taken, never divided.
    m_DivisorSent = true;
    m.event = 27;
    m.bytes = tolvic::WriteTableSettings({100, 50, 0, tolvic::kDefaultTimeLimits});
    m.refusable = false;
  } else {
    m.kind = Malformed::kGameOver;
    m.bytes.assign(39, 0);
  }
  ++m_Injected;
  if (m.refusable) ++m_Refusable;
  return m;
}

}  // namespace dravo_table
