/*
 * Turns table messages from the server into changes of the rules state, the notation list and
 * window notifications, and encodes what the player sends. HandleMessage sorts by main type,
 * checks both sizes against the flavour's table and calls Dispatch; an id the table lacks goes to
 * the draw and undo handlers. A handler parses the message first, changes m_Logic and m_Notation
 * together under the logic lock, then notifies with the lock released. At a game's start the order
 * matters: times are stored, Reset() runs, and only then are values for the side to move written.
 */
#include "hallclient/Common/Dravo_GameModule/dravo_game_module.h"

#include <cstring>

#include "hosts/hall/kerrow25/v_net_msg_head.h"
#include "hosts/hall/kerrow25/v_ret.h"

using namespace hallclient;

namespace {
// The caller closes these texts. A size error ends as "size(NAME)!", a bad value as "data(NAME:
// reason)!", so both tell which message was refused.
constexpr const char* kSizeText = "Dravo_GameModule::HandleMessage() Invalid data size(";
constexpr const char* kValueText = "Dravo_GameModule::HandleMessage() Invalid data(";
constexpr const char* kUndefinedText = "Zava_DazuRovuvo::HandleMessage() undefine msg ID!";
}  // namespace

// The flavour is kept by pointer and must outlive the module. m_InfoSide starts as red's side
// value, so a hall replay that had no game info before it leaves red to move.
Dravo_GameModule::Dravo_GameModule(const Flavour& flavour, HWND notifyWnd, UINT notifyMsg,
                                   VNet2::TCPClient_Socks5* socket,
                                   Sendra2::GSC_UserDataManage* users,
                                   Sendra2::GameServerInfo* serverInfo)
    : GSC_GameModule(notifyWnd, notifyMsg, socket, users, serverInfo),
      m_Logic(flavour),
      m_InfoSide(flavour.redToMove),
      m_pFlavour(&flavour),
      m_Notifier(DefaultNotifier(flavour.notify)) {
  struct {
    DrawRequestMsg_Client* handler;
    uint8_t sub;
    uint32_t code;
  } handlers[] = {{&m_DrawRequest, DRAVO_MSG_DRAW_REQUEST, NOTIFY_DRAW_REQUEST},
                  {&m_UndoRequest, DRAVO_MSG_UNDO_REQUEST, NOTIFY_UNDO_REQUEST}};
  // Both handlers get pointers back to this module, which therefore has to stay at one address for
  // as long as they are in use.
  for (auto& h : handlers) {
    h.handler->m_MainType = flavour.mainType;
    h.handler->m_SubId = h.sub;
    h.handler->m_WindowCode = h.code;
    h.handler->m_pOwner = this;
    h.handler->m_Flag = 0;
    h.handler->m_pModule = this;
  }
}

Dravo_GameModule::~Dravo_GameModule() = default;

// --- Dispatch -------------------------------------------------------------------------------

HRESULT Dravo_GameModule::HandleMessage(const uint8_t* data, uint32_t length, void* peer,
                                        uintptr_t context, uintptr_t extra) {
  // Another main type is not a game message; the host's base class decides what to do with it and
  // its result is returned unchanged.
  if (!VNetMsgHead::HasMainType(data, length, m_pFlavour->mainType)) {
    return GSC_GameModule::HandleMessage(data, length, peer, context, extra);
  }
  VNetMsgHead head;
  // Three bytes are enough to show the main type but not the sub id, which is the fourth byte.
  // Such a fragment is refused with "?" in place of a name.
  if (!VNetMsgHead::Read(data, length, head)) {
    return Refuse(context, E_FAIL_CODE, std::string(kSizeText) + "?)!");
  }
  if (const ServerMessageInfo* info = m_pFlavour->FindServerMessage(head.subId)) {
    // The size in the header and the bytes delivered must both be the message's size.
    if (head.size != info->size || length != info->size) {
      return Refuse(context, E_FAIL_CODE, std::string(kSizeText) + info->name + ")!");
    }
    // Past this point the length equals the table's size for this id, which is why handlers can
    // read fixed offsets without testing the length again.
    return Dispatch(*info, data, length, context);
  }
  return DispatchRequest(data, length, peer, context, extra);
}

