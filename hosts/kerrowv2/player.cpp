/*
 * Logs in to the hall server, runs the network thread that feeds packets to ProcessPacket, and
 * keeps the host's records. Connect does the login on the caller's thread, fills the records and
 * starts Run; Disconnect stops the thread, then drops the link. The record accessors lock
 * m_RecordLock themselves, while UserLocked and TableLocked expect the caller to hold it. That
 * mutex is not recursive, so code holding it must not call a locking accessor. Posted work has its
 * own mutex.
 */
#include "hosts/kerrowv2/player.h"

#include <chrono>
#include <condition_variable>
#include <future>

#include "hosts/kerrowv2/host_calls.h"
#include "hosts/kerrowv2/log.h"

CPlayer::CPlayer() = default;

// Must stop the thread while this class's OnStopRequested is still in place: called from ~CThread,
// Stop would reach the empty base version, and Run could stay blocked in Receive on an open link.
CPlayer::~CPlayer() { Disconnect(); }

void CPlayer::ProcessPacket(uint32_t type, CSerBuffer& buffer) { ApplyRecordUpdate(type, buffer); }

void CPlayer::OnPacket(const ptChatMessageAck& record) {
  kerrowv2::HostCalls::Record("OnPacket 134 " + record.text1 + "|" + record.text2);
}

void CPlayer::OnPacket(const ptRoomChatMessageAck& record) {
  kerrowv2::HostCalls::Record("OnPacket 136 " + std::to_string(record.senderId) + "|" +
                              record.text1 + "|" + record.text2);
}

void CPlayer::OnPacket(const ptPrivateChatMessageAck& record) {
  kerrowv2::HostCalls::Record("OnPacket 151 " + record.text);
}

void CPlayer::OnPacket(const ptForceAlertNoEnoughMoneyNot& record) {
  kerrowv2::HostCalls::Record("OnPacket 268 " + record.text1 + "|" + record.text2);
}

namespace {

bool ReadLoginReply(const std::vector<uint8_t>& bytes, kerrowv2::HallLoginReply& reply) {
  if (bytes.size() > CSerBuffer::kCapacity) return false;
  CSerBuffer buffer;
  buffer.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
  buffer.SetPos(0);
  ptPacketHeader header;
  buffer >> header;
  if (header.type != kerrowv2::ptHostLoginAck) return false;
  ptGServerInfo& info = reply.serverInfo;
  buffer >> reply.result;
  kerrowv2::ReadHostString(buffer, info.gameName);
  kerrowv2::ReadHostString(buffer, info.serverName);
  kerrowv2::ReadHostString(buffer, info.text1);
  kerrowv2::ReadHostString(buffer, info.text2);
  kerrowv2::ReadHostString(buffer, info.text3);
  kerrowv2::ReadHostString(buffer, info.valueList);
  int32_t seatCount = info.seatCount;
  buffer >> seatCount >> info.serverParam >> info.serverId;
  buffer >> reply.userId >> reply.table >> reply.chair;
  info.seatCount = seatCount;
  // The results of the string reads are not looked at one by one; the buffer's error flag is
  // checked here instead. The seat count is held to 1 to 64 because TableLocked sizes seat lists
  // with it, and a negative count cast to size_t would ask for a huge list.
  return !buffer.HasReadError() && info.seatCount > 0 && info.seatCount <= 64;
}

}  // namespace

