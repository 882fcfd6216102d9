/*
 * Keeps one protocol session per open connection and routes the transport's open, frame and close
 * events to it, ignoring frames and closes for ids it doesn't hold.
 */
#include "hosts/table/table_server.h"

namespace table {

TableServer::TableServer(TableCore& core, ProtocolEnd& end, LogSink log)
    : m_Core(core), m_End(end), m_Log(log ? std::move(log) : [](std::string_view) {}) {}

TableServer::~TableServer() {
  // Sessions leave their tables while the core still exists; nothing goes out any more.
  m_Sender = nullptr;
  for (auto& [id, session] : m_Sessions) session->OnClosed(CloseReason::Closed);
}

void TableServer::OnOpen(ConnectionId id) {
  m_Sessions[id] = m_End.Open(EndContext{m_Core, *this, id, m_Log});
}

void TableServer::OnFrame(ConnectionId id, std::span<const std::uint8_t> frame) {
  auto it = m_Sessions.find(id);
  if (it != m_Sessions.end()) it->second->OnFrame(frame);
}

void TableServer::OnClose(ConnectionId id, CloseReason reason) {
  auto it = m_Sessions.find(id);
  if (it == m_Sessions.end()) return;
  // Taken out of the map before the call, so the session is no longer registered while it leaves,
  // yet stays alive until OnClosed returns.
  std::unique_ptr<EndSession> session = std::move(it->second);
  m_Sessions.erase(it);
  session->OnClosed(reason);
}

}  // namespace table
