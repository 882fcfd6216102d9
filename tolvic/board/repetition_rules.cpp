// The repetition rules: counters over the history's move patterns (not repeated positions)
// that forbid perpetual check and perpetual chase and find the mutual repetition. E[k] is
// history entry k, N the count; the mover's moves are E[N-1], E[N-3], ...
#include "tolvic/board/board_core.h"
#include "tolvic/board/piece_rules.h"

namespace tolvic {
namespace {

bool GivesCheckWithoutCapture(const HistoryMove& m) { return m.check != 0 && !IsPiece(m.captured); }
bool ToEqualsFrom(const HistoryMove& earlier, const HistoryMove& later) {
  return earlier.toFile == later.fromFile && earlier.toRank == later.fromRank;
}
// `later` takes back `earlier` (a shuttle between two squares).
bool Undoes(const HistoryMove& later, const HistoryMove& earlier) {
  return ToEqualsFrom(later, earlier) && ToEqualsFrom(earlier, later);
}
bool IsChaser(uint8_t piece) {
  const int kind = KindOf(piece);
  return kind == kRook || kind == kHorse || kind == kCannon;
}

// Moves E[first], E[first + 2], ..., E[last] (in order) made by at most two pieces: a move
// counts as a new piece when its source is no earlier move's target in the window.
bool AtMostTwoPieces(const std::vector<HistoryMove>& e, int first, int last) {
  int pieces = 1;
  for (int k = first + 2; k <= last; k += 2) {
    bool known = false;
    for (int j = first; j < k; j += 2) known = known || ToEqualsFrom(e[j], e[k]);
    if (!known && ++pieces > 2) return false;
  }
  return true;
}

}  // namespace

int CBoardCore::IsLongCheck() const {
  const auto& e = m_History;
  const int n = static_cast<int>(e.size());
  if (n <= 1 || KindOf(e[n - 1].piece) == kPawn) return 0;
  auto allCheck = [&](int moves) {
    for (int i = 0; i < moves; ++i) {
      if (!GivesCheckWithoutCapture(e[n - 1 - 2 * i])) return false;
    }
    return true;
  };
  // One piece, seven checks.
  if (n >= 13 && allCheck(7)) {
    bool onePiece = true;
    for (int k = n - 1; k > n - 13; k -= 2) onePiece = onePiece && ToEqualsFrom(e[k - 2], e[k]);
    if (onePiece) return 1;
  }
  // At most two pieces, thirteen checks.
  if (n >= 25 && allCheck(13) && AtMostTwoPieces(e, n - 25, n - 1)) return 1;
  // Any pieces, nineteen checks.
  if (n >= 37 && allCheck(19)) return 1;
  return 0;
}

int CBoardCore::IsLongChase(const BoardSquares& boardAfter) const {
  const auto& e = m_History;
  const int n = static_cast<int>(e.size());
  if (n < 12) return 0;
  // The opponent moved one piece twice in a row.
  if (!ToEqualsFrom(e[n - 4], e[n - 2])) return 0;
  const HistoryMove& c = e[n - 1];
  if (!IsChaser(c.piece)) return 0;
  return CheckKindRule(KindOf(c.piece), boardAfter, m_OwnSide, c.piece, c.toFile, c.toRank,
                       e[n - 2].toFile, e[n - 2].toRank);
}

int CBoardCore::CheckUnchanging() const {
  const auto& e = m_History;
  const int n = static_cast<int>(e.size());
  if (m_ChaseCount >= 4 || n < 16) return 0;
  bool moverChecked = false;
  for (int k = n - 1; k >= n - 13; k -= 2) {
    if (!Undoes(e[k], e[k - 2])) return 0;
    moverChecked = moverChecked || e[k].check != 0;
  }
  for (int k = n - 2; k >= n - 14; k -= 2) {
    if (!Undoes(e[k], e[k - 2]) || e[k].check != 0) return 0;
  }
  return moverChecked ? 2 : 1;
}

// The per-move test of one check one chase over the mover's `moves` earlier moves from
// E[firstMover] backwards: each either gave check or chased the piece the opponent then
// moved. 0 when the pattern is broken, else 1 with the number of chases.
int CBoardCore::PastChaseSuccesses(int firstMover, int moves, int* successes) const {
  const auto& e = m_History;
  const HistoryMove& c = e.back();
  *successes = 0;
  for (int i = 0; i < moves; ++i) {
    const int k = firstMover - 2 * i;
    if (IsPiece(e[k].captured)) return 0;
    if (e[k].check) continue;
    const HistoryMove& reply = e[k + 1];
    const int replyKind = KindOf(reply.piece);
    if (replyKind == kAdvisor || replyKind == kElephant) return 0;
    if (replyKind == kKing) continue;
    // The candidate's rule on the board before the candidate.
    if (!CheckKindRule(KindOf(c.piece), m_Board, m_OwnSide, c.piece, e[k].toFile, e[k].toRank,
                       reply.fromFile, reply.fromRank)) {
      return 0;
    }
    ++*successes;
  }
  return 1;
}

int CBoardCore::IsCheckChase() const {
  const auto& e = m_History;
  const int n = static_cast<int>(e.size());
  if (n < 14) return 0;
  if (!AtMostTwoPieces(e, n - 14, n - 2)) return 0;
  if (!IsChaser(e[n - 1].piece)) return 0;
  int successes = 0;
  if (!PastChaseSuccesses(n - 3, 6, &successes)) return 0;
  return successes >= 3 ? 1 : 0;
}

int CBoardCore::IsCheckChaseLong() const {
  const auto& e = m_History;
  const int n = static_cast<int>(e.size());
  if (n < 26) return 0;
  if (!IsChaser(e[n - 1].piece)) return 0;
  int successes = 0;
  if (!PastChaseSuccesses(n - 3, 12, &successes)) return 0;
  return successes >= 4 ? 1 : 0;
}

void CBoardCore::UpdateChaseCount() {
  const auto& e = m_History;
  const int n = static_cast<int>(e.size());
  if (n <= 1) return;
  const HistoryMove& last = e[n - 1];
  const HistoryMove& reply = e[n - 2];
  if (last.check || IsPiece(last.captured) || IsPiece(reply.captured)) {
    m_ChaseCount = 0;
    return;
  }
  // Does the moved piece now attack the square of the opponent's last moved piece?
  if (CheckKindRule(KindOf(last.piece), m_Board, m_OwnSide, last.piece, last.toFile, last.toRank,
                    reply.toFile, reply.toRank)) {
    ++m_ChaseCount;
  } else {
    m_ChaseCount = 0;
  }
  if (m_ChaseCount >= 4) CheckMoveLimits();
  // The chase goes on only while the opponent keeps moving the same piece.
  if (n >= 4 && !ToEqualsFrom(e[n - 4], e[n - 2])) m_ChaseCount = 0;
}

}  // namespace tolvic