bool CPlayer::Connect(kerrowv2::IHallLink* link, const kerrowv2::HallLoginRequest& request,
                      unsigned timeoutMs) {
  // IsRunning stays true after Run has ended on a closed link, so connecting again needs
  // Disconnect first.
  if (link == nullptr || IsRunning()) return false;
  CSerBuffer out;
  out << ptPacketHeader(kerrowv2::ptHostLoginReq);
  kerrowv2::WriteHostString(out, request.userName);
  out << request.userId << request.table << request.chair;
  if (!link->Send(out.GetData(), out.GetSize())) {
    glog.log("CPlayer::Connect", "login request not sent");
    return false;
  }
  // The answer is waited for on a helper so that a silent server cannot hang the host.
  auto answer = std::async(std::launch::async, [link] {
    std::vector<uint8_t> bytes;
    kerrowv2::HallLoginReply reply;
    if (!link->Receive(bytes) || !ReadLoginReply(bytes, reply)) reply.result = -1;
    return reply;
  });
  if (answer.wait_for(std::chrono::milliseconds(timeoutMs)) != std::future_status::ready) {
    // Makes the blocked Receive answer false. Without it the return below would hang, because a
    // future from std::async waits for its task in its destructor.
    link->Close();
    glog.log("CPlayer::Connect", "no login answer");
    return false;
  }
  const kerrowv2::HallLoginReply reply = answer.get();
  if (reply.result != 0) {
    glog.log("CPlayer::Connect", "login refused (%d)", reply.result);
    return false;
  }
  SetServerInfo(reply.serverInfo);
  {
    // Released at the end of this block, before SetOwnSeat takes the same mutex; holding it across
    // that call would deadlock. A name already on record is kept.
    auto lock = LockRecords();
    HallUserRecord& self = UserLocked(reply.userId);
    if (self.name.empty()) self.name = request.userName;
  }
  SetOwnSeat(reply.userId, reply.table, reply.chair);
  // Run reads the link once, at its beginning, so it must be set before Start. The records above
  // are likewise filled before the first packet is handled.
  SetLink(link);
  return Start();
}

void CPlayer::Disconnect() {
  // Comes first because OnStopRequested needs the link in order to close it.
  Stop();
  SetLink(nullptr);
}

void CPlayer::PostToNetworkThread(std::function<void()> work) {
  std::lock_guard lock(m_WorkLock);
  m_Work.push_back(std::move(work));
}

void CPlayer::OnStopRequested() {
  if (kerrowv2::IHallLink* link = GetLink()) link->Close();
}

void CPlayer::Run() {
  std::vector<uint8_t> bytes;
  kerrowv2::IHallLink* link = GetLink();
  while (link != nullptr && !StopRequested() && link->Receive(bytes)) {
    // The type sits in bytes 4 to 7, so a shorter packet is dropped before they are read. Low byte
    // first, 04 01 00 00 gives 4 + 256 = 260.
    if (bytes.size() < 8 || bytes.size() > CSerBuffer::kCapacity) {
      glog.log("CPlayer::Run", "packet of %zu bytes refused", bytes.size());
      continue;
    }
    const uint32_t type = static_cast<uint32_t>(bytes[4]) | static_cast<uint32_t>(bytes[5]) << 8 |
                          static_cast<uint32_t>(bytes[6]) << 16 |
                          static_cast<uint32_t>(bytes[7]) << 24;
    if (type == kerrowv2::ptHostWake) {
      std::deque<std::function<void()>> work;
      {
        std::lock_guard lock(m_WorkLock);
        // Taking the whole queue lets the errands run unlocked, so one may post more work itself;
        // that work waits for the next wake packet.
        work.swap(m_Work);
      }
      for (auto& errand : work) errand();
      continue;
    }
    auto* buffer = new CSerBuffer;
    buffer->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    buffer->SetPos(0);
    // An exception leaving the thread's function would end the process; caught here, it costs one
    // packet and the loop goes on.
    try {
      ProcessPacket(type, *buffer);
    } catch (...) {
      glog.log("CPlayer::Run", "packet %u: handler failed", type);
    }
  }
}

ptGServerInfo CPlayer::GetGSInfo() const {
  auto lock = LockRecords();
  return m_ServerInfo;
}

std::string CPlayer::GetUserName(int userId) const {
  auto lock = LockRecords();
  auto it = m_Users.find(userId);
  return it != m_Users.end() ? it->second.name : std::string();
}

std::string CPlayer::GetGameType() const {
  auto lock = LockRecords();
  return m_GameType;
}

int CPlayer::GetOwnUserId() const {
  auto lock = LockRecords();
  return m_OwnUserId;
}

int CPlayer::GetOwnTable() const {
  auto lock = LockRecords();
  return m_OwnTable;
}

int CPlayer::GetOwnChair() const {
  auto lock = LockRecords();
  return m_OwnChair;
}

int CPlayer::GetTableParam() const {
  auto lock = LockRecords();
  return m_TableParam;
}

