// The client's side of the link channel: CGameLinkSender::Send scrambles a payload behind the
// current word and hands the frame to the host library's CGameLink::SendCmd.
#include <cstring>

#include "hosts/tolvic/library/link_key.h"
#include "hosts/tolvic/seam/link_sender.h"
#include "platform/diag/diag.h"

uint16_t CGameLinkSender::NextKey(uint32_t word) {
  const LinkKey key = GetLinkKey();
  return static_cast<uint16_t>(((word & 0xFFFFu) * key.multiplier + key.addend) >> 16);
}

int CGameLinkSender::Send(int command, const void* data, int length) {
  if (static_cast<uint8_t>(command) >= kFirstRefusedLinkCommand || length < 0 ||
      (length > 0 && !data) || length > kMaxLinkPayload) {
    DRAVO_WARN("tolvic", "link command %d with %d bytes refused", command, length);
    return 1;
  }
  // The frame: the word before it, then the payload; an odd payload's last word has its
  // upper byte in the buffer behind the payload, which is not sent.
  uint8_t frame[kLinkFrameSize] = {};
  if (length > 0) std::memcpy(frame + 2, data, static_cast<size_t>(length));
  uint16_t word = m_Word;
  frame[0] = static_cast<uint8_t>(word);
  frame[1] = static_cast<uint8_t>(word >> 8);
  for (int i = 0; i < (length + 1) / 2; ++i) {
    word = NextKey(word);
    uint8_t* at = frame + 2 + 2 * i;
    const uint16_t plain = static_cast<uint16_t>(at[0] | (at[1] << 8));
    const uint16_t scrambled = plain ^ word;
    at[0] = static_cast<uint8_t>(scrambled);
    at[1] = static_cast<uint8_t>(scrambled >> 8);
  }
  m_Word = word;
  return m_Link.SendCmd(static_cast<unsigned char>(command), frame, length + 2);
}
