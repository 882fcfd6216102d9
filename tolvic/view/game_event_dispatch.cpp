// IGameClient::OnGameEvent: one reader per event type, reading exactly the bytes of its row
// (little-endian, field by field). A payload shorter than its row, or of the wrong size where
// the row fixes one, is refused with a log line and changes nothing; the game goes on.
#include "hosts/tolvic/seam/game_ids.h"
#include "platform/diag/diag.h"
#include "platform/text/gbk.h"
#include "tolvic/view/game_view.h"

namespace tolvic {
namespace {

// How many bytes a row reads: at least `min`, and exactly `min` when `exact`.
struct Row {
  int type;
  size_t min;
  bool exact;
};

// A new event needs a row here and a case in OnGameEvent: without the row it is ignored, without
// the case it is checked and then dropped. Keep min in step with the highest byte the case reads.
constexpr Row kRows[] = {
    {kEventRemoteMove, 9, false},
    {kEventDrawOffered, 1, false},
    {kEventDrawAnswer, 2, false},
    {kEventResigned, 1, false},
    {kEventPerpetualCheckLoss, 1, false},
    {kEventRepetitionDraw, 0, false},
    {kEventTimeoutLoss, 1, false},
    {kEventDataError, 2, false},
    {kEventRuleProposal, 24, true},
    {kEventRulesRefused, 0, false},
    {kEventRulesSet, 24, false},
    {kEventTimeLimits, 16, true},
    {kEventExitRule, 4, true},
    {kEventUndoRequested, 1, false},
    {kEventUndoAnswer, 2, false},
    {kEventTimeoutCheck, 0, false},
    {kEventMoveLimitDraw, 1, false},
    {kEventMate, 1, false},
    {kEventRulesOpen, 0, false},
    {kEventLimitReached, 4, false},
    {kEventRulesLocked, 0, false},
    {kEventTableSettings, 28, false},
};

const Row* FindRow(int type) {
  for (const Row& row : kRows) {
    if (row.type == type) return &row;
  }
  return nullptr;
}

}  // namespace

HRESULT CGameView::OnGameEvent(int type, const void* data, int length) {
  const Row* row = FindRow(type);
  if (!row) return S_OK;  // not an event of this client (8, 9, 15, 21, 22, ...)
  // Null data or a length of zero or less counts as an empty payload. That still passes the rows
  // with a min of 0, such as kEventRulesOpen, and fails the others.
  const size_t size = length > 0 && data ? static_cast<size_t>(length) : 0;
  if (size < row->min || (row->exact && size != row->min)) {
    DRAVO_WARN("tolvic", "game event %d refused: %d bytes", type, length);
    // The caller gets S_OK for a refused event too, so the log line is the only trace of it.
    return S_OK;
  }
  const Bytes bytes(static_cast<const uint8_t*>(data), size);
  switch (type) {
    case kEventRemoteMove: {
      RemoteMove move{};
      ReadRemoteMove(bytes, move);
      // The used time sits behind the five bytes of the move, in bytes 5 to 8, which is why the
      // row asks for 9.
      OnRemoteMove(move, ReadU32(bytes, 5));
      break;
    }
    case kEventDrawOffered:
      OnDrawOffered();
      break;
    case kEventDrawAnswer:
      OnDrawAnswer(bytes[0], bytes[1]);
      break;
    case kEventResigned:
      // Result events only store the reason. GameOver later appends its notes to that text and
      // shows it, so the reason has to arrive before GameOver; otherwise the dialog shows the text
      // OnGameStarted set.
      OnResultWithName(GBK_TEXT("%s投子认负了！").c_str(), bytes[0]);
      break;
    case kEventPerpetualCheckLoss:
      OnResultWithName(GBK_TEXT("%s长将违例，被判负了！").c_str(), bytes[0]);
      break;
    case kEventRepetitionDraw:
      SetResultText(GBK_TEXT("由于双方都不愿意变着,所以被判和棋"));
      break;
    case kEventTimeoutLoss:
      OnResultWithName(GBK_TEXT("%s超时，被判负了！").c_str(), bytes[0]);
      break;
    case kEventDataError:
      // The seat is the second byte here, unlike in the other result events.
      OnResultWithName(GBK_TEXT("%s数据出错了，棋局结束！").c_str(), bytes[1]);
      break;
    // Both events carry the same 24 bytes. A proposal is answered to the site and a refusal closes
    // the main window, while set rules are taken or left without a reply.
    case kEventRuleProposal:
    case kEventRulesSet: {
      RuleProposal proposal{};
      ReadRuleProposal(bytes, proposal);
      if (type == kEventRuleProposal) {
        OnRuleProposal(proposal);
      } else {
        OnRulesSet(proposal);
      }
      break;
    }
    case kEventRulesRefused:
      OnRulesRefused();
      break;
    case kEventTimeLimits: {
      TimeLimits limits{};
      ReadTimeLimits(bytes, limits);
      OnTimeLimits(limits);
      break;
    }
    case kEventExitRule:
      // QueryExit reads this flag: nonzero lets the player leave without a question, unless ten
      // plies are played and the rules are not locked.
      m_State.freeEarlyExit = static_cast<int>(ReadU32(bytes, 0));
      break;
    case kEventUndoRequested:
      OnUndoRequested();
      break;
    case kEventUndoAnswer:
      OnUndoAnswer(bytes[0]);
      break;
    case kEventTimeoutCheck:
      OnTimeoutCheck();
      break;
    case kEventMoveLimitDraw:
      OnMoveLimitDraw(bytes[0]);
      break;
    case kEventMate:
      OnMate(bytes[0]);
      break;
    case kEventRulesOpen:
      OnRulesOpen();
      break;
    case kEventLimitReached:
      OnLimitReached(ReadU32(bytes, 0));
      break;
    case kEventRulesLocked:
      OnRulesLocked();
      break;
    case kEventTableSettings: {
      TableSettings settings{};
      ReadTableSettings(bytes, settings);
      OnTableSettings(settings);
      break;
    }
    default:
      break;
  }
  return S_OK;
}

}  // namespace tolvic