// Offers the message to the draw handler, then to the undo handler; 0 means a handler took it. If
// neither does, the caller gets kNotRequestMessage, reported through the host's error call in
// dravo-hall and through VRet otherwise.
HRESULT Dravo_GameModule::DispatchRequest(const uint8_t* data, uint32_t length, void* peer,
                                          uintptr_t context, uintptr_t extra) {
  if (m_DrawRequest.HandleMessage(data, length, peer, context, extra) == 0) return 0;
  const HRESULT undo = m_UndoRequest.HandleMessage(data, length, peer, context, extra);
  if (!m_pFlavour->IsHall()) {
    return undo == 0 ? 0 : VRet(Sendra2::kNotRequestMessage, "%s", kUndefinedText);
  }
  // Only "not mine" counts as an error here. Any other result of the undo handler goes on to the
  // pending flag and the refresh, and the method returns 0.
  if (undo == Sendra2::kNotRequestMessage) {
    return Error(context, Sendra2::kNotRequestMessage, kUndefinedText);
  }
  {
    // The answer to our own undo request ends the exchange; the opponent's request leaves
    // our state alone (it must not lock our board while we answer it).
    auto lock = m_Logic.Lock();
    // data[3] is the sub id, so the length is tested before it is read.
    if (length >= 4 && data[3] != DRAVO_MSG_UNDO_REQUEST) m_Logic.m_UndoPending = 0;
  }
  Notify(NOTIFY_REFRESH);
  return 0;
}

// Picks the handler by sub id. A handler that returns false has put its reason in why, and that
// reason goes into the refusal text. Cases without a handler cannot fail.
HRESULT Dravo_GameModule::Dispatch(const ServerMessageInfo& info, const uint8_t* data,
                                   uint32_t length, uintptr_t context) {
  const MessageReader r(data, length);
  std::string why;
  bool ok = true;
  switch (info.sub) {
    case DRAVO_MSG_GAMEBEGIN:
      ok = OnGameBegin(r, why);
      break;
    case DRAVO_MSG_USER_PLAYCHESS:
      ok = OnPlayChess(r, why);
      break;
    case DRAVO_MSG_GAMEEND:
      ok = OnGameEnd(r, why);
      break;
    case DRAVO_MSG_USER_CHANGESEAT:
      Notify(NOTIFY_CHANGESEAT_ASK);
      break;
    case DRAVO_MSG_USER_NOT_CHANGESEAT:
      Notify(NOTIFY_CHANGESEAT_REFUSED);
      break;
    case DRAVO_MSG_USER_AGR_CHANGESEAT:
      Notify(NOTIFY_CHANGESEAT_AGREED);
      ToggleFirstFlag();
      break;
    case Dravo_S_HQ:
      ok = OnUndo(r, why);
      break;
    case DRAVO_MSG_GAMEINFO:
      ok = OnGameInfo(r, why);
      break;
    case DRAVO_MSG_GAMEDATA:
      ok = OnGameData(r, why);
      break;
    case DRAVO_MSG_DELAYNAME:
      ok = OnDelayName(r, why);
      break;
    // The two ids carry the same fields; OnSetTime tells them apart by the id to choose the
    // negotiation state and the notification.
    case DRAVO_MSG_S_SETTIME_RED:
    case DRAVO_MSG_C_SETTIME_BLACK:
      ok = OnSetTime(info.sub, r, why);
      break;
    case DRAVO_MSG_S_SETTIMEDISMISS:
      Notify(NOTIFY_SETTIME_DISMISSED);
      GameEnd();
      break;
    case DRAVO_MSG_S_GAMEBEGINREAL:
      ok = OnGameBeginReal(r, why);
      break;
    case DRAVO_MSG_GAMEEND20:
      ok = OnGameEnd20(r, why);
      break;
    case Dravo_S_LongTimeDoIt:
      ok = OnLongTimeDoIt(r, why);
      break;
    // An id that the flavour's table lists but no case handles is accepted without effect, since
    // ok is still true.
    default:
      break;
  }
  if (ok) return 0;
  return Refuse(context, E_FAIL_CODE, std::string(kValueText) + info.name + ": " + why + ")!");
}

// Passes the text as an argument of "%s", never as the format itself, so a percent sign in it is
// printed as it stands. The context reaches the host only on the HostError channel.
HRESULT Dravo_GameModule::Refuse(uintptr_t context, HRESULT code, const std::string& text) {
  if (m_pFlavour->errors == ErrorChannel::HostError) return Error(context, code, text);
  return VRet(code, "%s", text.c_str());
}

