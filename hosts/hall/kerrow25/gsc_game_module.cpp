/*
 * Sorts a table's incoming messages and keeps what they say. HandleMessage decodes the host's own
 * messages and applies them to the user list, the room record or the seat state, and offers other
 * messages to a settable handler. Outgoing bytes go through a settable sink. One mutex guards the
 * two hooks and another the room record, since threads other than the network thread may set or
 * read them.
 */
#include "hosts/hall/kerrow25/gsc_game_module.h"

#include <cstring>

#include "hosts/hall/kerrow25/gsc_user_data_manage.h"
#include "hosts/hall/kerrow25/host_messages.h"
#include "hosts/hall/kerrow25/v_ret.h"
#include "platform/diag/diag.h"
#include "platform/text/gbk.h"

namespace Sendra2 {

namespace {
std::atomic<int> g_Live{0};
}  // namespace

int GSC_GameModule::Live() { return g_Live.load(); }

GSC_GameModule::GSC_GameModule(HWND notifyWnd, UINT notifyMsg, VNet2::TCPClient_Socks5* socket,
                               GSC_UserDataManage* users, GameServerInfo* serverInfo)
    : m_pSocket(socket),
      m_pUsers(users),
      m_pServerInfo(serverInfo),
      m_hNotifyWnd(notifyWnd),
      m_NotifyMsg(notifyMsg) {
  ++g_Live;
}

GSC_GameModule::~GSC_GameModule() { --g_Live; }

HRESULT GSC_GameModule::HandleMessage(const uint8_t* data, uint32_t length, void* peer,
                                      uintptr_t context, uintptr_t extra) {
  (void)peer;
  (void)context;
  (void)extra;
  if (kerrow25::IsHostMessage(data, length)) return HandleHostMessage(data, length);
  ForeignHandler handler;
  {
    // The handler is copied under the lock and called outside it, so it may call SetForeignHandler
    // itself without a deadlock.
    std::lock_guard<std::mutex> lock(m_HookLock);
    handler = m_Foreign;
  }
  return handler ? handler(data, length) : kNotRequestMessage;
}

// The base drops the code; a derived module overrides this to act on it.
void GSC_GameModule::NotifyWindow(uint32_t code, LPARAM lParam) {
  (void)code;
  (void)lParam;
}

HRESULT GSC_GameModule::SendMsg(void* peer, const uint8_t* data, uint32_t size) {
  (void)peer;
  SendSink sink;
  {
    // Copied out as in HandleMessage, so a sink may replace itself while it runs.
    std::lock_guard<std::mutex> lock(m_HookLock);
    sink = m_SendSink;
  }
  if (sink) sink(data, size);
  // The result is 0 with or without a sink, so it does not tell whether anything took the bytes.
  return 0;
}

HRESULT GSC_GameModule::Error(uintptr_t context, HRESULT code, const std::string& text) {
  kerrow25::Emit({kerrow25::ReportChannel::HostError, code, text, context});
  // Handing the code back lets a handler report and leave in one statement: return Error(...).
  return code;
}

void GSC_GameModule::SetSendSink(SendSink sink) {
  std::lock_guard<std::mutex> lock(m_HookLock);
  m_SendSink = std::move(sink);
}

void GSC_GameModule::SetForeignHandler(ForeignHandler handler) {
  std::lock_guard<std::mutex> lock(m_HookLock);
  m_Foreign = std::move(handler);
}

}  // namespace Sendra2

