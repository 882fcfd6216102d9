// The move limits that end a game as a draw (400 plies; 120 plies without a capture) and the
// counters the view shows after every move.
#include "tolvic/board/board_core.h"

namespace tolvic {
namespace {
constexpr int kTotalPlyLimit = 400;
constexpr int kQuietPlyLimit = 120;
constexpr uint8_t kClaimTotal = 1;
constexpr uint8_t kClaimQuiet = 2;
}  // namespace

// The claim goes to the server after every move while the limit holds, from every board that
// sees it (players, watchers, a rebuild); the server keeps the first.
void CBoardCore::SendLimitClaim(uint8_t which) {
  if (m_Owner) m_Owner->SendSiteCmd(20, &which, 1);
}

void CBoardCore::CheckMoveLimits() {
  const auto& e = m_History;
  const int n = static_cast<int>(e.size());
  if (n >= kTotalPlyLimit) {
    SendLimitClaim(kClaimTotal);
    return;
  }
  int quiet = 0;
  for (int k = n - 1; k >= 0 && !IsPiece(e[k].captured); --k) ++quiet;
  if (quiet >= kQuietPlyLimit) {
    SendLimitClaim(kClaimQuiet);
    return;
  }
  int value = quiet, kind = 0;
  if (n > 10) {
    // The own side's run of checks without capture, from its last move back.
    int run = 0;
    for (int k = m_SideToMove != m_OwnSide ? n - 1 : n - 2;
         k >= 0 && e[k].check != 0 && !IsPiece(e[k].captured); k -= 2) {
      ++run;
    }
    if (run > 3) {
      value = run;
      kind = 1;
    }
  }
  if (m_ChaseCount > 3) {
    value = m_ChaseCount;
    kind = 2;
  }
  if (m_Owner) m_Owner->ShowCounters(n, value, kind);
}

}  // namespace tolvic