// Does nothing once the window handle is null or no notifier is set; state changes made before the
// call stay in place.
void Dravo_GameModule::Notify(uint32_t code, LPARAM lParam) {
  HWND window = GetNotifyWnd();
  if (window == nullptr || !m_Notifier) return;
  m_Notifier(window, GetNotifyMsg(), code, lParam);
}

void Dravo_GameModule::NotifyWindow(uint32_t code, LPARAM lParam) { Notify(code, lParam); }

void Dravo_GameModule::Send(const std::vector<uint8_t>& bytes) {
  SendMsg(nullptr, bytes.data(), static_cast<uint32_t>(bytes.size()));
}

// Removes the notation entry only if a move was really undone, so the two lists keep the same
// length. Some callers already hold the lock, so it has to be one that its own thread can take
// again.
bool Dravo_GameModule::TakeBack(bool keepSide) {
  auto lock = m_Logic.Lock();
  if (!m_Logic.UndoMove(keepSide)) return false;
  m_Notation.RemoveLast();
  return true;
}

// --- Handlers -------------------------------------------------------------------------------

bool Dravo_GameModule::OnGameBegin(const MessageReader& r, std::string& why) {
  GameBeginMsg m;
  if (!ReadGameBegin(*m_pFlavour, r, m, why)) return false;
  {
    auto lock = m_Logic.Lock();
    m_Logic.m_StepTime = m.stepTime;
    m_Logic.m_GameTime = m.gameTime;
    if (m_pFlavour->IsHall()) {
      m_Logic.m_ReadTime = m.readTime;
      m_Logic.m_CheckFlag = 0;
      m_BlackFlag = m.seat != GetMySeat() ? 1 : 0;  // the seat that plays red
    } else {
      m_BeginExtra = m.extra;
      m_BlackFlag = m.seat == GetMySeat() ? 1 : 0;  // the seat that plays black
    }
  }
  // Runs outside the lock because it calls into the host. It also switches IsPlaying() on, which
  // IsMyTurn() needs.
  GameBegin();
  {
    auto lock = m_Logic.Lock();
    // Reset() has to come after the new times are stored, because it fills the clocks from them.
    m_Logic.Reset();
    if (m_pFlavour->IsHall()) m_Logic.m_NegoState = 0;
    m_Notation.Reset();
  }
  if (m_pFlavour->beginNotifies) {
    Notify(NOTIFY_GAMEBEGIN);
    Notify(NOTIFY_REFRESH);
  }
  return true;
}

bool Dravo_GameModule::OnPlayChess(const MessageReader& r, std::string& why) {
  PlayChessMsg m;
  if (!ReadPlayChess(*m_pFlavour, r, m, why)) return false;
  bool capture = false, check = false;
  {
    auto lock = m_Logic.Lock();
    // The notation is built from the position before the move. After MakeMove the piece would no
    // longer stand on its from square.
    m_Notation.AddMove(m_Logic, m.fromX, m.fromY, m.toX, m.toY);
    const int mover = m_Logic.GetPieceType(m.fromX, m.fromY);
    const int target = m_Logic.GetPieceType(m.toX, m.toY);
    // Here a capture needs pieces of opposite sign: mover 3 and target -15 count, while an empty
    // from square or two pieces of one colour do not. The other flavour counts any occupied
    // target.
    if (m_pFlavour->captureNeedsOpponent) {
      capture = mover != 0 && target != 0 && (mover > 0) != (target > 0);
    } else {
      capture = target != 0;
    }
    if (m_pFlavour->IsHall()) m_Logic.m_UndoPending = 0;
    m_Logic.MakeMove(m.fromX, m.fromY, m.toX, m.toY);
    if (m_pFlavour->checkFromServer) {
      m_Logic.m_UsedTime[0] = m_Logic.m_UsedAtMove[0] = m.redUsed;
      m_Logic.m_UsedTime[1] = m_Logic.m_UsedAtMove[1] = m.blackUsed;
      m_Logic.m_CheckFlag = m.checkFlag;
      // MakeMove has already passed the turn, so s is the side that now has to move and o the one
      // that just moved.
      const int s = m_Logic.m_Side, o = 1 - s;
      // Exactly the game time still gets a normal step. With 600 seconds of game time, 600 used
      // gives the step time and 601 gives read-seconds.
      if (m_Logic.m_UsedTime[s] > m_Logic.m_GameTime) {
        m_Logic.m_StepLeft[s] = 0;
        m_Logic.m_ReadLeft[s] = m_Logic.m_ReadTime;
      } else {
        m_Logic.m_ReadLeft[s] = 0;
        m_Logic.m_StepLeft[s] = m_Logic.m_StepTime;
      }
      m_Logic.m_StepLeft[o] = m_Logic.m_ReadLeft[o] = 0;
      check = m_Logic.m_CheckFlag != 0;
    } else {
      check = m_Logic.IsInCheck();
    }
  }
  // A check sends no move or capture code, even when the move also takes a piece; the window then
  // gets the refresh alone.
  if (!check) Notify(capture ? NOTIFY_CAPTURE : NOTIFY_MOVE);
  Notify(NOTIFY_REFRESH);
  return true;
}

