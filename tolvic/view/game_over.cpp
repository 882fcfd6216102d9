// IGameClient::GameOver: the clock stops, the board takes no more moves, the result dialog
// shows the reason with its notes and the scores, and the board offers to save the record.
#include <cstdio>

#include "platform/diag/diag.h"
#include "platform/text/gbk.h"
#include "tolvic/dialogs/result_dlg.h"
#include "tolvic/view/game_view.h"

namespace tolvic {

namespace {

// The notes on the game's length and the players' levels appended to the reason.
std::string ResultNotes(size_t plies, const GameResult& result, bool selfOnSeat0, bool selfOnSeat1,
                        const std::string& name0, const std::string& name1) {
  std::string notes;
  if (plies < 10) {
    notes += GBK_TEXT("\n总步数少于10，不记分");
  } else if (plies < 20) {
    notes += GBK_TEXT("\n总步数少于20，不计正分");
  }
  if (result.seats[0].levelFlag == 1 && result.seats[1].levelFlag == 1) {
    auto levelNote = [&](bool self, const std::string& name) -> std::string {
      if (self) return GBK_TEXT("\n双方等级差2级或以上，你 得1分");
      char text[128];
      std::snprintf(text, sizeof text, GBK_TEXT("\n双方等级差2级或以上，%s 得1分").c_str(),
                    name.c_str());
      return std::string(text);
    };
    if (result.seats[0].score == 1) {
      notes += levelNote(selfOnSeat0, name0);
    } else if (result.seats[1].score == 1) {
      notes += levelNote(selfOnSeat1, name1);
    }
  }
  return notes;
}

// "\n其中税收%d!" when the table takes its tax; a divisor of 0 takes none.
std::string TaxNote(const TableSettings& table, const GameResult& result) {
  if (table.taxBase < table.taxThreshold || table.taxDivisor == 0) return {};
  if (result.seats[0].score <= 0 && result.seats[1].score <= 0) return {};
  char text[64];
  std::snprintf(text, sizeof text, GBK_TEXT("\n其中税收%d!").c_str(),
                static_cast<int>(table.taxBase / table.taxDivisor));
  return text;
}

}  // namespace

HRESULT CGameView::GameOver(const void* data, int size) {
  GameResult result{};
  if (!data || size < 0 ||
      !ReadGameResult(Bytes(static_cast<const uint8_t*>(data), static_cast<size_t>(size)),
                      result)) {
    DRAVO_WARN("tolvic", "game over refused: a result of %d bytes", size);
    return E_FAIL;
  }
  StopClock();
  // The game is over whether or not both players are still there to be named.
  m_Board.Core().m_PlayMode = kModeGameOver;
  if (!SeatPlayer(0) || !SeatPlayer(1)) {
    DRAVO_WARN("tolvic", "game over without both players: no result shown");
    return E_FAIL;
  }
  const std::string name0 = SeatName(0), name1 = SeatName(1);
  const bool selfPlays = Self() && Self()->IsPlayer();
  const int ownSeat = OwnSeat();
  SetResultText(m_State.resultText + ResultNotes(m_Board.Core().m_History.size(), result,
                                                 selfPlays && ownSeat == 0,
                                                 selfPlays && ownSeat == 1, name0, name1));

  CResultDlg dialog(this);
  dialog.SetPosition(m_Layout.dialogAnchor + 12,
                     (m_Layout.opponentPanel.y + m_Layout.ownPanel.y - 53) / 2);
  dialog.SetResultText(m_State.resultText);
  dialog.SetNames(name0, name1);
  dialog.SetScores(result.seats[0].score, result.seats[1].score);
  dialog.SetNote(TaxNote(m_State.table, result));
  dialog.DoModal();

  m_Board.FinishGame(RecordName().c_str());
  return S_OK;
}

}  // namespace tolvic
