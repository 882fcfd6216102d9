// Test fixture: the Tolvic end on a table server over the in-process queue, with raw hosts
// that write the host's wire themselves (link frames scrambled with the channel's key) and
// read what comes down as messages.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hosts/table/table_server.h"
#include "hosts/table/transport/queue_transport.h"
#include "hosts/tolvic/seam/comeback_state.h"
#include "hosts/tolvic/seam/game_ids.h"
#include "hosts/tolvic/server/tolvic_end.h"
#include "hosts/tolvic/wire/link_frames.h"
#include "hosts/tolvic/wire/tolvic_wire.h"

namespace tolvic::server::testing {

using Payload = std::vector<uint8_t>;

// A host speaking the wire, its link channel starting at `word`.
class RawHost {
 public:
  // Takes over the link. The word is the start of the scrambling chain and moves on with each link
  // frame built.
  RawHost(std::unique_ptr<table::ClientLink> link, uint16_t word)
      : m_Link(std::move(link)), m_Word(word) {}
  void Send(const Payload& frame) { m_Link->Send(frame); }
  // The table is fixed at 1, so all hosts of a test meet there.
  void Hello(wire::Wish wish, const std::string& name, int32_t userId, bool referee = false) {
    Send(wire::Write(wire::Hello{wish, 1, userId, referee, name}));
  }
  // Neither the command nor the size is checked, so tests can send wrong ones as well.
  void Site(int command, Payload data = {}) { Send(wire::Write(wire::SiteCmdUp{command, data})); }
  // A link command as the client's sender scrambles it.
  Payload LinkFrame(int command, const Payload& payload) {
    // The current word leads the frame unscrambled, low byte first: 0x4321 goes out as 0x21, 0x43.
    Payload frame = {static_cast<uint8_t>(m_Word), static_cast<uint8_t>(m_Word >> 8)};
    frame.insert(frame.end(), payload.begin(), payload.end());
    // The word advances before each pair of bytes; its low byte covers the first and its high byte
    // the second, if there is one. A move's 10 payload bytes take five steps, an empty payload
    // none. Because m_Word carries over, frames must be sent in the order they were built, or the
    // server finds the chain broken.
    for (size_t i = 2; i < frame.size(); i += 2) {
      m_Word = wire::LinkKeyAfter(m_Word);
      frame[i] ^= static_cast<uint8_t>(m_Word);
      if (i + 1 < frame.size()) frame[i + 1] ^= static_cast<uint8_t>(m_Word >> 8);
    }
    return wire::Write(wire::LinkFrameUp{static_cast<uint8_t>(command), frame});
  }
  void Link(int command, const Payload& payload = {}) { Send(LinkFrame(command, payload)); }
  void Ready() { Link(kLinkReady); }
  // Link command 18 {1, seat, squares (own orientation), ms}.
  void Move(uint8_t seat, uint8_t ff, uint8_t fr, uint8_t tf, uint8_t tr, uint32_t ms = 1234) {
    // The milliseconds go low byte first: 1234 becomes 210, 4, 0, 0.
    Link(kLinkMove, {1, seat, ff, fr, tf, tr, static_cast<uint8_t>(ms), static_cast<uint8_t>(ms >> 8),
                     static_cast<uint8_t>(ms >> 16), static_cast<uint8_t>(ms >> 24)});
  }
  // Everything that came down since the last call; `closed` once the server ended it.
  std::vector<wire::Down> Received() {
    std::vector<wire::Down> out;
    Payload frame;
    for (;;) {
      // A zero timeout means no waiting, so the queue has to be pumped before this finds anything
      // new.
      const auto status = m_Link->Receive(frame, std::chrono::milliseconds(0));
      if (status == table::ClientLink::Status::Closed) closed = true;
      if (status != table::ClientLink::Status::Frame) break;
      wire::Down down;
      EXPECT_TRUE(wire::Read(frame, down)) << "a message no host can read";
      out.push_back(down);
    }
    return out;
  }
  // Set only inside Received, so a test must call that before looking here.
  bool closed = false;