bool Dravo_GameModule::OnGameEnd(const MessageReader& r, std::string& why) {
  GameEndMsg m;
  if (!ReadGameEnd(r, m, why)) return false;
  if (!m_pFlavour->IsHall()) {
    auto lock = m_Logic.Lock();
    m_EndValue[0] = m.value[0];
    m_EndValue[1] = m.value[1];
  }
  // A kind without a code gives 0: no notification, but the game still ends. A known result is
  // sent while IsPlaying() is still true.
  if (const uint32_t code = GameOverCode(m.endKind)) Notify(code, m.param);
  GameEnd();
  return true;
}

bool Dravo_GameModule::OnUndo(const MessageReader& r, std::string&) {
  {
    auto lock = m_Logic.Lock();
    if (m_pFlavour->IsHall()) m_Logic.m_CheckFlag = r.U8(4);
    // Two half-moves go back (the side to move ends where it was).
    TakeBack(false);
    // With a single move on the list this second call finds nothing, returns false and changes
    // nothing.
    TakeBack(false);
  }
  Notify(NOTIFY_REFRESH);
  return true;
}

bool Dravo_GameModule::OnGameInfo(const MessageReader& r, std::string& why) {
  GameInfoMsg m;
  if (!ReadGameInfo(*m_pFlavour, r, m, why)) return false;
  const bool hall = m_pFlavour->IsHall();
  {
    auto lock = m_Logic.Lock();
    m_Logic.m_StepTime = m.stepTime;
    m_Logic.m_GameTime = m.gameTime;
    if (hall) {
      m_Logic.m_ReadTime = m.readTime;
      m_BlackFlag = m.seat != GetMySeat() ? 1 : 0;
    } else {
      m_BeginExtra = m.extra;
      m_BlackFlag = m.seat == GetMySeat() ? 1 : 0;
    }
  }
  GameBegin();
  {
    auto lock = m_Logic.Lock();
    m_Logic.Reset();
    if (hall) {
      m_NeedReset = 0;
      m_Logic.m_NegoState = m.negoState;
    }
    m_Notation.Reset();
  }
  Notify(NOTIFY_GAMEBEGIN);
  Notify(NOTIFY_REFRESH);
  if (hall && m.negoState == 4) Notify(NOTIFY_SETTIME_SETTLED);
  // The side and the clocks come last because Reset() above would overwrite them.
  auto lock = m_Logic.Lock();
  if (hall) {
    m_Logic.m_UsedTime[0] = m.redUsed;
    m_Logic.m_UsedTime[1] = m.blackUsed;
    // m_InfoSide keeps the side for OnGameData, whose replayed moves flip m_Side again.
    m_InfoSide = m_Logic.m_Side = m.side;
    const int s = m.side, o = 1 - s;
    m_Logic.m_ReadLeft[s] = 0;
    // A difference of 0 leaves the full step; seconds spent beyond the step time leave none
    // (rather than a wrapped count).
    uint32_t left = 0;
    // With a step of 60, 20 seconds spent leave 40, 0 and 60 both leave 60, and 61 leaves 0.
    if (m.spent <= m.stepTime) {
      left = m.stepTime - m.spent;
      if (left == 0) left = m.stepTime;
    }
    m_Logic.m_StepLeft[s] = left;
    m_Logic.m_StepLeft[o] = m_Logic.m_ReadLeft[o] = 0;
  } else {
    for (int i = 0; i < 2; ++i) {
      m_Logic.m_StepLeft[i] = m.stepLeft[i];
      m_Logic.m_GameLeft[i] = m.gameLeft[i];
    }
  }
  return true;
}

