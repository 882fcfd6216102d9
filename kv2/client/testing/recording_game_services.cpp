/*
 * Answers the client's service calls from values a test sets, and records each call as a slot name
 * with its arguments as text. Calls go through Note into one list, so the order between different
 * slots can be checked; sends, chat and log lines are also kept in lists of their own with their
 * fields apart. Messages travel the other way through a queue, which ProcessGameMessage empties
 * one at a time into the client. Timers and process handles are real system objects, while the
 * remaining slots give fixed or preset answers.
 */
#include "kv2/client/testing/recording_game_services.h"

#include <algorithm>
#include <cstring>

#include "platform/win/kernel.h"
#include "platform/win/timer.h"

namespace kv2::testing {

namespace {

// Keeps a null argument distinguishable from an empty one in the record, and avoids building a
// string from null, which is undefined.
std::string Text(const char* s) { return s != nullptr ? std::string(s) : std::string("(null)"); }

// The fold appends the values from left to right: N(3) and N(250) give "3,250".
template <class... T>
std::string Args(const T&... values) {
  std::string out;
  ((out += (out.empty() ? "" : ","), out += values), ...);
  return out;
}

// Takes the widest signed type so that int, unsigned and bool share one helper; true becomes "1".
std::string N(long long v) { return std::to_string(v); }

// The look of %p depends on the C library, so expected text for a pointer has to be made in the
// same way.
std::string Hex(const void* p) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%p", p);
  return buffer;
}

}  // namespace

RecordingGameServices::RecordingGameServices() = default;

RecordingGameServices::~RecordingGameServices() {
  for (HANDLE h : m_Glintface) CloseHandle(h);  // harmless for handles the client closed
}

// The slots call this before doing their work, so a call is on record even when it then fails or
// runs a test's callback.
void RecordingGameServices::Note(const char* slot, std::string args) {
  calls.push_back({slot, std::move(args)});
}

// Returns copies in call order; calls made afterwards do not appear in the result.
std::vector<ServiceCall> RecordingGameServices::CallsOf(const std::string& slot) const {
  std::vector<ServiceCall> out;
  std::copy_if(calls.begin(), calls.end(), std::back_inserter(out),
               [&](const ServiceCall& c) { return c.slot == slot; });
  return out;
}

// Delivers nothing by itself; the message waits until ProcessGameMessage is called.
void RecordingGameServices::QueueGameMessage(uint32_t subType, std::vector<uint8_t> payload) {
  m_Queue.push_back({subType, std::move(payload)});
}

SeatUserInfo RecordingGameServices::Seat(int id, const char* name, int score, int face,
                                         bool ready) {
  SeatUserInfo info;
  // Fields not set below read as zero, and the bytes after a short name are zero as well.
  std::memset(&info, 0, sizeof info);
  info.size = kSeatUserInfoSize;
  info.userId = id;
  // Copies the characters without the closing zero and at most as many as the field holds; a
  // longer name is cut.
  if (name != nullptr) std::memcpy(info.name, name, std::min(std::strlen(name), sizeof info.name));
  info.score = score;
  info.face = face;
  info.ready = ready ? 1 : 0;
  return info;
}

const char* RecordingGameServices::GetInstallDir() {
  Note("GetInstallDir");
  // Points into the member string, so it stays valid until the test changes installDir or the
  // object goes away. The other preset texts work in the same way.
  return installDir.c_str();
}
uint32_t RecordingGameServices::GetGameFlags() {
  Note("GetGameFlags");
  return gameFlags;
}
const char* RecordingGameServices::GetGameName() {
  Note("GetGameName");
  return gameName.c_str();
}
const char* RecordingGameServices::GetServerName() {
  Note("GetServerName");
  return serverName.c_str();
}
int RecordingGameServices::GetSeatCount() {
  Note("GetSeatCount");
  return seatCount;
}
int RecordingGameServices::GetServerParam() {
  Note("GetServerParam");
  return 0;
}
const char* RecordingGameServices::GetURL(int urlId) {
  Note("GetURL", N(urlId));
  auto it = urls.find(urlId);
  // Held in a member so that the pointer outlives the call. The next GetURL replaces it, so a
  // caller that needs two addresses has to copy the first. An unknown id gives an empty string.
  m_Text = it != urls.end() ? it->second : "";
  return m_Text.c_str();
}
const char* RecordingGameServices::GetSkinParam(const char* name) {
  Note("GetSkinParam", Text(name));
  return "";
}
RECT* RecordingGameServices::GetSkinRect(const char* name) {
  Note("GetSkinRect", Text(name));
  return nullptr;
}
bool RecordingGameServices::IsMusicEnabled() {
  Note("IsMusicEnabled");
  return false;
}
void RecordingGameServices::SetMusicEnabled(bool enabled) { Note("SetMusicEnabled", N(enabled)); }
bool RecordingGameServices::IsSoundEnabled() {
  Note("IsSoundEnabled");
  return false;
}
void RecordingGameServices::SetSoundEnabled(bool enabled) { Note("SetSoundEnabled", N(enabled)); }
bool RecordingGameServices::IsWatchEnabled() {
  Note("IsWatchEnabled");
  return false;
}
void RecordingGameServices::SetWatchEnabled(bool enabled) { Note("SetWatchEnabled", N(enabled)); }
const char* RecordingGameServices::GetSetupValue(const char* name) {
  Note("GetSetupValue", Text(name));
  return "";
}
void RecordingGameServices::SetSetupValue(const char* name, const char* value) {
  Note("SetSetupValue", Args(Text(name), Text(value)));
}
int RecordingGameServices::GetUserId() {
  Note("GetUserId");
  return userId;
}
int RecordingGameServices::GetChairId() {
  Note("GetChairId");
  return chair;
}
int RecordingGameServices::GetTableId() {
  Note("GetTableId");
  return tableId;
}
int RecordingGameServices::GetServerId() {
  Note("GetServerId");
  return 1;
}
int RecordingGameServices::GetRoomParam() {
  Note("GetRoomParam");
  return 0;
}
bool RecordingGameServices::GetTableParams(int* first, int* second) {
  Note("GetTableParams");
  // The outputs are set to 0 even though the answer is false; either pointer may be null.
  if (first != nullptr) *first = 0;
  if (second != nullptr) *second = 0;
  return false;
}

