// Moves that do not come from a click: arriving moves, take-backs, the replay steps of the
// playback panel, the end of a game and a game that cannot go on.
#include "platform/text/gbk.h"
#include "platform/ui/wnd.h"
#include "platform/win/message_box.h"
#include "tolvic/board/board_wnd.h"

namespace tolvic {

namespace {

// A check outranks a capture: a capture that gives check sounds as a check.
const char* StepSound(const HistoryMove& move) {
  if (move.check == 1) return "check.wav";
  return IsPiece(move.captured) ? "eat.wav" : "move.wav";
}

}  // namespace

int CBoardWnd::ApplyRemoteMove(uint8_t piece, int fromFile, int fromRank, int toFile, int toRank,
                               int replay) {
  // The core checks, applies and reports; the window shows it through ShowArrivingMove.
  return m_Core.ApplyRemoteMove(piece, fromFile, fromRank, toFile, toRank, replay);
}

void CBoardWnd::ShowCountersAfterTakeBack() {
  // The same counters the moves show: plies since the last capture, a run of checks, the
  // chase count (which wins).
  const auto& e = m_Core.m_History;
  const int n = static_cast<int>(e.size());
  int quiet = 0;
  // Counts back from the newest ply and stops at a capture. With five entries and the last capture
  // at index 1, it passes 4, 3 and 2 and gives 3.
  for (int k = n - 1; k >= 0 && !IsPiece(e[static_cast<size_t>(k)].captured); --k) ++quiet;
  int value = quiet, kind = 0;
  if (n > 10) {
    int run = 0;
    // Steps by two, so only plies of the side that moved last count. A ply without check or with a
    // capture ends the run, and it takes at least four to replace the quiet count.
    for (int k = n - 1; k >= 0 && e[static_cast<size_t>(k)].check != 0 &&
                        !IsPiece(e[static_cast<size_t>(k)].captured);
         k -= 2) {
      ++run;
    }
    if (run > 3) value = run, kind = 1;
  }
  // Tested last, so it overrides both other values.
  if (m_Core.m_ChaseCount > 3) value = m_Core.m_ChaseCount, kind = 2;
  if (m_Owner != nullptr) m_Owner->ShowCounters(n, value, kind);
}

int CBoardWnd::TakeBack() {
  auto& history = m_Core.m_History;
  if (history.empty()) return 0;
  // A copy, because pop_back below destroys the entry.
  const HistoryMove entry = history.back();
  if (!IsPiece(entry.piece) || !OnBoard(entry.fromFile, entry.fromRank) ||
      !OnBoard(entry.toFile, entry.toRank)) {
    return 0;
  }
  history.pop_back();
  if (m_Owner != nullptr) m_Owner->OnBoardNotify(2, nullptr);
  StopBlink();
  if (m_hWnd != nullptr) {
    CClientDC dc(this);
    // The blink may have left the selected square empty on screen; it is drawn again before the
    // selection is forgotten.
    if (m_HasSelection) RedrawSquare(dc, m_SelFile, m_SelRank);
    // Must run before ClearLastMove, since it needs the coordinates of the marked squares.
    ClearLastMoveMarks(dc);
  }
  ClearLastMove();
  m_HasSelection = 0;
  m_SelPiece = kEmpty;
  // File 9 and rank 10 lie just past the board (0 to 8, 0 to 9), so OnBoard rejects them.
  m_SelFile = 9, m_SelRank = 10;

  m_Core.m_Board[SquareIndex(entry.fromFile, entry.fromRank)] = entry.piece;
  // The captured byte goes back as it was stored, which restores the board exactly.
  m_Core.m_Board[SquareIndex(entry.toFile, entry.toRank)] = entry.captured;
  if (m_hWnd != nullptr) {
    CClientDC dc(this);
    RedrawSquare(dc, entry.fromFile, entry.fromRank);
    RedrawSquare(dc, entry.toFile, entry.toRank);
  }
  m_Core.ToggleSide();
  if (m_Owner != nullptr) {
    m_Owner->OnTurnChanged(1, m_Core.m_SideToMove != m_Core.m_OwnSide, m_Core.m_SideToMove);
  }
  ShowCountersAfterTakeBack();
  return 1;
}

// m_ReplayIndex is the last ply shown, -1 before the first. With three entries index 2 is the end,
// and the call returns 0.
int CBoardWnd::ReplayForward() {
  auto& history = m_Core.m_History;
  if (m_ReplayIndex >= static_cast<int>(history.size()) - 1) return 0;
  ++m_ReplayIndex;
  const HistoryMove entry = history[static_cast<size_t>(m_ReplayIndex)];
  if (!OnBoard(entry.fromFile, entry.fromRank) || !OnBoard(entry.toFile, entry.toRank)) {
    // A bad entry leaves the index where it was, in step with the board.
    --m_ReplayIndex;
    return 0;
  }
  CClientDC dc(this);
  if (m_HasSelection) {
    StopBlink();
    EndSelection(dc);
  }
  if (m_Owner != nullptr) m_Owner->OnBoardNotify(3, &m_ReplayIndex);
  m_Core.MovePiece(entry.fromFile, entry.fromRank, entry.toFile, entry.toRank);
  if (m_ReplayIndex > 0) {
    const HistoryMove& previous = history[static_cast<size_t>(m_ReplayIndex - 1)];
    // Redrawn after the core has moved the piece, so the squares show the new position; this also
    // wipes the previous brackets. The entry's own squares follow, as the two moves may share one.
    RedrawSquare(dc, previous.toFile, previous.toRank);
    RedrawSquare(dc, previous.fromFile, previous.fromRank);
  }
  EraseSquare(dc, entry.fromFile, entry.fromRank);
  DrawPiece(dc, entry.piece, entry.toFile, entry.toRank);
  DrawMarks(dc, entry.fromFile, entry.fromRank, entry.toFile, entry.toRank);
  PlayIfEnabled(StepSound(entry));
  m_Core.ToggleSide();
  return 1;
}

int CBoardWnd::ReplayBack() {
  auto& history = m_Core.m_History;
  if (m_ReplayIndex < 0 || m_ReplayIndex >= static_cast<int>(history.size())) return 0;
  const HistoryMove entry = history[static_cast<size_t>(m_ReplayIndex)];
  // Stricter than ReplayForward: the stored piece is written back to the board, so it must be a
  // real one.
  if (!IsPiece(entry.piece) || !OnBoard(entry.fromFile, entry.fromRank) ||
      !OnBoard(entry.toFile, entry.toRank)) {
    return 0;
  }
  CClientDC dc(this);
  if (m_HasSelection) {
    StopBlink();
    EndSelection(dc);
  }
  --m_ReplayIndex;
  if (m_Owner != nullptr) m_Owner->OnBoardNotify(3, &m_ReplayIndex);
  StopBlink();
  m_Core.m_Board[SquareIndex(entry.fromFile, entry.fromRank)] = entry.piece;
  m_Core.m_Board[SquareIndex(entry.toFile, entry.toRank)] = entry.captured;
  RedrawSquare(dc, entry.fromFile, entry.fromRank);
  RedrawSquare(dc, entry.toFile, entry.toRank);
  if (m_ReplayIndex >= 0) {
    const HistoryMove& shown = history[static_cast<size_t>(m_ReplayIndex)];
    // The brackets move back to the ply that is now the last one shown; at -1 there is none. They
    // are drawn after the restored squares so as not to be erased.
    DrawMarks(dc, shown.fromFile, shown.fromRank, shown.toFile, shown.toRank);
  }
  m_Core.ToggleSide();
  return 1;
}

// Draws only the brackets of the current replay ply and changes no state.
void CBoardWnd::ShowReplayMarks() {
  const auto& history = m_Core.m_History;
  if (m_hWnd == nullptr || m_ReplayIndex < 0 || m_ReplayIndex >= static_cast<int>(history.size()))
    return;
  const HistoryMove& shown = history[static_cast<size_t>(m_ReplayIndex)];
  CClientDC dc(this);
  DrawMarks(dc, shown.fromFile, shown.fromRank, shown.toFile, shown.toRank);
}

void CBoardWnd::FinishGame(const char* recordName) { PromptSaveRecord(recordName); }

void CBoardWnd::StopOnDataError(const char* text, int len) {
  if (text == nullptr || len < 0) len = 0;
  // Kept in a local because it is tested again after NewGame.
  const int mode = m_Core.m_PlayMode;
  if (mode == kModePlaying && m_Owner != nullptr) {
    m_Owner->SendLinkCmd(26, text, len);
    const uint8_t stop = 10;
    m_Owner->SendLinkCmd(18, &stop, 1);
  } else if (mode == kModeWatching && m_Owner != nullptr) {
    m_Owner->SendLinkCmd(26, text, len);
  }
  if (mode == kModePlaying || mode == kModeWatching || mode == kModeGameOver) {
    // The board is emptied before the box opens, since MessageBoxA does not return until the
    // player answers.
    NewGame();
    ::MessageBoxA(m_hWnd, GBK_TEXT("数据出错，棋局不能继续。").c_str(), nullptr, MB_OK);
    if (mode == kModeWatching) {
      // Only a watcher's main window is asked to close; a player keeps it.
      if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_CLOSE);
    }
  }
  PromptSaveRecord("");
}

}  // namespace tolvic
