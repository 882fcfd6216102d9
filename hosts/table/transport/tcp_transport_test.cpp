// The TCP transport on 127.0.0.1 with real threads: frame lengths at the maximum and past it,
// streams cut inside a frame, frames split into single bytes, and a client that does not read
// among ten that do.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "hosts/table/transport/tcp_client.h"
#include "hosts/table/transport/tcp_server.h"

namespace table {
namespace {

using namespace std::chrono_literals;

// What the server side heard, readable from the test thread.
class Heard final : public ConnectionSink {
 public:
  void OnOpen(ConnectionId id) override { Add("open " + std::to_string(id)); }
  void OnFrame(ConnectionId id, std::span<const std::uint8_t> f) override {
    // The last byte is added so that wrong contents show as well as wrong sizes; an empty frame
    // gives just "frame 1 0".
    Add("frame " + std::to_string(id) + " " + std::to_string(f.size()) + (f.empty() ? "" : " " + std::to_string(f.back())));
  }
  void OnClose(ConnectionId id, CloseReason reason) override {
    Add("close " + std::to_string(id) + " " + std::string(ToString(reason)));
  }
  // Waits (at most 10 s) until `count` events are in.
  std::vector<std::string> WaitFor(std::size_t count) {
    std::unique_lock lock(m_Mutex);
    // On a time-out the events so far are returned, so a missing one fails the test's comparison
    // and does not hang it. More than `count` may come back too.
    m_Changed.wait_for(lock, 10s, [&] { return m_Events.size() >= count; });
    return m_Events;
  }

 private:
  void Add(std::string e) {
    std::lock_guard lock(m_Mutex);
    m_Events.push_back(std::move(e));
    m_Changed.notify_all();
  }
  std::mutex m_Mutex;
  std::condition_variable m_Changed;
  std::vector<std::string> m_Events;
};

// Collects log lines written on the server's thread for the test thread to read. The sink keeps a
// pointer to this object, so it must outlive the server; the tests declare it first.
struct Logged {
  LogSink Sink() {
    return [this](std::string_view l) {
      std::lock_guard lock(mutex);
      lines.emplace_back(l);
    };
  }
  std::vector<std::string> Lines() {
    std::lock_guard lock(mutex);
    return lines;
  }
  std::mutex mutex;
  std::vector<std::string> lines;
};

// The fill byte depends on the size, so frames of different lengths usually differ in content:
// 30720 % 251 is 98, the value expected below.
std::vector<std::uint8_t> Body(std::size_t n) { return std::vector<std::uint8_t>(n, static_cast<std::uint8_t>(n % 251)); }

// Builds wire bytes by hand: a four-byte length, lowest byte first, then `bodyBytes` ones. The two
// arguments are independent, so the length can promise more than follows; 30721 becomes 01 78 00
// 00 in hex.
std::vector<std::uint8_t> Raw(std::uint32_t length, std::size_t bodyBytes) {
  std::vector<std::uint8_t> b = {static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
                                 static_cast<std::uint8_t>(length >> 16), static_cast<std::uint8_t>(length >> 24)};
  b.resize(4 + bodyBytes, 1);
  return b;
}

TEST(TcpTransport, FrameLengthsAtAndPastTheMaximum) {
  Heard heard;
  Logged log;
  TcpServer server(heard, {}, log.Sink());
  ASSERT_TRUE(server.Start());
  auto good = TcpClientLink::Connect(server.Port());
  auto bad = TcpClientLink::Connect(server.Port());
  ASSERT_TRUE(good && bad);
  // The connects ran one after the other, so `good` is connection 1 and `bad` is 2. Both opens
  // must be in, as the comparison below skips two events.
  heard.WaitFor(2);
  ASSERT_TRUE(good->Send({}));
  ASSERT_TRUE(good->Send(Body(1)));
  ASSERT_TRUE(good->Send(Body(30720)));
  EXPECT_FALSE(good->Send(Body(30721)));  // the client keeps the maximum too
  // Two opens and three frames. Waiting for them before the bad frame fixes the order between the
  // two connections.
  heard.WaitFor(5);
  // SendRaw has no length check, so the oversized frame does reach the server.
  ASSERT_TRUE(bad->SendRaw(Raw(30721, 30721)));
  auto events = heard.WaitFor(6);
  EXPECT_EQ(std::vector<std::string>(events.begin() + 2, events.end()),
            (std::vector<std::string>{"frame 1 0", "frame 1 1 1", "frame 1 30720 98", "close 2 bad frame"}));
  // The server logs before it posts OnClose, so the line is there once the close has been heard.
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"tcp connection 2: frame of 30721 bytes over the maximum 30720, dropped"}));
  // The other connection goes on, both ways.
  ASSERT_TRUE(good->Send(Body(2)));
  EXPECT_EQ(heard.WaitFor(7).back(), "frame 1 2 2");
  server.Send(1, Body(30720));
  std::vector<std::uint8_t> got;
  ASSERT_EQ(good->Receive(got, 5s), ClientLink::Status::Frame);
  EXPECT_EQ(got.size(), 30720u);
  // Whether the server's close arrives as an end of stream or as a reset, the client reports
  // Closed.
  ASSERT_EQ(bad->Receive(got, 5s), ClientLink::Status::Closed);
}