bool RecordingGameServices::GetSeatUser(int seat, SeatUserInfo* info) {
  Note("GetSeatUser", N(seat));
  // A seat without an entry in seats counts as empty. The sign is tested before the cast to an
  // index.
  if (info == nullptr || seat < 0 || seat >= static_cast<int>(seats.size())) return false;
  // Writes no more than the caller's size says, and never more than the record.
  const uint32_t size = std::min<uint32_t>(info->size, kSeatUserInfoSize);
  std::memcpy(info, &seats[static_cast<size_t>(seat)], size);
  // The copy may have replaced the caller's size with the one stored in the seat, so the number of
  // bytes really written is put back.
  info->size = size;
  return true;
}

bool RecordingGameServices::IsWatcher() {
  Note("IsWatcher");
  return watcher;
}
bool RecordingGameServices::IsGameRunning() {
  Note("IsGameRunning");
  return gameRunning;
}
bool RecordingGameServices::IsTableParamEnabled() {
  Note("IsTableParamEnabled");
  return false;
}
void RecordingGameServices::GameStartReq() { Note("GameStartReq"); }
void RecordingGameServices::CloseGame() {
  Note("CloseGame");
  // Runs after the call is noted, so the callback already finds CloseGame in the list.
  if (onCloseGame) onCloseGame();
}
void RecordingGameServices::WriteLog(const char* where, int level, const char* text) {
  Note("WriteLog", Args(Text(where), N(level), Text(text)));
  // Kept a second time with its fields apart, so a test can check the level or text without
  // splitting the joined arguments.
  log.push_back({Text(where), level, Text(text)});
}
int RecordingGameServices::PlayEffect(int a, int b, int c, const char* name, float value) {
  Note("PlayEffect", Args(N(a), N(b), N(c), Text(name), std::to_string(value)));
  return 0;
}
HWND RecordingGameServices::GetGameWindow() {
  Note("GetGameWindow");
  return gameWindow;
}
void RecordingGameServices::SetCursor(HCURSOR cursor) { Note("SetCursor", Hex(cursor)); }
void RecordingGameServices::SetView(IClientView* clientView) {
  Note("SetView", clientView != nullptr ? "view" : "null");
  // Just the pointer is kept; the view is not deleted here, and null takes it away again.
  view = clientView;
}
bool RecordingGameServices::SetTimer(unsigned id, unsigned ms) {
  Note("SetTimer", Args(N(id), N(ms)));
  // The :: picks the Win32 function rather than this method. Without a window Win32 would make a
  // timer under an id of its own choosing, hence the null test. With no callback given, the ticks
  // reach gameWindow as WM_TIMER messages.
  return gameWindow != nullptr && ::SetTimer(gameWindow, id, ms, nullptr) != 0;
}
bool RecordingGameServices::KillTimer(unsigned id) {
  Note("KillTimer", N(id));
  // Needs the same window as SetTimer did, so changing gameWindow in between leaves the old timer
  // running.
  return gameWindow != nullptr && ::KillTimer(gameWindow, id) != FALSE;
}
void RecordingGameServices::Active() { Note("Active"); }
int RecordingGameServices::ShowMessageBox(const char* text, const char* caption, uint32_t flags,
                                          bool flag, int value) {
  Note("ShowMessageBox", Args(Text(text), Text(caption), N(flags), N(flag), N(value)));
  if (boxAnswers.empty()) return 1;  // IDOK
  // Answers are used up in the order they were queued; once they run out, each box is answered
  // with OK. With 2 queued, the first box gets 2 and the second gets 1.
  const int answer = boxAnswers.front();
  boxAnswers.pop_front();
  return answer;
}
int RecordingGameServices::InsertChatText(const char* text, bool system) {
  Note("InsertChatText", Args(Text(text), N(system)));
  return 0;
}
void RecordingGameServices::SendGameLogic(uint32_t subType, const void* data, int length) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  std::vector<uint8_t> payload;
  // Null data or a length of zero or less leaves the payload empty, while the noted text keeps the
  // length as it was passed.
  if (bytes != nullptr && length > 0) payload.assign(bytes, bytes + length);
  Note("SendGameLogic", Args(N(subType), N(length)));
  sentGameLogic.push_back({subType, payload});
  // Called last, with the send already in both lists, so a callback can look at them or queue a
  // reply.
  if (onSendGameLogic) onSendGameLogic(subType, payload);
}
void RecordingGameServices::SendChat(int toUserId, const char* text) {
  Note("SendChat", Args(N(toUserId), Text(text)));
  sentChat.emplace_back(toUserId, Text(text));
}

