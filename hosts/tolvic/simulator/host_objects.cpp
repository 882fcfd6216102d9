/*
 * Stands in for the Tolvic host towards the plug-in: each interface call is noted in a shared log
 * and then answered from values set beforehand. Queries return those values or hand out pointers
 * to the other simulated objects. Traffic from the client goes the other way: site commands
 * through SimGameSite and link frames through SimGameHost are copied into byte vectors and passed
 * to the server, if one is set. The log must outlive the objects that hold it, because they keep
 * only a raw pointer.
 */
#include "hosts/tolvic/simulator/host_objects.h"

#include "platform/audio/play_sound.h"
#include "platform/diag/diag.h"
#include "platform/files/path_map.h"
#include "platform/text/gbk_cut.h"
#include "platform/win/window.h"

namespace tolvic::sim {

void HostCallLog::Record(std::string name, std::string detail) {
  m_Calls.push_back({std::move(name), std::move(detail)});
}

// Compares only the first prefix.size() characters, so an empty prefix matches every call and
// "IGameHost::" picks out one interface. Repeated calls stay in the result.
std::vector<std::string> HostCallLog::Names(const std::string& prefix) const {
  std::vector<std::string> names;
  for (const HostCall& call : m_Calls) {
    if (call.name.compare(0, prefix.size(), prefix) == 0) names.push_back(call.name);
  }
  return names;
}

size_t HostCallLog::Count(const std::string& name) const {
  size_t count = 0;
  for (const HostCall& call : m_Calls) count += call.name == name ? 1 : 0;
  return count;
}

// --- Players ------------------------------------------------------------------------------

int SimPlayer::HasInfo() {
  m_Log->Record("IPlayer::HasInfo");
  return m_Info.hasInfo ? 1 : 0;
}

int SimPlayer::IsPlayer() {
  m_Log->Record("IPlayer::IsPlayer");
  return m_Info.isPlayer ? 1 : 0;
}

int SimPlayer::GetState(int) {
  m_Log->Record("IPlayer::GetState");
  return m_Info.state;
}

int SimPlayer::GetSeat(int) {
  m_Log->Record("IPlayer::GetSeat");
  return m_Info.seat;
}

HRESULT SimPlayer::GetName(char* buffer, int size) {
  m_Log->Record("IPlayer::GetName", std::to_string(size));
  // A size of zero has no room even for the terminator, so it is refused like a null buffer.
  if (!buffer || size <= 0) return E_INVALIDARG;
  platform::text::CopyGbk(buffer, static_cast<size_t>(size), m_Info.name);
  return S_OK;
}

int SimPlayer::GetFace(int) {
  m_Log->Record("IPlayer::GetFace");
  return m_Info.face;
}

int SimPlayer::GetRights(int) {
  m_Log->Record("IPlayer::GetRights");
  return m_Info.rights;
}

HRESULT SimPlayerTable::GetPlayer(int seat, IPlayer** out) {
  m_Log->Record("IPlayerTable::GetPlayer", std::to_string(seat));
  if (!out) return E_INVALIDARG;
  *out = seat == 0 || seat == 1 ? m_Seats[seat] : nullptr;
  // A seat other than 0 or 1, or a seat with nobody on it, gives a null pointer and E_FAIL.
  return *out ? S_OK : E_FAIL;
}

int SimPlayerTable::GetCount() {
  m_Log->Record("IPlayerTable::GetCount");
  return 2;
}

// --- Site ---------------------------------------------------------------------------------

HRESULT SimGameSite::QueryInterface(REFIID, void** out) {
  m_Log->Record("IGameSite::QueryInterface");
  if (out) *out = nullptr;
  return E_NOINTERFACE;
}

ULONG SimGameSite::AddRef() {
  m_Log->Record("IGameSite::AddRef");
  return static_cast<ULONG>(++m_References);
}

ULONG SimGameSite::Release() {
  m_Log->Record("IGameSite::Release");
  // The count stops at zero, and reaching it deletes nothing: the count exists to be read through
  // References().
  if (m_References > 0) --m_References;
  return static_cast<ULONG>(m_References);
}

HRESULT SimGameSite::SendCmd(int command, const void* data, int length) {
  m_Log->Record("IGameSite::SendCmd", std::to_string(command));
  // A null pointer is allowed only with length 0, which goes up as an empty vector.
  if (length < 0 || (length > 0 && !data)) {
    DRAVO_WARN("host", "site command %d refused: malformed payload", command);
    return E_INVALIDARG;
  }
  const auto* bytes = static_cast<const uint8_t*>(data);
  if (m_Server) m_Server->OnSiteCmd(command, std::vector<uint8_t>(bytes, bytes + length));
  return S_OK;
}

HRESULT SimGameSite::GetPlayerTable(IPlayerTable** out) {
  m_Log->Record("IGameSite::GetPlayerTable");
  if (!out) return E_INVALIDARG;
  *out = m_Table;
  return S_OK;
}

HRESULT SimGameSite::GetSelf(IPlayer** out) {
  m_Log->Record("IGameSite::GetSelf");
  if (!out) return E_INVALIDARG;
  *out = m_Self;
  return m_Self ? S_OK : E_FAIL;
}

// --- Trace sink ---------------------------------------------------------------------------

int SimTraceSink::Connect() {
  m_Log->Record("ITraceSink::Connect");
  ++m_Connects;
  return m_Answer;
}

ULONG SimTraceSink::Release() {
  m_Log->Record("ITraceSink::Release");
  // The answer is the number of releases so far, not the references left, so it grows with each
  // call.
  return static_cast<ULONG>(++m_Releases);
}

// --- Host ---------------------------------------------------------------------------------

SimGameHost::SimGameHost(HostCallLog* log) : m_Log(log) { m_Link.m_Link.SetSink(this); }

void SimGameHost::SetLink(uint16_t word, uint32_t hostValue) {
  m_Link.m_Word = word;
  m_Link.m_HostValue = hostValue;
}

HRESULT SimGameHost::Attention() {
  m_Log->Record("IGameHost::Attention");
  if (m_TableWindow) FlashWindow(m_TableWindow, TRUE);
  return S_OK;
}

HINSTANCE SimGameHost::GetResourceInstance() {
  m_Log->Record("IGameHost::GetResourceInstance");
  return m_Resources;
}

const char* SimGameHost::GetRecordDir() {
  m_Log->Record("IGameHost::GetRecordDir");
  // The pointer refers to the member string and is valid only until SetRecordDir changes it or the
  // host is destroyed.
  return m_RecordDir.c_str();
}

HRESULT SimGameHost::GetTraceSink(ITraceSink** out) {
  m_Log->Record("IGameHost::GetTraceSink");
  if (!out) return E_INVALIDARG;
  *out = m_TraceSink;
  return m_TraceSink ? S_OK : E_FAIL;
}

HRESULT SimGameHost::GetLinkObject(CGameLinkSender** out) {
  m_Log->Record("IGameHost::GetLinkObject");
  if (!out) return E_INVALIDARG;
  *out = &m_Link;
  return S_OK;
}

HRESULT SimGameHost::PlaySound(const char* waveName, int) {
  // A null name becomes an empty one, which can be logged and is then refused below.
  const std::string name = waveName ? waveName : "";
  m_Log->Record("IGameHost::PlaySound", name);
  // "move.wav" passes, while "a\move.wav", "c:move.wav" and ".." do not. Two dots in a row are
  // refused anywhere, so "a..wav" fails as well.
  const bool plain = !name.empty() && name.find_first_of("\\/:") == std::string::npos &&
                     name.find("..") == std::string::npos;
  if (!plain) {
    DRAVO_WARN("host", "sound \"%s\" refused: not a plain file name", name.c_str());
    return E_INVALIDARG;
  }
  const std::string path =
      platform::files::ToWindowsName(platform::files::BaseDirectory()) + "\\Dravo\\Sound\\" + name;
  // SND_ASYNC returns without waiting for the sound to end, and SND_NODEFAULT keeps a missing file
  // silent instead of playing the system's default sound.
  return PlaySoundA(path.c_str(), nullptr, SND_ASYNC | SND_FILENAME | SND_NODEFAULT) ? S_OK
                                                                                     : E_FAIL;
}

HRESULT SimGameHost::SetIcon(HICON icon) {
  m_Log->Record("IGameHost::SetIcon", icon ? "icon" : "none");
  m_Icon = icon;
  return S_OK;
}

HRESULT SimGameHost::SetTitle(const char* title) {
  // Stored before it is logged, because the log entry takes its detail from the member, where null
  // has already become empty.
  m_Title = title ? title : "";
  m_Log->Record("IGameHost::SetTitle", m_Title);
  return S_OK;
}

int SimGameHost::OnLinkFrame(unsigned char command, const uint8_t* frame, int length) {
  // Logged under the link's name, so a search for "IGameHost::" does not include link frames.
  m_Log->Record("CGameLink::SendCmd", std::to_string(command));
  if (m_Server) m_Server->OnLinkFrame(command, std::vector<uint8_t>(frame, frame + length));
  return 0;
}

}  // namespace tolvic::sim
