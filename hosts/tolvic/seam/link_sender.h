// CGameLinkSender: the host-owned object through which the client sends link commands. The
// host allocates it, sets the starting scramble word and hands its address out with
// IGameHost::GetLinkObject; the client implements Send and NextKey on this layout. A frame is
// the word before it (little-endian) followed by the payload XORed word by word with the
// successive keys; the last key becomes the word for the next frame.
#pragma once

#include <cstddef>
#include <cstdint>

#include "hosts/tolvic/library/game_link.h"

struct CGameLinkSender {
  uint32_t m_HostValue;  // the host's, not used by the client
  CGameLink m_Link;
  uint16_t m_Word;  // the current scramble word

  // 1 when refused (a command byte of 239 or more, a negative length, null data with a
  // length, more than kMaxLinkPayload bytes); otherwise CGameLink::SendCmd's result.
  int Send(int command, const void* data, int length);
  // The next keystream word (the key's multiplier and addend: library/link_key.h).
  static uint16_t NextKey(uint32_t word);
};
static_assert(offsetof(CGameLinkSender, m_Link) == 8);
static_assert(offsetof(CGameLinkSender, m_Word) == 16);
static_assert(sizeof(CGameLinkSender) == 24);

// The frame buffer holds 4096 bytes: the word and at most 4094 bytes of payload.
constexpr int kLinkFrameSize = 4096;
constexpr int kMaxLinkPayload = kLinkFrameSize - 2;
// Command bytes from here on are refused.
constexpr int kFirstRefusedLinkCommand = 239;