bool RecordingGameServices::ProcessGameMessage() {
  Note("ProcessGameMessage");
  if (m_Queue.empty()) return false;
  // Taken off the queue before any handler runs, so a handler that queues more or calls back into
  // this method does not meet the same message twice.
  QueuedGameMessage message = std::move(m_Queue.front());
  m_Queue.pop_front();
  // The test's hook runs before the client and sees the message as it was queued; without a client
  // the message is simply used up.
  if (onProcessGameMessage) onProcessGameMessage(message);
  if (m_Client != nullptr) {
    m_Client->OnGameMessage(message.subType, message.payload.data(),
                            static_cast<int>(message.payload.size()));
  }
  // Tells whether more are waiting, not whether one was delivered. With two queued, the first call
  // returns true and the second delivers its message and returns false. Messages queued by a
  // handler count too.
  return !m_Queue.empty();
}

const char* RecordingGameServices::SaveScreenShot() {
  Note("SaveScreenShot");
  return screenshotPath.c_str();
}
void RecordingGameServices::ShowGameSetup(bool forced) { Note("ShowGameSetup", N(forced)); }
void RecordingGameServices::DisableWindowSkin(HWND window) { Note("DisableWindowSkin", Hex(window)); }
void RecordingGameServices::ShowPlayerMenu(int seat) { Note("ShowPlayerMenu", N(seat)); }
void RecordingGameServices::KickOutPlayer(int seat) { Note("KickOutPlayer", N(seat)); }
void RecordingGameServices::PresentGift(int seat, const char* text) {
  Note("PresentGift", Args(N(seat), Text(text)));
}
int RecordingGameServices::GetVersion() {
  Note("GetVersion");
  return 20110901;
}
double RecordingGameServices::GetElapsedSeconds() {
  Note("GetElapsedSeconds");
  return 0;
}
const char* RecordingGameServices::GetMoneyTypeName() {
  Note("GetMoneyTypeName");
  return "";
}
const char* RecordingGameServices::GetMoneyUnitName() {
  Note("GetMoneyUnitName");
  return "";
}
void RecordingGameServices::AlertNoEnoughMoney() { Note("AlertNoEnoughMoney"); }
bool RecordingGameServices::IsVideoRoom() {
  Note("IsVideoRoom");
  return false;
}

HANDLE RecordingGameServices::StartGlintface(const char* file, RECT* rect, HWND owner,
                                             const char* caption, int value, bool opaque) {
  // A null rectangle is noted as one "(null)", otherwise as left, top, right and bottom.
  std::string where = rect != nullptr ? Args(N(rect->left), N(rect->top), N(rect->right),
                                             N(rect->bottom))
                                      : "(null)";
  Note("StartGlintface", Args(Text(file), where, Hex(owner), Text(caption), N(value), N(opaque)));
  // A real handle, so a test sees whether the client closed it.
  HANDLE process = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  // This list is what the destructor closes; the map below holds just the running state.
  m_Glintface.push_back(process);
  // Assigned rather than inserted, because Windows can give out a closed handle's value again, and
  // the old entry must then turn to running.
  m_Running[process] = true;
  return process;
}
bool RecordingGameServices::IsGlintfaceRunning(HANDLE process) {
  Note("IsGlintfaceRunning", Hex(process));
  auto it = m_Running.find(process);
  // Uses find so that asking about an unknown handle gives false and adds no entry.
  return it != m_Running.end() && it->second;
}
bool RecordingGameServices::StopGlintface(HANDLE process) {
  Note("StopGlintface", Hex(process));
  auto it = m_Running.find(process);
  if (it == m_Running.end() || !it->second) return false;
  // Just the flag changes and the handle stays open, so closing it is still up to the client. A
  // second stop of the same handle returns false.
  it->second = false;
  return true;
}
bool RecordingGameServices::SendUserData(const char* text, int value, const char* extra) {
  Note("SendUserData", Args(Text(text), N(value), Text(extra)));
  return false;
}
void RecordingGameServices::OpenURL(int urlId, const char* command, const char* extra) {
  Note("OpenURL", Args(N(urlId), Text(command), Text(extra)));
}

}  // namespace kv2::testing
