// The table server: one protocol end over one transport, on one core. It is the transport's
// ConnectionSink: each connection gets the end's session, frames go to it, a closed connection
// ends it, and ticks run the core's time-outs. Sessions send through the server, which passes
// frames on to the transport; once the server is being destroyed nothing is sent, so the
// transport may be destroyed first.
#pragma once

#include <map>
#include <memory>

#include "hosts/table/protocol_end.h"

namespace table {

class TableServer final : public ConnectionSink, public FrameSender {
 public:
  TableServer(TableCore& core, ProtocolEnd& end, LogSink log = StderrLogSink());
  ~TableServer() override;
  // The transport's sending side; set before the first connection.
  void SetSender(FrameSender& sender) { m_Sender = &sender; }

  void OnOpen(ConnectionId id) override;
  void OnFrame(ConnectionId id, std::span<const std::uint8_t> frame) override;
  void OnClose(ConnectionId id, CloseReason reason) override;
  void OnTick() override { m_Core.Tick(); }

  bool Send(ConnectionId id, std::span<const std::uint8_t> frame) override {
    return m_Sender && m_Sender->Send(id, frame);
  }
  void Close(ConnectionId id) override {
    if (m_Sender) m_Sender->Close(id);
  }

  std::size_t Sessions() const { return m_Sessions.size(); }

 private:
  TableCore& m_Core;
  ProtocolEnd& m_End;
  LogSink m_Log;
  FrameSender* m_Sender = nullptr;
  std::map<ConnectionId, std::unique_ptr<EndSession>> m_Sessions;
};

}  // namespace table