 private:
  std::unique_ptr<table::ClientLink> m_Link;
  uint16_t m_Word;
};

// "reset", "player 1 4 black", "event 1: 0 7 7 4 7 208 7 0 0", "comeback 2 moves", "game over 1 -1".
inline std::string Describe(const wire::Down& d) {
  // Each byte brings its own leading space, so an event without payload ends at the colon, as in
  // "event 6:".
  auto bytes = [](const Payload& p) {
    std::string s;
    for (uint8_t b : p) s += " " + std::to_string(b);
    return s;
  };
  switch (d.type) {
    case wire::DownType::kWelcome:
      return "welcome " + std::to_string(d.welcome.result) + " seat " +
             std::to_string(d.welcome.seat) + (d.welcome.watching ? " watching" : "");
    case wire::DownType::kPlayer:
      return "player " + std::to_string(d.player.seat) + " " + std::to_string(d.player.state) +
             " " + d.player.name;
    case wire::DownType::kPlayerLeft: return "left " + std::to_string(d.player.seat);
    case wire::DownType::kReset: return "reset";
    case wire::DownType::kStarted: return "started";
    case wire::DownType::kStopped: return "stopped";
    case wire::DownType::kComeback: {
      ComebackState state;
      // An unreadable payload becomes a text of its own, so the comparison in the test fails and
      // shows why.
      if (!ReadComebackState(d.payload, state)) return "comeback unreadable";
      return "comeback " + std::to_string(state.moves.size()) + " moves";
    }
    case wire::DownType::kGameOver: {
      GameResult r{};
      if (!ReadGameResult(d.payload, r)) return "game over unreadable";
      return "game over " + std::to_string(r.seats[0].score) + " " + std::to_string(r.seats[1].score);
    }
    case wire::DownType::kEvent: return "event " + std::to_string(d.event) + ":" + bytes(d.payload);
  }
  return "?";
}
inline std::vector<std::string> Describe(const std::vector<wire::Down>& downs) {
  std::vector<std::string> out;
  for (const wire::Down& d : downs) out.push_back(Describe(d));
  return out;
}

class EndTest : public ::testing::Test {
 protected:
  // The think time the clock gives each move, whatever the client reports. It shows in move events
  // as 208 7 0 0, since 208 + 7 * 256 = 2000.
  static constexpr int64_t kThinkMs = 2000;
  // The hello is pumped through before returning, so seats follow the order of the calls. The
  // reference stays valid as more hosts are added, because the vector holds pointers.
  RawHost& Add(wire::Wish wish, const std::string& name, int32_t userId, bool referee = false) {
    hosts_.push_back(std::make_unique<RawHost>(transport_.Connect(), 0x4321));
    hosts_.back()->Hello(wish, name, userId, referee);
    Pump();
    return *hosts_.back();
  }
  void Pump() { transport_.Pump(); }
  // Red and black seated and ready; what came down so far is read away.
  void StartGame(RawHost& red, RawHost& black) {
    // Only the two players are read empty; a watcher added earlier keeps the start messages until
    // its own Received.
    red.Ready();
    black.Ready();
    Pump();
    red.Received();
    black.Received();
  }
  // Counts lines, not occurrences. The log is never emptied within a test, so compare with a count
  // taken before.
  size_t LogCount(const std::string& part) const {
    size_t n = 0;
    for (const std::string& line : log_) n += line.find(part) != std::string::npos;
    return n;
  }

  // The order of these members matters: each is built from those above it, and destruction runs in
  // reverse, so the hosts' links go before the transport, and the transport before the server and
  // core.
  table::FixedThinkClockSource clock_{kThinkMs};
  std::vector<std::string> log_;
  table::TableCore core_{clock_, [this](std::string_view line) { log_.emplace_back(line); }};
  TolvicEnd end_;
  table::TableServer server_{core_, end_, [this](std::string_view line) { log_.emplace_back(line); }};
  table::QueueTransport transport_{server_, table::QueueLimits{256, wire::kMaxFrame},
                                   [this](std::string_view line) { log_.emplace_back(line); }};
  std::vector<std::unique_ptr<RawHost>> hosts_;

  // The transport needs the server to be built, so the server learns its sender only here. A
  // derived SetUp must call this before its first Add.
  void SetUp() override { server_.SetSender(transport_); }
};

}  // namespace tolvic::server::testing