TEST(TcpTransport, CutsAndSplitReads) {
  struct Case {
    const char* name;
    std::vector<std::vector<std::uint8_t>> writes;  // sent one by one, then the client closes
    std::vector<std::string> events;                // after the open
    std::size_t logLines;
  };
  // Splits a frame into one write per byte, the length bytes included.
  auto bytes = [](const std::vector<std::uint8_t>& frame) {
    std::vector<std::vector<std::uint8_t>> one;
    for (std::uint8_t b : frame) one.push_back({b});
    return one;
  };
  // Raw(100, 50) stops 50 bytes short of its body, and {7, 0} is half of a length. Raw(5, 5) in
  // single bytes makes nine writes and must still come out as one frame. The final 1 in the frame
  // events is Raw's fill byte.
  const Case cases[] = {
      {"cut inside the body", {Raw(100, 50)}, {"close 1 cut mid-frame"}, 1},
      {"cut inside the length", {{7, 0}}, {"close 1 cut mid-frame"}, 1},
      {"a whole frame, then a clean close", {Raw(3, 3)}, {"frame 1 3 1", "close 1 peer closed"}, 0},
      {"a frame in single bytes", bytes(Raw(5, 5)), {"frame 1 5 1", "close 1 peer closed"}, 0},
  };
  for (const Case& c : cases) {
    // Each case has its own server, so its connection is number 1 again.
    Heard heard;
    Logged log;
    TcpServer server(heard, {}, log.Sink());
    ASSERT_TRUE(server.Start());
    auto client = TcpClientLink::Connect(server.Port());
    ASSERT_TRUE(client);
    heard.WaitFor(1);
    for (const auto& w : c.writes) {
      ASSERT_TRUE(client->SendRaw(w)) << c.name;
      // Gives the server time to read each byte by itself; without the pause several could arrive
      // in one read.
      if (c.writes.size() > 1) std::this_thread::sleep_for(1ms);
    }
    // Bytes already sent are still delivered before the server sees the end of the stream, so a
    // whole frame comes before its close.
    client->Close();
    const auto events = heard.WaitFor(1 + c.events.size());
    EXPECT_EQ(std::vector<std::string>(events.begin() + 1, events.end()), c.events) << c.name;
    EXPECT_EQ(log.Lines().size(), c.logLines) << c.name;
  }
}

TEST(TcpTransport, AFullQueueDropsOneOfTenConnections) {
  Heard heard;
  Logged log;
  TcpOptions options;
  options.maxQueuedFrames = 8;
  // Small buffers here and at the silent client keep the system from holding much: 200 frames of
  // 8192 bytes are about 1.6 MB, so the queue of 8 has to fill.
  options.sendBufferBytes = 4096;
  TcpServer server(heard, options, log.Sink());
  ASSERT_TRUE(server.Start());
  std::vector<std::unique_ptr<TcpClientLink>> clients;
  for (int i = 0; i < 10; ++i) {
    clients.push_back(TcpClientLink::Connect(server.Port()));
    ASSERT_TRUE(clients.back());
  }
  clients[6]->SetReceiveBuffer(4096);
  heard.WaitFor(10);
  constexpr int kFrames = 200;
  // Atomic because each reader counts up its own entry while the test thread polls it.
  std::vector<std::atomic<int>> received(10);
  std::vector<std::thread> readers;
  for (std::size_t i = 0; i < clients.size(); ++i) {
    // Index 6 is connection 7, as ids start at 1.
    if (i == 6) continue;  // this one never reads
    readers.emplace_back([&, i] {
      std::vector<std::uint8_t> got;
      while (received[i] < kFrames && clients[i]->Receive(got, 10s) == ClientLink::Status::Frame) ++received[i];
    });
  }
  // One frame to everyone per round; the next round waits for the readers, so only the one
  // that does not read falls behind.
  const auto frame = Body(8192);
  // One limit for all rounds together. Once it has passed, the waits are skipped and the counts
  // below fail, so the test does not hang.
  const auto giveUp = std::chrono::steady_clock::now() + 20s;
  for (int n = 0; n < kFrames; ++n) {
    for (ConnectionId id = 1; id <= 10; ++id) server.Send(id, frame);
    for (std::size_t i = 0; i < clients.size(); ++i) {
      // Round n, counted from 0, sends frame n + 1, so a reader is level once its count exceeds n.
      // It then has at most one frame outstanding, far below the limit of 8.
      while (i != 6 && received[i] <= n && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(50us);
    }
  }
  // A reader ends after 200 frames, on Closed, or after 10 s without a frame, so the join returns
  // in each case.
  for (auto& r : readers) r.join();
  for (std::size_t i = 0; i < clients.size(); ++i)
    if (i != 6) {
      EXPECT_EQ(received[i], kFrames) << "client " << i;
    }
  // Ten opens and one close; the clients send nothing, so no frame events come between.
  const auto events = heard.WaitFor(11);
  EXPECT_EQ(events.back(), "close 7 queue full");
  // Later sends to connection 7 find no entry in the server's map and return without logging,
  // which leaves exactly one line.
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"tcp connection 7: send queue full (8 frames), dropped"}));
}

}  // namespace
}  // namespace table
