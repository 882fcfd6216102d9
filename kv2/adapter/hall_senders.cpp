/*
 * Builds outgoing hall packets and passes them to a peer. Every sender writes the header and then
 * its fields into a heap buffer of its own, which is freed when the sender returns, and ends in
 * the shared Send step. Only the game message can be turned down earlier, when its length is
 * negative or its payload does not fit.
 */
#include "kv2/adapter/hall_senders.h"

#include <memory>

#include "hosts/kerrowv2/log.h"
#include "hosts/kerrowv2/peer.h"
#include "kv2/adapter/hall_packets.h"

namespace {

// Single writes are not checked by the senders, so an overflow is caught here, before a cut packet
// could go out.
bool Send(CPeer* peer, CSerBuffer& buffer, uint32_t type) {
  if (peer != nullptr && !buffer.HasOverflow() && peer->SendPacket(buffer)) return true;
  glog.log("CMyPlayer::SendPacket", "packet %u not sent", type);
  return false;
}

}  // namespace

bool SendGameLogic(CPeer* peer, uint32_t table, uint32_t subType, const void* data, int length) {
  auto buffer = std::make_unique<CSerBuffer>();
  ptGameLogic record;
  record.table = table;
  record.subType = subType;
  record.payload = static_cast<const uint8_t*>(data);
  record.payloadLength = data != nullptr && length > 0 ? static_cast<uint32_t>(length) : 0;
  // A negative length is tested by itself because the record already holds 0 for it and would be
  // written as an empty message. Null data with a positive length does go out, as the bare head.
  if (length < 0 || !WriteGameLogic(*buffer, record)) {
    glog.log("CMyDlgGame::SendGameLogic", "game message %u of %d bytes refused", subType, length);
    return false;
  }
  return Send(peer, *buffer, GAME_PACKAGE_LOGIC);
}

bool SendEnableWatch(CPeer* peer, bool enabled) {
  auto buffer = std::make_unique<CSerBuffer>();
  *buffer << ptPacketHeader(HP_ENABLE_WATCH_REQ) << int32_t{enabled ? 1 : 0};
  return Send(peer, *buffer, HP_ENABLE_WATCH_REQ);
}

bool SendTextPacket(CPeer* peer, uint32_t type, const std::string& first,
                    const std::string& second) {
  auto buffer = std::make_unique<CSerBuffer>();
  *buffer << ptPacketHeader(type);
  WritePacketString(*buffer, first);
  WritePacketString(*buffer, second);
  return Send(peer, *buffer, type);
}

bool SendGameText(CPeer* peer, char value, const std::string& text, const std::string& extra) {
  auto buffer = std::make_unique<CSerBuffer>();
  *buffer << ptPacketHeader(HP_GAME_TEXT_REQ) << value;
  WritePacketString(*buffer, text);
  WritePacketString(*buffer, extra);
  return Send(peer, *buffer, HP_GAME_TEXT_REQ);
}

bool SendGameEnterReq(CPeer* peer, uint32_t table) {
  auto buffer = std::make_unique<CSerBuffer>();
  WriteGameEnterReq(*buffer, table);
  return Send(peer, *buffer, HP_GAME_ENTER_REQ);
}
