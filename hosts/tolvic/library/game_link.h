// CGameLink: the Tolvic host library's second channel to the game server. The host installs
// the sink that carries the frames (its connection; the simulator's server seam); the client
// calls SendCmd only through CGameLinkSender (seam/link_sender.h), which scrambles first.
#pragma once

#include <cstdint>

class ILinkSink {
 public:
  // One frame as sent; the result is handed back to the sender unchanged.
  virtual int OnLinkFrame(unsigned char command, const uint8_t* frame, int length) = 0;

 protected:
  ~ILinkSink() = default;
};

class CGameLink {
 public:
  // Hands the frame to the sink; -1 (with a log line) when none is installed or the frame
  // is malformed (negative length, or null bytes with a length).
  int SendCmd(unsigned char command, const void* frame, int length);
  void SetSink(ILinkSink* sink) { m_Sink = sink; }

  ILinkSink* m_Sink = nullptr;
};
static_assert(sizeof(CGameLink) == sizeof(void*));
