/*
 * Carries traffic between the simulated table and a real server connection. Hello goes first and
 * stores the name that the welcome later seats. After that the caller keeps calling Poll, which
 * takes one message at a time, decodes it and lets Apply turn it into calls on the table. Commands
 * from the client arrive through the IServerUplink methods and are wrapped and sent at once.
 */
#include "hosts/tolvic/simulator/server_link.h"

#include "platform/diag/diag.h"

namespace tolvic::sim {

ServerLink::ServerLink(TolvicTable& table, table::ClientLink& link) : m_Table(table), m_Link(link) {
  m_Table.SetServer(this);
}

// Takes the link off the table, which would otherwise keep a pointer to a destroyed object; the
// table must therefore still exist here.
ServerLink::~ServerLink() { m_Table.SetServer(nullptr); }

void ServerLink::SendUp(const std::vector<uint8_t>& frame) {
  // Counts only what the connection accepted; a failed send is not reported to the client.
  if (m_Link.Send(frame)) ++m_Sent;
}

bool ServerLink::Hello(const wire::Hello& hello) {
  m_Name = hello.name;
  const std::vector<uint8_t> frame = wire::Write(hello);
  if (!m_Link.Send(frame)) return false;
  ++m_Sent;
  return true;
}

void ServerLink::OnSiteCmd(int command, const std::vector<uint8_t>& data) {
  if (onSend) onSend(false, command, data);
  SendUp(wire::Write(wire::SiteCmdUp{command, data}));
}

void ServerLink::OnLinkFrame(int command, const std::vector<uint8_t>& frame) {
  if (onSend) onSend(true, command, frame);
  SendUp(wire::Write(wire::LinkFrameUp{static_cast<uint8_t>(command), frame}));
}

ServerLink::Got ServerLink::Poll(std::chrono::milliseconds timeout) {
  std::vector<uint8_t> frame;
  switch (m_Link.Receive(frame, timeout)) {
    case table::ClientLink::Status::Timeout: return Got::kNothing;
    case table::ClientLink::Status::Closed:
      // An earlier reason is kept, so a refused hello is not hidden by the close that follows it.
      if (m_Failure.empty()) m_Failure = "the server closed the connection";
      return Got::kClosed;
    case table::ClientLink::Status::Frame: break;
  }
  wire::Down down;
  std::string why;
  if (!wire::Read(frame, down, &why)) {
    // The server's bytes are outside input too: refused, and the table goes on.
    DRAVO_WARN("host", "message from the server refused: %s", why.c_str());
    return Got::kBad;
  }
  if (onMessage) onMessage(down);
  // Tested after onMessage, so an observer also sees the refusal, but before Apply, so a refused
  // welcome never reaches the table.
  if (down.type == wire::DownType::kWelcome && down.welcome.result != 0) {
    m_Failure = "the server did not take the hello (" + std::to_string(down.welcome.result) + ")";
    return Got::kRefused;
  }
  Apply(down);
  return Got::kMessage;
}

void ServerLink::Apply(const wire::Down& d) {
  switch (d.type) {
    case wire::DownType::kWelcome:
      m_Welcome = d.welcome;
      if (d.welcome.watching) {
        m_Table.SetSelfWatching(d.welcome.seat, m_Name);
      } else {
        // The local user sits on its seat before the table's reset asks who it is.
        PlayerInfo self;
        self.name = m_Name;
        m_Table.SetPlayer(d.welcome.seat, self);
        m_Table.SetSelfSeated(d.welcome.seat);
      }
      return;
    case wire::DownType::kPlayer: {
      PlayerInfo info;
      info.name = d.player.name;
      info.face = d.player.face;
      info.state = d.player.state;
      info.rights = d.player.rights;
      m_Table.SetPlayer(d.player.seat, info);
      // SetPlayer may leave the table with another player object on the local user's seat. Self is
      // then seated again, so that it does not refer to the old one.
      if (m_Welcome && !m_Welcome->watching && d.player.seat == m_Welcome->seat &&
          m_Table.Self() != m_Table.Player(d.player.seat)) {
        m_Table.SetSelfSeated(d.player.seat);
      }
      m_Table.NotifyPlayerChanged(d.player.seat, d.player.state);
      return;
    }
    case wire::DownType::kPlayerLeft:
      // The local user's own seat is not emptied, so Self stays valid; a watcher has no seat of
      // its own, and any player leaving is removed.
      if (m_Welcome && !m_Welcome->watching && d.player.seat == m_Welcome->seat) return;
      m_Table.RemovePlayer(d.player.seat);
      return;
    case wire::DownType::kReset: m_Table.NotifyReset(); return;
    case wire::DownType::kStarted: m_Table.NotifyStarted(); return;
    case wire::DownType::kComeback: m_Table.NotifyComebackBytes(d.payload); return;
    case wire::DownType::kEvent: m_Table.DeliverEvent(d.event, d.payload); return;
    case wire::DownType::kGameOver: m_Table.NotifyGameOverBytes(d.payload); return;
    case wire::DownType::kStopped: m_Table.NotifyStopped(); return;
  }
}

}  // namespace tolvic::sim
