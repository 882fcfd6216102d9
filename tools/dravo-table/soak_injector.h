// The soak's hand in the server: it stands between the transport and the table server, passes
// everything on, and after a real game packet to a player it now and then (seeded) sends that
// player a malformed or unexpected packet the client must survive: a 306 or its game message
// cut short, 4096-byte strings, counts of 0xFFFFFFFF in 769 and 519, unknown packet and
// message types, seat notices with chairs out of range (never another table's packets: a
// player must leave then). Each injection is one log line. From what the server sends red it
// keeps the moves each game accepted (relayed, less what was taken back).
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <random>
#include <vector>

#include "hosts/table/core/log.h"
#include "hosts/table/core/vocabulary.h"
#include "hosts/table/transport/connection.h"

namespace dravo_table {

class SoakInjector final : public table::ConnectionSink, public table::FrameSender {
 public:
  SoakInjector(table::ConnectionSink& server, std::uint32_t seed, table::LogSink log);
  void SetTransport(table::FrameSender& transport) { m_Transport = &transport; }

  void OnOpen(table::ConnectionId id) override { m_Server.OnOpen(id); }
  void OnFrame(table::ConnectionId id, std::span<const std::uint8_t> frame) override;
  void OnClose(table::ConnectionId id, table::CloseReason reason) override;
  void OnTick() override { m_Server.OnTick(); }
  bool Send(table::ConnectionId id, std::span<const std::uint8_t> frame) override;
  void Close(table::ConnectionId id) override { m_Transport->Close(id); }

  int Injections() const;
  // The requests and answers the server carried to the players: draw offers (316), their
  // refusals (318), take-back requests (311), take-backs (314) and their refusals (313).
  struct Requests {
    int drawOffers = 0, drawsRefused = 0, undoAsks = 0, undos = 0, undosRefused = 0;
  };
  Requests Carried() const;
  // The moves of each finished game, as the server relayed them to red.
  std::vector<std::vector<table::Move>> Games() const;

 private:
  void Follow(std::span<const std::uint8_t> frame);
  void Count(std::span<const std::uint8_t> frame);
  void Inject(table::ConnectionId id, std::span<const std::uint8_t> after);

  table::ConnectionSink& m_Server;
  table::FrameSender* m_Transport = nullptr;
  table::LogSink m_Log;
  std::mt19937 m_Rng;
  std::map<table::ConnectionId, table::Role> m_Players;
  mutable std::mutex m_Lock;
  int m_Injections = 0;
  Requests m_Requests;
  std::vector<table::Move> m_Current;
  std::vector<std::vector<table::Move>> m_Games;
};

}  // namespace dravo_table
