// ServerLink: the simulated Tolvic host's connection to a game server over the host's wire
// (hosts/tolvic/wire/tolvic_wire.h). Up go the hello and what the client sends (the link is
// the table's IServerUplink); down come the server's messages, which it hands to the table
// as the host does: who sits where (the player table first, then PlayerChanged), the table's
// reset, start and stop, the game's state, the game events and the result.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "hosts/table/transport/connection.h"
#include "hosts/tolvic/simulator/tolvic_table.h"
#include "hosts/tolvic/wire/tolvic_wire.h"

namespace tolvic::sim {

class ServerLink final : public IServerUplink {
 public:
  // Neither is owned; the link becomes the table's server.
  ServerLink(TolvicTable& table, table::ClientLink& link);
  ~ServerLink() override;

  bool Hello(const wire::Hello& hello);

  enum class Got { kNothing, kMessage, kClosed, kRefused, kBad };
  // Waits up to `timeout` for one message from the server and applies it.
  Got Poll(std::chrono::milliseconds timeout);
  // Called with each message before the table gets it.
  std::function<void(const wire::Down&)> onMessage;
  // Called with each command of the client before it goes up (link: a link frame, else a
  // site command).
  std::function<void(bool link, int command, const std::vector<uint8_t>& bytes)> onSend;

  std::optional<wire::Welcome> Welcomed() const { return m_Welcome; }
  const std::string& Failure() const { return m_Failure; }
  size_t Sent() const { return m_Sent; }

  // IServerUplink: the client's commands, up as they were sent.
  void OnSiteCmd(int command, const std::vector<uint8_t>& data) override;
  void OnLinkFrame(int command, const std::vector<uint8_t>& frame) override;

 private:
  void Apply(const wire::Down& down);
  void SendUp(const std::vector<uint8_t>& frame);

  TolvicTable& m_Table;
  table::ClientLink& m_Link;
  std::optional<wire::Welcome> m_Welcome;
  std::string m_Name;
  std::string m_Failure;
  size_t m_Sent = 0;
};

}  // namespace tolvic::sim