namespace Sendra2 {

HRESULT GSC_GameModule::HandleHostMessage(const uint8_t* data, uint32_t length) {
  kerrow25::HostMessage message;
  std::string why;
  // Decoding finishes before anything is applied, so a refused message changes no state.
  if (!kerrow25::DecodeHostMessage(data, length, message, why)) {
    DRAVO_WARN("host", "host message refused: %s", why.c_str());
    return E_FAIL_CODE;
  }
  // One overload per kind of host message. std::visit needs a match for every alternative, so a
  // new kind without one does not compile.
  struct Apply {
    GSC_GameModule& m;
    void operator()(const kerrow25::HostEnter& e) {
      // Without a user list the user messages are dropped, and the call still answers 0.
      if (m.m_pUsers) m.m_pUsers->Enter(e.seat, e.user);
    }
    void operator()(const kerrow25::HostLeave& e) {
      if (m.m_pUsers) m.m_pUsers->Leave(e.seat);
    }
    void operator()(const kerrow25::HostReady& e) {
      if (m.m_pUsers) m.m_pUsers->SetReady(e.seat, e.ready);
    }
    void operator()(const kerrow25::HostChat& e) {
      if (m.m_pUsers) m.m_pUsers->AddChat(e.seat, e.text, 0);
    }
    void operator()(const kerrow25::HostRoom& e) {
      if (!m.m_pServerInfo) return;
      // The same lock as in GetGameServerInfoLP, so a reader there never copies a half-written
      // record.
      std::lock_guard<std::mutex> lock(m.m_RoomLock);
      kerrow25::WriteRoomRecord(e.room, m.m_pServerInfo->record);
    }
    void operator()(const kerrow25::HostMoney& e) {
      if (m.m_pUsers) m.m_pUsers->SetMoney(e.seat, e.score, e.money, e.props);
    }
    void operator()(const kerrow25::HostCode& e) {
      // A virtual call, so the derived module's override receives the code.
      m.NotifyWindow(e.code, static_cast<LPARAM>(e.lParam));
    }
    void operator()(const kerrow25::HostSelf& e) {
      m.SetMySeat(e.seat);
      m.SetWatcher(e.watcher);
    }
  };
  std::visit(Apply{*this}, message);
  return 0;
}

HRESULT GSC_GameModule::IAmReady() {
  // The seat is the one last set by SetMySeat or a HostSelf message, and 1 before that.
  const auto bytes = kerrow25::EncodeHostMessage(kerrow25::HostReady{GetMySeat(), true});
  return SendMsg(nullptr, bytes.data(), static_cast<uint32_t>(bytes.size()));
}

// The result points to a single view inside the module, which the next call overwrites, including
// calls made through IsMoneyGame and GetMoneyName. Take what is needed from it before calling any
// of them again.
GameServerInfo* GSC_GameModule::GetGameServerInfoLP() {
  std::lock_guard<std::mutex> lock(m_RoomLock);
  if (m_pServerInfo) {
    m_RoomView = *m_pServerInfo;
  } else {
    // Clears what an earlier call may have left in the view.
    m_RoomView = GameServerInfo{};
  }
  return &m_RoomView;
}

namespace {
kerrow25::RoomRecord RoomOf(GSC_GameModule& m) {
  kerrow25::RoomRecord room;
  std::string why;
  // An unreadable record yields a default RoomRecord, so callers get its default values and no
  // error.
  if (!kerrow25::ReadRoomRecord(m.GetGameServerInfoLP()->record, room, why)) return {};
  return room;
}
}  // namespace

bool GSC_GameModule::IsMoneyGame() { return RoomOf(*this).moneyGame; }

std::string GSC_GameModule::GetMoneyName() {
  const std::string name = RoomOf(*this).moneyName;
  // An empty name, also from an unreadable record, falls back to the general word.
  return name.empty() ? GBK_TEXT("游戏币") : name;
}

std::string GSC_GameModule::GetUsedPropsStr(VState props) {
  switch (props) {
    case 0:
      return std::string();
    case 1:
      return GBK_TEXT("（双倍积分卡）");
    case 2:
      return GBK_TEXT("（护身符）");
    // Values from 3 to 255 share one general text, so an unknown item still shows as something.
    default:
      return GBK_TEXT("（道具）");
  }
}

}  // namespace Sendra2
