// How the host reaches its hall server: a link that carries whole hall packets (the bytes of
// one CSerBuffer: header and fields, at most 30720 bytes) both ways. The simulator's scripted
// server, an in-process queue and a TCP connection are links. The host logs in first
// (CPlayer::Connect): it sends ptHostLoginReq and waits for ptHostLoginAck, which gives the
// room's server information and the own user, table and chair; then its network thread takes
// every further packet from Receive and hands it to CPlayer::ProcessPacket.
//
// Login packets (this host's own, never handed to the plug-in), in the host buffer's encoding
// (32-bit values little-endian; a string is a uint32 length and, when below 4096, its bytes):
//   ptHostLoginReq (1): header, string user name, int32 user id, int32 table, int32 chair
//                       (the seat asked for; -1 to watch)
//   ptHostLoginAck (2): header, int32 result (0: logged in), string game name, string server
//                       name, three strings (descriptive texts), string value list, int32 seat
//                       count, int32 server parameter, int32 server id, int32 user id, int32
//                       table, int32 chair
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "hosts/kerrowv2/hall_records.h"

namespace kerrowv2 {

constexpr uint32_t ptHostLoginReq = 1;
constexpr uint32_t ptHostLoginAck = 2;
// Header alone, pushed by the host itself: its network thread runs the work posted with
// CPlayer::PostToNetworkThread (never handed to the plug-in).
constexpr uint32_t ptHostWake = 3;
// Header alone, sent by the host: the player asks to start (the game window's ready request,
// CDlgGame::GameStartReq).
constexpr uint32_t ptHostGameStartReq = 4;

struct HallLoginRequest {
  std::string userName;  // GBK
  int32_t userId = 0;
  int32_t table = -1;
  int32_t chair = -1;
};

struct HallLoginReply {
  int32_t result = -1;  // 0: logged in
  ptGServerInfo serverInfo;
  int32_t userId = 0;
  int32_t table = -1;
  int32_t chair = -1;
};

class IHallLink {
 public:
  virtual ~IHallLink() = default;
  // One whole packet to the server; any thread. False when it cannot be sent.
  virtual bool Send(const uint8_t* data, size_t size) = 0;
  // The next packet from the server; blocks. False once the link is closed.
  virtual bool Receive(std::vector<uint8_t>& packet) = 0;
  // Ends the link: a Receive blocked now or later answers false. Any thread.
  virtual void Close() = 0;
};

}  // namespace kerrowv2
