/*
 * Packs and unpacks the message header with shifts, so the wire's byte order does not depend on
 * the machine's. SetHead trims the fields to their bit widths, Write packs them and Read reverses
 * that.
 */
#include "hosts/hall/kerrow25/v_net_msg_head.h"

void VNetMsgHead::SetHead(uint16_t totalSize, uint8_t main, uint8_t sub, bool compress,
                          bool encrypt, bool send_direct) {
  size = static_cast<uint16_t>(totalSize & 0x7FFF);
  mainType = static_cast<uint8_t>(main & 0x3F);
  subId = sub;
  compressed = compress;
  encrypted = encrypt;
  direct = send_direct;
}

void VNetMsgHead::Write(uint8_t* out) const {
  uint16_t word = static_cast<uint16_t>((size & 0x7FFF) | (compressed ? 0x8000 : 0));
  out[0] = static_cast<uint8_t>(word & 0xFF);
  out[1] = static_cast<uint8_t>(word >> 8);
  // Main type 5 with only the direct flag gives 5 << 2 | 2 = 0x16.
  out[2] = static_cast<uint8_t>((mainType << 2) | (encrypted ? 1 : 0) | (direct ? 2 : 0));
  out[3] = subId;
}

// The size field is not compared with length here; a caller that needs a whole message checks that
// itself, as HandleMessage does.
bool VNetMsgHead::Read(const uint8_t* data, size_t length, VNetMsgHead& out) {
  if (data == nullptr || length < kSize) return false;
  uint16_t word = static_cast<uint16_t>(data[0] | (data[1] << 8));
  out.size = static_cast<uint16_t>(word & 0x7FFF);
  out.compressed = (word & 0x8000) != 0;
  out.mainType = static_cast<uint8_t>(data[2] >> 2);
  out.encrypted = (data[2] & 1) != 0;
  out.direct = (data[2] & 2) != 0;
  out.subId = data[3];
  return true;
}

bool VNetMsgHead::HasMainType(const uint8_t* data, size_t length, uint8_t main) {
  return data != nullptr && length >= 3 && (data[2] & 0xFC) == static_cast<uint8_t>(main << 2);
}
