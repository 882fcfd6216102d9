// The two sides of a framed connection, as the transports offer them. A server transport
// tells its ConnectionSink of each connection's opening, frames and close, all on one thread
// (the transport's), and takes frames to send through FrameSender. A client holds a
// ClientLink. Sending never blocks on a slow peer: each direction's queue is bounded, and a
// full queue or a bad frame drops that one connection, with one log line.
#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace table {

using ConnectionId = std::uint64_t;

enum class CloseReason : std::uint8_t {
  PeerClosed,   // the peer ended the connection between frames
  CutMidFrame,  // the peer ended it inside a frame
  BadFrame,     // a length over the maximum
  QueueFull,    // the send queue toward the peer was full
  Closed,       // this side closed it
  Error,        // the socket failed
};
std::string_view ToString(CloseReason reason);

class ConnectionSink {
 public:
  virtual ~ConnectionSink() = default;
  virtual void OnOpen(ConnectionId id) = 0;
  virtual void OnFrame(ConnectionId id, std::span<const std::uint8_t> frame) = 0;
  // Once per connection, also after this side's Close; the id is not used again.
  virtual void OnClose(ConnectionId id, CloseReason reason) = 0;
  virtual void OnTick() {}  // now and then (time-outs)
};

class FrameSender {
 public:
  virtual ~FrameSender() = default;
  // Queues one frame; false when the connection is gone, or the queue was full (the
  // connection is then dropped and its OnClose follows later, never from inside Send).
  virtual bool Send(ConnectionId id, std::span<const std::uint8_t> frame) = 0;
  // Sends what is queued, then ends the connection; its OnClose follows later.
  virtual void Close(ConnectionId id) = 0;
};

class ClientLink {
 public:
  enum class Status { Frame, Timeout, Closed };
  virtual ~ClientLink() = default;
  virtual bool Send(std::span<const std::uint8_t> frame) = 0;  // false: closed or dropped
  // Waits up to `timeout` for the next frame. One thread receives; another may send meanwhile.
  virtual Status Receive(std::vector<std::uint8_t>& frame, std::chrono::milliseconds timeout) = 0;
  // Any thread; a Receive waiting on another thread returns (Closed).
  virtual void Close() = 0;
};

}  // namespace table
