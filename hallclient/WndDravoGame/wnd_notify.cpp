// The window's reaction to the game module's notifications (and the host's codes): its own
// handling first, then both request handlers, then the host base, whose answer is returned.
#include "engines/vantor/v_sprite.h"
#include "hallclient/Common/Dravo_GameModule/dravo_game_module.h"
#include "hallclient/Common/Dravo_GameModule/game_messages.h"
#include "hallclient/WndDravoGame/wnd_dravo_game.h"
#include "hosts/hall/kerrow25/host_messages.h"
#include "platform/text/gbk.h"

namespace {

namespace hc = hallclient;

constexpr uint32_t kHostTableReset = kerrow25::HOST_CODE_TABLE_RESET;
constexpr uint32_t kHostIdleBoard = kerrow25::HOST_CODE_IDLE_BOARD;
constexpr uint32_t kHostNoMoney = kerrow25::HOST_CODE_NO_MONEY;

// The four codes are not consecutive, so each is compared by itself. The round results form an
// unbroken run of four and can be tested as a range.
bool IsGameOver(uint32_t code) {
  return code == hc::NOTIFY_GAMEOVER_0 || code == hc::NOTIFY_GAMEOVER_1 || code == hc::NOTIFY_GAMEOVER_2 ||
         code == hc::NOTIFY_GAMEOVER_3;
}

bool IsRoundResult(uint32_t code) { return code >= hc::NOTIFY_ROUNDRESULT_0 && code <= hc::NOTIFY_ROUNDRESULT_0 + 3; }

}  // namespace

// Cases that break reach the request handlers and the base at the end. A return inside the switch
// skips them, which happens only for a watcher, at a table reset and at a dravo-pellum game end.
LRESULT CWndDravoGame::OnGameNotify(WPARAM wParam, LPARAM lParam) {
  // WPARAM can be wider than the 32-bit codes, so the switch uses the low 32 bits. The base still
  // gets wParam untouched.
  const uint32_t code = static_cast<uint32_t>(wParam);
  if (!m_pGameModule) return BaseClientMsg(wParam, lParam);
  const bool hall = m_T.build == hc::Build::Hall;
  switch (code) {
    case hc::NOTIFY_SETTIME_EDIT:
      if (hall) OnSetTimeRed();
      break;
    case hc::NOTIFY_SETTIME_ANSWER:
      if (hall) OnSetTimeBlack();
      break;
    case hc::NOTIFY_SETTIME_SETTLED:
      if (hall) OnTimeSettled();
      break;
    case hc::NOTIFY_SETTIME_DISMISSED:
      if (hall) OnTimeDismissed();
      break;
    case kHostTableReset:
      ClearSelection();
      m_bySelBlink = 255;
      m_bCheckShown = false;
      if (IsWatcher()) return 0;  // a watcher's reset goes no further
      OnTableReset();
      break;
    case kHostIdleBoard:
      // The window turns to its own idle logic. OnGameBegin and OnRefresh point it back to the
      // module's rules state.
      m_pCurLogic = &m_IdleLogic;
      if (hall) m_pGameModule->m_Logic.Reset();
      break;
    case kHostNoMoney:
      if (hall) OnNotEnoughMoney();
      break;
    case hc::NOTIFY_GAMEBEGIN:
      OnGameBegin();
      break;
    case hc::NOTIFY_REFRESH:
      OnRefresh();
      break;
    case hc::NOTIFY_CHANGESEAT_ASK:
    case hc::NOTIFY_CHANGESEAT_REFUSED:
    case hc::NOTIFY_CHANGESEAT_AGREED:
      OnSeatSwap(code);
      break;
    case hc::NOTIFY_CAPTURE:
      PlayWndSound("Dravo\\Data\\SOUND\\eat.wav");
      break;
    case hc::NOTIFY_MOVE:
      PlayWndSound("Dravo\\Data\\SOUND\\go.wav");
      break;
    case hc::NOTIFY_RULEWARNING:
      if (hall) ShowRuleWarning(static_cast<uint32_t>(lParam));
      break;
    case hc::NOTIFY_DELAYNAME:
      if (!hall) ShowGameResult(code, lParam);
      break;
    default:
      // In dravo-hall the scores and the end of the game come as separate codes: the first shows
      // the result, the second stops the clocks and offers the record. In dravo-pellum one
      // game-over code does the whole job.
      if (hall && IsRoundResult(code)) {
        ShowRoundResult(code, lParam);
      } else if (IsGameOver(code)) {
        if (!hall) {
          ShowGameResult(code, lParam);
          OfferToSave();
          // The reset comes after the result box and the save offer, so both run while the
          // finished game is still in the rules state.
          m_pGameModule->m_Logic.Reset();
          ClearSelection();
          m_bySelBlink = 255;
          m_bBlinkUp = false;
          m_bCheckShown = false;
          if (IsWatcher()) return 0;
          PlayerButtonsIdle();
        } else {
          // The game is over: the clocks stop until the next game's rules are settled.
          KillTimer(kTimerPlay);
          m_Ticker.Stop();
          OfferToSave();
        }
      }
      break;
  }
  // Both handlers see each code that gets this far and pick out their own. Their results are not
  // used.
  m_pGameModule->m_DrawRequest.OnClientMsg(code, lParam);
  m_pGameModule->m_UndoRequest.OnClientMsg(code, lParam);
  return BaseClientMsg(wParam, lParam);
}

