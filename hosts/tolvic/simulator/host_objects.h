// The simulated host's objects: IGameHost, IGameSite, IPlayerTable, IPlayer and ITraceSink,
// each recording every call it gets into one HostCallLog. The host owns the link sender it
// hands out (with the start word chosen for the table) and passes frames and site commands
// up to the server.
#pragma once

#include <string>
#include <vector>

#include "hosts/tolvic/seam/host_objects.h"
#include "hosts/tolvic/simulator/server_seam.h"

namespace tolvic::sim {

struct HostCall {
  std::string name;    // "IGameHost::SetTitle"
  std::string detail;  // the arguments that matter, as text (GBK)
};

class HostCallLog {
 public:
  void Record(std::string name, std::string detail = {});
  const std::vector<HostCall>& Calls() const { return m_Calls; }
  // The names of the calls whose name starts with `prefix`, in order.
  std::vector<std::string> Names(const std::string& prefix = {}) const;
  size_t Count(const std::string& name) const;
  void Clear() { m_Calls.clear(); }

 private:
  std::vector<HostCall> m_Calls;
};

class SimPlayer final : public IPlayer {
 public:
  SimPlayer(HostCallLog* log, PlayerInfo info) : m_Log(log), m_Info(std::move(info)) {}
  PlayerInfo& Info() { return m_Info; }
  int HasInfo() override;
  int IsPlayer() override;
  int GetState(int) override;
  int GetSeat(int) override;
  // Copies the name cut to the buffer on a character boundary, terminated.
  HRESULT GetName(char* buffer, int size) override;
  int GetFace(int) override;
  int GetRights(int) override;

 private:
  HostCallLog* m_Log;
  PlayerInfo m_Info;
};

class SimPlayerTable final : public IPlayerTable {
 public:
  explicit SimPlayerTable(HostCallLog* log) : m_Log(log) {}
  // The player on a seat (null: none).
  void Seat(int seat, IPlayer* player) { m_Seats[seat & 1] = player; }
  HRESULT GetPlayer(int seat, IPlayer** out) override;
  int GetCount() override;

 private:
  HostCallLog* m_Log;
  IPlayer* m_Seats[2] = {nullptr, nullptr};
};

class SimGameSite final : public IGameSite {
 public:
  SimGameSite(HostCallLog* log, SimPlayerTable* table) : m_Log(log), m_Table(table) {}
  void SetServer(IServerUplink* server) { m_Server = server; }
  void SetSelf(SimPlayer* self) { m_Self = self; }
  int References() const { return m_References; }

  HRESULT QueryInterface(REFIID, void** out) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT SendCmd(int command, const void* data, int length) override;
  HRESULT GetPlayerTable(IPlayerTable** out) override;
  HRESULT GetSelf(IPlayer** out) override;

 private:
  HostCallLog* m_Log;
  SimPlayerTable* m_Table;
  IServerUplink* m_Server = nullptr;
  SimPlayer* m_Self = nullptr;
  int m_References = 0;
};

class SimTraceSink final : public ITraceSink {
 public:
  explicit SimTraceSink(HostCallLog* log, int answer = 7) : m_Log(log), m_Answer(answer) {}
  int Connect() override;
  ULONG Release() override;
  int Connects() const { return m_Connects; }
  int Releases() const { return m_Releases; }

 private:
  HostCallLog* m_Log;
  int m_Answer;
  int m_Connects = 0;
  int m_Releases = 0;
};

class SimGameHost final : public IGameHost, private ILinkSink {
 public:
  explicit SimGameHost(HostCallLog* log);
  void SetServer(IServerUplink* server) { m_Server = server; }
  void SetTableWindow(HWND window) { m_TableWindow = window; }
  void SetResourceInstance(HINSTANCE module) { m_Resources = module; }
  void SetRecordDir(std::string dir) { m_RecordDir = std::move(dir); }
  // The sink GetTraceSink hands out (null: none).
  void SetTraceSink(ITraceSink* sink) { m_TraceSink = sink; }
  // The link sender's start word and the host's own value in it.
  void SetLink(uint16_t word, uint32_t hostValue);
  CGameLinkSender& Link() { return m_Link; }
  HICON Icon() const { return m_Icon; }
  const std::string& Title() const { return m_Title; }

  HRESULT Attention() override;
  HINSTANCE GetResourceInstance() override;
  const char* GetRecordDir() override;
  HRESULT GetTraceSink(ITraceSink** out) override;
  HRESULT GetLinkObject(CGameLinkSender** out) override;
  // Plays "<base>\Dravo\Sound\<name>"; a name with a path in it is refused.
  HRESULT PlaySound(const char* waveName, int flags) override;
  HRESULT SetIcon(HICON icon) override;
  HRESULT SetTitle(const char* title) override;

 private:
  int OnLinkFrame(unsigned char command, const uint8_t* frame, int length) override;

  HostCallLog* m_Log;
  IServerUplink* m_Server = nullptr;
  HWND m_TableWindow = nullptr;
  HINSTANCE m_Resources = nullptr;
  std::string m_RecordDir;
  ITraceSink* m_TraceSink = nullptr;
  CGameLinkSender m_Link{};
  HICON m_Icon = nullptr;
  std::string m_Title;
};

}  // namespace tolvic::sim
