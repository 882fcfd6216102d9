// How a host's protocol end plugs into the table server. The end (hosts/<host>/server/) makes
// one EndSession per connection; the session reads the host's frames, calls the TableCore for
// its participant, and implements Participant to write the core's notices back as the host's
// frames through the FrameSender. All of it runs on the transport's thread.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "hosts/table/core/table_core.h"
#include "hosts/table/transport/connection.h"

namespace table {

struct EndContext {
  TableCore& core;
  FrameSender& sender;
  ConnectionId connection;
  LogSink log;
};

class EndSession {
 public:
  virtual ~EndSession() = default;
  // One frame from the peer. A frame the end cannot read is logged and dropped (the session
  // may also close the connection through the sender); it never throws.
  virtual void OnFrame(std::span<const std::uint8_t> frame) = 0;
  // The connection is gone: leave the table (a player's game ends as left).
  virtual void OnClosed(CloseReason reason) = 0;
};

class ProtocolEnd {
 public:
  virtual ~ProtocolEnd() = default;
  virtual std::string_view Name() const = 0;
  virtual std::uint32_t MaxFrame() const = 0;  // the transport's frame maximum for this end
  virtual std::unique_ptr<EndSession> Open(const EndContext& context) = 0;
};

}  // namespace table