// Runs for players only, since OnGameNotify returns earlier for a watcher. dravo-pellum just
// clears its fading marks and leaves; the rest is dravo-hall's.
void CWndDravoGame::OnTableReset() {
  PlayerButtonsIdle();
  if (m_T.build == hc::Build::Pellum) {
    m_bBlinkUp = false;
    for (int i = 0; i < 3; ++i) {
      m_DeadFade[i] = 0.0f;
      // The alpha sprite is rebuilt at 0 to match the cleared fade value, and only where both
      // sprites of the pair exist.
      if (m_sprDeadAlpha[i] && m_sprDead[i]) m_sprDeadAlpha[i]->_BuildAlpha(m_sprDead[i], 0);
    }
    return;
  }
  m_RecordNotation.Reset();
  m_pCurNotation = &m_pGameModule->m_Notation;
  ClearMoveList();
  m_bStudyMode = 0;
  if (IsMatchRoom()) {
    AddChatLine(GBK_TEXT("【比赛规则提示】"));
    const Sendra2::GameServerInfo* room = m_pGameModule->GetGameServerInfoLP();
    // Without room data the stage is 0, and then only the heading above appears. Stage 1 adds the
    // rules of the preliminary round, stage 2 those of the following one.
    const uint8_t stage = room ? room->record[61] : 0;
    if (stage == 1) {
      AddChatLine(GBK_TEXT(
          "游戏基础分为1000比赛币，玩家在初赛阶段必须玩满50盘且游戏币达到1200才能进入复赛，中途退出或逃跑将被扣100比赛币，比赛结束后请留意官方公告；"));
    } else if (stage == 2) {
      AddChatLine(GBK_TEXT(
          "游戏基础分为1000比赛币，玩家在复赛阶段必须玩满30盘且游戏币达到2500初步具有参加决赛的资格，再按照游戏币从高到低选出16人进入决赛，中途退出或逃跑将被扣100比赛币，比赛结束后请留意官方公告；"));
    }
  }
  // A reset that arrives during a game must not put the pieces back to the start.
  if (!IsPlaying()) m_pGameModule->m_Logic.SetInitialPosition();
}

void CWndDravoGame::OnGameBegin() {
  const bool hall = m_T.build == hc::Build::Hall;
  if (!hall) HostActive();
  // OnRefresh reads this flag when it decides on button 103.
  m_bUndoAllowed = 1;
  if (IsWatcher()) {
    for (int id : {100, 104, 101, 102, 103}) SetButton(id, false);
  } else {
    SetButton(100, false);
    SetButton(104, false);
    SetButton(101, true);
    // Button 102 stays off in dravo-hall's match rooms; OnRefresh applies the same condition and
    // the two must agree.
    SetButton(102, !(hall && IsMatchRoom()));
    SetButton(103, true);
  }
  ClearMoveList();
  m_bySelBlink = 255;
  m_bBlinkUp = false;
  m_bCheckShown = false;
  PlayWndSound("Dravo\\Data\\SOUND\\Begin.wav");
  m_pCurLogic = &m_pGameModule->m_Logic;
  // The new game's moves are the ones the list shows (a loaded record is left behind).
  m_pCurNotation = &m_pGameModule->m_Notation;
  if (hall) m_bStudyMode = 0;
}

