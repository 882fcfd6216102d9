// How a host's protocol end plugs into the table server. The end (hosts/<host>/server/) makes
// one EndSession per connection; the session reads the host's frames, calls the TableCore for
// its participant, and implements Participant to write the core's notices back as the host's
// frames through the FrameSender. All of it runs on the transport's thread.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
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

// Takes a session's participant out of the table once: `id` is kNoParticipant afterwards,
// so a later close or the session's end does not remove it again (the core may call the
// session back while it leaves). False when it was not at the table.
inline bool LeaveTable(TableCore& core, ParticipantId& id) {
  if (id == kNoParticipant) return false;
  const ParticipantId leaving = id;
  id = kNoParticipant;
  core.Remove(leaving);
  return true;
}

// A session's log line: "<end> connection <n> (user <id>): <line>", the user once known.
inline std::string ConnectionLine(std::string_view end, ConnectionId connection,
                                  std::int64_t userId, const std::string& line) {
  std::string who = std::string(end) + " connection " + std::to_string(connection);
  if (userId > 0) who += " (user " + std::to_string(userId) + ")";
  return who + ": " + line;
}

}  // namespace table