HallUserRecord& CPlayer::UserLocked(int userId) {
  // An existing record is left alone; a new one gets its id and defaults for the rest. The caller
  // keeps LockRecords() for as long as it uses the reference.
  auto [it, inserted] = m_Users.try_emplace(userId);
  if (inserted) it->second.userId = userId;
  return it->second;
}

HallTableRecord& CPlayer::TableLocked(int table) {
  HallTableRecord& record = m_Tables[table];
  // Seat lists only grow here: with a seat count of 4, a new table gets four zeros, meaning empty
  // seats, while a list of 6 stays at 6.
  if (record.seats.size() < static_cast<size_t>(m_ServerInfo.seatCount))
    record.seats.resize(static_cast<size_t>(m_ServerInfo.seatCount), 0);
  return record;
}

HallUserRecord CPlayer::GetUserRecord(int userId) {
  auto lock = LockRecords();
  return UserLocked(userId);
}

HallTableRecord CPlayer::GetTableRecord(int table) {
  auto lock = LockRecords();
  return TableLocked(table);
}

void CPlayer::SetUserState(int userId, int state) {
  auto lock = LockRecords();
  UserLocked(userId).state = state;
}

void CPlayer::SetTableGameValue(int table, int value) {
  auto lock = LockRecords();
  TableLocked(table).gameValue = value;
}

bool CPlayer::GetGameFlag(int index) const {
  auto lock = LockRecords();
  // An index outside 0 to 6 reads as false, and SetGameFlag ignores it.
  return index >= 0 && index < GAME_FLAG_COUNT && m_GameFlags[index];
}

void CPlayer::SetGameFlag(int index, bool value) {
  auto lock = LockRecords();
  if (index >= 0 && index < GAME_FLAG_COUNT) m_GameFlags[index] = value;
}

void CPlayer::ResetGameFlags() {
  auto lock = LockRecords();
  for (bool& flag : m_GameFlags) flag = false;
  m_GameFlagList.clear();
}

void CPlayer::SetServerInfo(const ptGServerInfo& info) {
  auto lock = LockRecords();
  m_ServerInfo = info;
}

void CPlayer::SetOwnSeat(int userId, int table, int chair) {
  auto lock = LockRecords();
  m_OwnUserId = userId;
  m_OwnTable = table;
  m_OwnChair = chair;
  HallUserRecord& self = UserLocked(userId);
  self.table = table;
  self.chair = chair;
}

void CPlayer::SetUserRecord(const HallUserRecord& record) {
  auto lock = LockRecords();
  m_Users[record.userId] = record;
}

void CPlayer::SetTableRecord(int table, const HallTableRecord& record) {
  auto lock = LockRecords();
  m_Tables[table] = record;
}

void CPlayer::SetTableParam(int value) {
  auto lock = LockRecords();
  m_TableParam = value;
}

void CPlayer::SetGameType(const std::string& text) {
  auto lock = LockRecords();
  m_GameType = text;
}

void CPlayer::SetMoneyNames(const std::string& typeName, const std::string& unitName) {
  // Set before the plug-in runs: the pointers handed out stay valid.
  m_MoneyTypeName = typeName;
  m_MoneyUnitName = unitName;
}

namespace kerrowv2 {

void WriteHostString(CSerBuffer& buffer, const std::string& text) {
  const auto length = static_cast<uint32_t>(text.size());
  buffer << length;
  // From 4096 bytes on, only the length is written: "hello" takes 4 + 5 = 9 bytes, a 5000-byte
  // text just 4.
  if (length < 4096) buffer.Write(text.data(), length);
}

bool ReadHostString(CSerBuffer& buffer, std::string& text) {
  uint32_t length = 0;
  if (buffer.Remaining() < 4) {
    buffer >> length;  // flags the short read
    return false;
  }
  buffer >> length;
  // The counterpart of WriteHostString: no bytes follow such a length, so nothing is skipped and
  // the read counts as a success.
  if (length >= 4096) return true;
  std::string bytes(length, '\0');
  if (!buffer.Read(bytes.data(), length)) return false;
  text = std::move(bytes);
  return true;
}

}  // namespace kerrowv2