// Replays the moves made so far on top of the current position, so a game info message should have
// reset the board before it. The lock is taken anew for each move, because the refresh between
// moves must run without it.
bool Dravo_GameModule::OnGameData(const MessageReader& r, std::string& why) {
  GameDataMsg m;
  if (!ReadGameData(r, m, why)) return false;
  for (int i = 0; i < m.count; ++i) {
    const auto& mv = m.moves[i];
    {
      auto lock = m_Logic.Lock();
      m_Notation.AddMove(m_Logic, mv.fromX, mv.fromY, mv.toX, mv.toY);
      m_Logic.MakeMove(mv.fromX, mv.fromY, mv.toX, mv.toY);
    }
    Notify(NOTIFY_REFRESH);
  }
  if (m_pFlavour->IsHall()) {
    auto lock = m_Logic.Lock();
    // The server's word on the turn overrides the side that the replayed moves arrive at.
    m_Logic.m_Side = m_InfoSide;
  }
  return true;
}

bool Dravo_GameModule::OnDelayName(const MessageReader& r, std::string& why) {
  DelayNameMsg m;
  if (!ReadDelayName(r, m, why)) return false;
  {
    auto lock = m_Logic.Lock();
    std::memcpy(m_DelayName, m.name, sizeof m_DelayName);
    m_DelayTail = m.tail;
  }
  Notify(NOTIFY_DELAYNAME, static_cast<LPARAM>(m.param));
  return true;
}

// Stores the proposed times and the stage of the talks: state 0 with the edit notification for the
// red id, state 2 with the answer notification for the black one.
bool Dravo_GameModule::OnSetTime(uint8_t sub, const MessageReader& r, std::string& why) {
  SetTimeMsg m;
  if (!ReadSetTime(r, m, why)) return false;
  {
    auto lock = m_Logic.Lock();
    m_Logic.m_GameTime = m.gameTime;
    m_Logic.m_StepTime = m.stepTime;
    m_Logic.m_ReadTime = m.readTime;
    m_Logic.m_NegoState = sub == DRAVO_MSG_S_SETTIME_RED ? 0 : 2;
  }
  Notify(sub == DRAVO_MSG_S_SETTIME_RED ? NOTIFY_SETTIME_EDIT : NOTIFY_SETTIME_ANSWER);
  return true;
}

bool Dravo_GameModule::OnGameBeginReal(const MessageReader& r, std::string& why) {
  GameBeginRealMsg m;
  if (!ReadGameBeginReal(r, m, why)) return false;
  {
    auto lock = m_Logic.Lock();
    m_Logic.m_CheckFlag = 0;
    m_BlackFlag = m.redSeat != GetMySeat() ? 1 : 0;
    m_Logic.m_StepTime = m.stepTime;
    m_Logic.m_GameTime = m.gameTime;
    m_Logic.m_ReadTime = m.readTime;
    // Comes after the times and before the clocks and state 4 set below, so that those are not
    // lost. Unlike OnGameBegin, this handler does not call the host's GameBegin().
    m_Logic.Reset();
    m_Notation.Reset();
    m_Logic.m_NegoState = 4;
    m_Logic.m_StepLeft[0] = m.stepTime;  // red moves first
    m_Logic.m_UsedTime[0] = m_Logic.m_ReadLeft[0] = 0;
    m_Logic.m_StepLeft[1] = m_Logic.m_UsedTime[1] = m_Logic.m_ReadLeft[1] = 0;
  }
  Notify(NOTIFY_GAMEBEGIN);
  Notify(NOTIFY_REFRESH);
  Notify(NOTIFY_SETTIME_SETTLED);
  return true;
}

