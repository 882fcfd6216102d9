/*
 * Holds the host's services, a record for each seat and named integers per seat, and answers many
 * host callbacks with fixed defaults. Init stores the services first, because SeatCount and
 * ReadSeats work through them; after Shutdown the seat count is 0 and RefreshSeats changes
 * nothing. View commands arrive as text in a window message, which OnViewMessage parses and passes
 * on to OnViewCommand3 or OnViewCommand4.
 */
#include "kv2/client/simple_client_logic.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "kv2/client/log_context.h"
#include "kv2/client/view_command_text.h"
#include "platform/win/window.h"

CSimpleClientLogic::CSimpleClientLogic() = default;
CSimpleClientLogic::~CSimpleClientLogic() = default;

int CSimpleClientLogic::SeatCount() const {
  if (m_Services == nullptr) return 0;
  // A negative count from the host becomes 0, which keeps the cast to size_t in Init from turning
  // it into a huge size.
  return std::clamp(m_Services->GetSeatCount(), 0, kMaxSeats);
}

bool CSimpleClientLogic::FullWindowFlag() const {
  return m_Services != nullptr && (m_Services->GetGameFlags() & 1u) != 0;
}

void CSimpleClientLogic::Init(IGameServices* services) {
  m_Services = services;
  if (services == nullptr) return;
  m_HostWindow = services->GetGameWindow();
  m_OwnChair = services->GetChairId();
  // Sized here and not in ReadSeats, so refreshing the seats keeps their properties.
  m_SeatProperties.assign(static_cast<size_t>(SeatCount()), {});
  services->SetView(this);
  services->SetTimer(kGameTimer, 100);
  ReadSeats();
}

void CSimpleClientLogic::ReadSeats() {
  m_Seats.clear();
  const int count = SeatCount();
  for (int seat = 0; seat < count; ++seat) {
    SeatUserInfo info;
    std::memset(&info, 0, sizeof info);
    // Has to follow the memset, which would wipe it.
    info.size = kSeatUserInfoSize;
    // Marks the seat as empty unless the services fill the record in.
    info.userId = -1;
    m_Services->GetSeatUser(seat, &info);
    // Added whatever GetSeatUser did, so an index into m_Seats is always the seat number.
    m_Seats.push_back(info);
  }
}

void CSimpleClientLogic::Shutdown() {
  m_SeatProperties.clear();
  m_Services = nullptr;
  m_HostWindow = nullptr;
}

void CSimpleClientLogic::OnGameMessage(uint32_t, const void*, int) {}
bool CSimpleClientLogic::OnRoomChat(int, int, const char*, const char*, const char*) {
  return false;
}
bool CSimpleClientLogic::OnSystemText(const char*) { return false; }
void CSimpleClientLogic::RefreshSeats() {
  // Without services ReadSeats would count 0 seats and empty the list; the check keeps the last
  // records instead.
  if (m_Services != nullptr) ReadSeats();
}
int CSimpleClientLogic::OnWindowMessage11024(WPARAM, LPARAM) { return 0; }
void CSimpleClientLogic::OnWindowMessage11027(WPARAM, LPARAM) {}
void CSimpleClientLogic::OnStartNotice() {}
bool CSimpleClientLogic::Reserved9(int, int) { return true; }
bool CSimpleClientLogic::Reserved10(int, int) { return true; }
bool CSimpleClientLogic::Reserved11(int, int) { return true; }
bool CSimpleClientLogic::OnViewCommand4(int, int, int, int) { return true; }
bool CSimpleClientLogic::OnViewCommand3(int, int, int) { return true; }
int CSimpleClientLogic::GetVersion() { return 20110901; }
bool CSimpleClientLogic::OnUserInfo(int, int, const char*, const char*, const char*) {
  return false;
}

void CSimpleClientLogic::SetSeatProperty(int seat, const char* name, int value) {
  if (seat < 0 || seat >= static_cast<int>(m_SeatProperties.size())) return;
  auto& properties = m_SeatProperties[static_cast<size_t>(seat)];
  // A null name removes every property of the seat.
  if (name == nullptr) {
    properties.clear();
  } else {
    properties[name] = value;
  }
}

// An unknown seat and an unset name both give the fallback, so a caller cannot tell the two apart.
int CSimpleClientLogic::SeatProperty(int seat, const std::string& name, int fallback) const {
  if (seat < 0 || seat >= static_cast<int>(m_SeatProperties.size())) return fallback;
  const auto& properties = m_SeatProperties[static_cast<size_t>(seat)];
  auto it = properties.find(name);
  return it != properties.end() ? it->second : fallback;
}

void CSimpleClientLogic::OnCreate() {
  if (FullWindowFlag()) MoveWindow(m_HostWindow, 0, 0, m_ViewWidth, m_ViewHeight, FALSE);
}
void CSimpleClientLogic::OnDestroy() {}
void CSimpleClientLogic::OnHostNotify() {}
void CSimpleClientLogic::OnSize(int, int) {}
void CSimpleClientLogic::OnPaint(HDC) {}
void CSimpleClientLogic::OnTimer(unsigned) {}
bool CSimpleClientLogic::OnCommand(int) { return false; }
bool CSimpleClientLogic::OnNcHitTest(int, int, LRESULT*) { return false; }

bool CSimpleClientLogic::OnViewMessage(MSG* message) {
  if (message == nullptr) return false;
  const bool four = message->message == WM_VIEW_COMMAND4;
  if (!four && message->message != WM_VIEW_COMMAND3) return false;
  const char* text = reinterpret_cast<const char*>(message->wParam);
  std::array<int, 4> n{};
  // Three or four numbers are expected, depending on the message; the fourth stays 0 for the
  // shorter form.
  if (!ParseViewCommandText(text, four ? 4 : 3, n)) {
    LogContext("CSimpleClientLogic::OnViewMessage", four ? 177 : 209, 2, this)
        .Log("view command %u without its text", message->message);
    // The message is a view command even when its text cannot be read, so it counts as handled and
    // goes no further.
    return true;
  }
  // Copies at most kViewCommandTextMax bytes, so the log line gets a terminated string even if the
  // text has no terminator within that length.
  const std::string bounded(text, strnlen(text, kViewCommandTextMax));
  LogContext("CSimpleClientLogic::OnViewMessage", four ? 177 : 209, 0, this)
      .Log("%s, %d", bounded.c_str(), static_cast<int>(message->lParam));
  if (four) {
    // The handler's result is not used: the message is reported as handled either way.
    OnViewCommand4(n[0], n[1], n[2], n[3]);
  } else {
    OnViewCommand3(n[0], n[1], n[2]);
  }
  return true;
}

void CSimpleClientLogic::OnMouseMove(int, int, unsigned) {}
void CSimpleClientLogic::OnMouseWheel(int, int, int, unsigned) {}
void CSimpleClientLogic::OnLButtonDown(int, int, unsigned) {}
void CSimpleClientLogic::OnLButtonUp(int, int, unsigned) {}
void CSimpleClientLogic::OnLButtonDblClk(int, int, unsigned) {}
void CSimpleClientLogic::OnRButtonDown(int, int, unsigned) {}
void CSimpleClientLogic::OnRButtonUp(int, int, unsigned) {}
void CSimpleClientLogic::OnRButtonDblClk(int, int, unsigned) {}