void CWndDravoGame::OnRefresh() {
  const bool hall = m_T.build == hc::Build::Hall;
  Dravo_Logic& logic = m_pGameModule->m_Logic;
  // The network thread may be changing the rules state, so the needed values are read together
  // under the lock. It is let go before the buttons, sounds and host calls, which work from these
  // copies.
  auto lock = logic.Lock();
  const bool myTurn = m_pGameModule->IsMyTurn();
  const uint32_t moves = logic.m_MoveList.GetCount();
  // dravo-hall reads a stored flag, dravo-pellum works the check out from the position.
  const bool check = hall ? logic.m_CheckFlag != 0 : logic.IsInCheck();
  lock.unlock();
  if (!hall) SetButton(107, true);
  if (myTurn) {
    if (!hall) HostActive();
    if (IsWatcher()) {
      if (hall) SetButton(107, true);
    } else {
      SetButton(101, true);
      SetButton(102, !(hall && IsMatchRoom()));
      // Button 103 needs at least two moves on the list. A cleared m_bUndoAllowed holds it back
      // for one refresh only: with 6 moves and the flag at 0 the button goes off and the flag
      // returns to 1, so the next refresh on the own turn enables it.
      if (moves >= 2 && m_bUndoAllowed) {
        SetButton(103, true);
      } else {
        SetButton(103, false);
        m_bUndoAllowed = 1;
      }
    }
  } else {
    // On the opponent's turn these three go off for players and watchers alike.
    for (int id : {103, 101, 102}) SetButton(id, false);
  }
  if (hall) {
    if (check) PlayWndSound("Dravo\\Data\\SOUND\\jiang.wav");
  } else if (check) {
    PlayWndSound("Dravo\\Data\\SOUND\\dead.wav");
    // dravo-pellum also keeps the check on display, and a later refresh without check clears it.
    // dravo-hall only plays the sound.
    m_bCheckShown = true;
    m_nFadeCountdown = 10;
  } else {
    m_bCheckShown = false;
  }
  m_pCurLogic = &m_pGameModule->m_Logic;
  FillMoveList();
}

void CWndDravoGame::OnSeatSwap(uint32_t code) {
  const auto& boxes = m_T.boxes;
  if (code == hc::NOTIFY_CHANGESEAT_ASK) {
    if (ShowBox(boxes.seatSwapAsk, platform::text::Utf8ToGbk(boxes.seatSwapAsk.text))) {
      m_pGameModule->SendEmptyMsg(hc::DRAVO_MSG_C_AGR_CHANGESEAT);
      // The local flag is switched only after the player agrees. A refusal sends its own message
      // and leaves the flag as it was.
      m_pGameModule->ToggleFirstFlag();
    } else {
      m_pGameModule->SendEmptyMsg(hc::DRAVO_MSG_C_NOT_CHANGESEAT);
    }
    return;
  }
  // Only the refused and agreed codes get here. Their box just informs, so its answer is ignored.
  const auto& spec = code == hc::NOTIFY_CHANGESEAT_REFUSED ? boxes.seatSwapRefused : boxes.seatSwapAgreed;
  ShowBox(spec, platform::text::Utf8ToGbk(spec.text));
}

// Kinds 1, 3 and 5 are perpetual check, perpetual chase and being in check; other values keep the
// general text about an illegal move. The kind goes back with the answer: declining a warning of
// kind 3 sends (0, 3).
void CWndDravoGame::ShowRuleWarning(uint32_t kind) {
  const char* text = "这步不合法，根据《象棋规则》，确定后将被判负!";
  if (kind == 1) text = "这一步是《象棋规则》里的长将，确定后将被判负!";
  if (kind == 3) text = "这一步是《象棋规则》里的长捉，确定后将被判负!";
  if (kind == 5) text = "这一步被将，确定后将被判负!";
  const bool insist = ShowBox(m_T.boxes.ruleWarning, platform::text::Utf8ToGbk(text));
  m_pGameModule->SendRuleWarningReply(insist ? 1 : 0, kind);
}

void CWndDravoGame::OfferToSave() {
  if (ShowBox(m_T.boxes.saveRecord, platform::text::Utf8ToGbk(m_T.boxes.saveRecord.text))) SaveRecordDlg();
}

void CWndDravoGame::OnNotEnoughMoney() {
  EndHostDialog();
  std::string text = GBK_TEXT("您的%s不够,请退出游戏");
  // The search runs over GBK bytes. It can't hit half a character, because the byte of "%" is
  // below the range of GBK second bytes, and the literal above holds the placeholder, so find
  // succeeds.
  text.replace(text.find("%s"), 2, m_pGameModule->GetMoneyName());
  ShowBox(m_T.boxes.noMoney, text);
  if (m_pGameModule->IsMoneyGame()) PostToFirstHostWindow(0x4CF, 128);
  // The answer is not needed here, as nothing follows that depends on having left.
  LeaveTable();
}