bool Dravo_GameModule::OnGameEnd20(const MessageReader& r, std::string& why) {
  GameEnd20Msg m;
  if (!ReadGameEnd20(r, m, why)) return false;
  {
    auto lock = m_Logic.Lock();
    m_ScoreBlock = m.score;
  }
  // Codes for the kinds follow one another, so kind 2 is the base plus 2. Above 3 there is no
  // code, and the game ends without a result notification.
  if (m.endKind <= 3) Notify(NOTIFY_ROUNDRESULT_0 + m.endKind, m.param);
  GameEnd();
  return true;
}

bool Dravo_GameModule::OnLongTimeDoIt(const MessageReader& r, std::string&) {
  if (!IsWatcher()) Notify(NOTIFY_RULEWARNING, static_cast<LPARAM>(r.U32(4)));
  return true;
}

// --- Senders and queries ----------------------------------------------------------------------

void Dravo_GameModule::SendEmptyMsg(uint8_t sub) { Send(EncodeEmpty(*m_pFlavour, sub)); }

void Dravo_GameModule::SendMove(int fromX, int fromY, int toX, int toY) {
  Send(EncodePlayChess(*m_pFlavour, fromX, fromY, toX, toY));
}

void Dravo_GameModule::SendGiveUp() {
  if (m_pFlavour->giveUpNeedsPlayer && IsWatcher()) return;
  SendEmptyMsg(DRAVO_MSG_C_GIVEUP);
}

void Dravo_GameModule::SendTimeSetting(uint32_t gameTime, uint32_t stepTime, uint32_t readTime,
                                       uint32_t last) {
  if (!m_pFlavour->timeNegotiation) return;
  Send(EncodeSetTime(*m_pFlavour, gameTime, stepTime, readTime, 1, last));
}

// Sends the same message as a proposal, but with the flag that follows the times at 0 instead of 1
// and the times themselves at 0.
void Dravo_GameModule::SendTimeSettingCancel() {
  if (!m_pFlavour->timeNegotiation) return;
  Send(EncodeSetTime(*m_pFlavour, 0, 0, 0, 0, 0));
}

void Dravo_GameModule::SendTimeSettingAgree() {
  if (m_pFlavour->timeNegotiation) Send(EncodeSetTimeAnswer(*m_pFlavour, true));
}

void Dravo_GameModule::SendTimeSettingRefuse() {
  if (m_pFlavour->timeNegotiation) Send(EncodeSetTimeAnswer(*m_pFlavour, false));
}

void Dravo_GameModule::SendRuleWarningReply(uint8_t insist, uint32_t kind) {
  if (!m_pFlavour->timeNegotiation) return;
  // Not insisting takes the move back here too; the turn returns to the player.
  if (insist == 0) TakeBack(false);
  Send(EncodeLongTimeDoItAnswer(*m_pFlavour, insist != 0, kind));
}

void Dravo_GameModule::ToggleFirstFlag() {
  auto lock = m_Logic.Lock();
  m_BlackFlag = m_BlackFlag ? 0 : 1;
}

// Sets the step to 60 and the game time to 600 for flag 1, otherwise 1200. Only the limits change,
// not running clocks, and a later begin or game info message replaces them.
void Dravo_GameModule::SetRule(uint8_t rule, uint8_t flag, uint32_t value) {
  (void)rule;
  (void)value;
  if (m_pFlavour->IsHall()) return;
  auto lock = m_Logic.Lock();
  m_Logic.m_StepTime = 60;
  m_Logic.m_GameTime = flag == 1 ? 600 : 1200;
}

// In dravo-hall red is side 0 and has black flag 0, so equal values mean our turn. In dravo-pellum
// red is side 1 with flag 0, so unequal values do.
bool Dravo_GameModule::IsMyTurn() const {
  if (!IsPlaying()) return false;
  auto lock = m_Logic.Lock();
  // dravo-pellum counts the side byte the other way (1 is red).
  return m_pFlavour->IsHall() ? m_BlackFlag == m_Logic.m_Side : m_BlackFlag != m_Logic.m_Side;
}

// Outside a game dravo-hall owns no piece, while dravo-pellum still answers from the board and the
// black flag.
bool Dravo_GameModule::IsMyPiece(int x, int y) const {
  if (m_pFlavour->IsHall() && !IsPlaying()) return false;
  auto lock = m_Logic.Lock();
  return m_BlackFlag ? m_Logic.IsBlackPiece(x, y) : m_Logic.IsRedPiece(x, y);
}
