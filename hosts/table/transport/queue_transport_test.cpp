/*
 * Drives the in-process transport from both ends on a single thread, with no sockets and no
 * waiting. Clients act through their links, and the test calls Pump when the sink should hear of
 * it. The sink turns each callback into a short string, so one comparison checks order, connection
 * id and reason together. Log lines go to a vector, which shows that a drop is reported once.
 */
#include "hosts/table/transport/queue_transport.h"

#include <gtest/gtest.h>

namespace table {
namespace {

// Records what the server side hears.
struct Recorder final : ConnectionSink {
  void OnOpen(ConnectionId id) override { events.push_back("open " + std::to_string(id)); }
  void OnFrame(ConnectionId id, std::span<const std::uint8_t> f) override {
    events.push_back("frame " + std::to_string(id) + " " + std::to_string(f.size()));
  }
  void OnClose(ConnectionId id, CloseReason reason) override {
    events.push_back("close " + std::to_string(id) + " " + std::string(ToString(reason)));
  }
  std::vector<std::string> events;
};

TEST(QueueTransport, FramesCloseAndOrder) {
  Recorder sink;
  std::vector<std::string> log;
  QueueTransport q(sink, {}, [&](std::string_view l) { log.emplace_back(l); });
  auto a = q.Connect();
  const std::vector<std::uint8_t> one(1), max(kKerrowV2MaxFrame), over(kKerrowV2MaxFrame + 1);
  EXPECT_TRUE(a->Send({}));
  EXPECT_TRUE(a->Send(one));
  EXPECT_TRUE(a->Send(max));
  EXPECT_FALSE(a->Send(over));
  EXPECT_FALSE(a->Send(one));  // dropped already
  q.Pump();
  // The three accepted frames are missing here: the oversized one drops the connection before Pump
  // runs, and the drop discards what still waited toward the server.
  EXPECT_EQ(sink.events, (std::vector<std::string>{"open 1", "close 1 bad frame"}));
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "queue connection 1: frame of 30721 bytes over the maximum 30720, dropped");

  auto b = q.Connect();
  b->Send(one);
  b->Close();
  q.Pump();
  EXPECT_EQ(sink.events.back(), "close 2 peer closed");
  // A close by the client itself, unlike a drop, keeps the frame sent before it, and the sink
  // hears them in that order.
  EXPECT_EQ(sink.events[sink.events.size() - 2], "frame 2 1");
}

TEST(QueueTransport, AFullQueueDropsOnlyItsConnection) {
  Recorder sink;
  std::vector<std::string> log;
  QueueTransport q(sink, {4, kKerrowV2MaxFrame}, [&](std::string_view l) { log.emplace_back(l); });
  std::vector<std::unique_ptr<ClientLink>> clients;
  for (int i = 0; i < 10; ++i) clients.push_back(q.Connect());
  q.Pump();
  const std::vector<std::uint8_t> frame{1, 2, 3};
  // Connection 4 never reads; the others read every time.
  for (int round = 0; round < 6; ++round) {
    // With a limit of 4, rounds one to four fill connection 4's queue, the fifth send drops it,
    // and the sixth finds it gone without a second log line.
    for (ConnectionId id = 1; id <= 10; ++id) q.Send(id, frame);
    for (std::size_t i = 0; i < clients.size(); ++i) {
      // Ids start at 1, so index 3 is connection 4.
      if (i == 3) continue;
      std::vector<std::uint8_t> got;
      EXPECT_EQ(clients[i]->Receive(got, std::chrono::milliseconds(0)), ClientLink::Status::Frame);
    }
  }
  q.Pump();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "queue connection 4: send queue full (4 frames), dropped");
  EXPECT_EQ(sink.events.back(), "close 4 queue full");
  std::vector<std::uint8_t> got;
  // The four frames that waited for this client went with the drop, so it sees Closed at once.
  EXPECT_EQ(clients[3]->Receive(got, std::chrono::milliseconds(0)), ClientLink::Status::Closed);
  EXPECT_TRUE(q.Send(5, frame));
  EXPECT_FALSE(q.Send(4, frame));
}

TEST(QueueTransport, ServerCloseLetsTheClientReadWhatIsLeft) {
  Recorder sink;
  QueueTransport q(sink, {}, {});
  auto a = q.Connect();
  q.Pump();
  q.Send(1, std::vector<std::uint8_t>{7});
  q.Close(1);
  std::vector<std::uint8_t> got;
  EXPECT_EQ(a->Receive(got, std::chrono::milliseconds(0)), ClientLink::Status::Frame);
  EXPECT_EQ(a->Receive(got, std::chrono::milliseconds(0)), ClientLink::Status::Closed);
  // Closed is lasting: asking again gives the same answer.
  EXPECT_EQ(a->Receive(got, std::chrono::milliseconds(0)), ClientLink::Status::Closed);
  q.Pump();
  EXPECT_EQ(sink.events.back(), "close 1 closed");
}

}  // namespace
}  // namespace table
