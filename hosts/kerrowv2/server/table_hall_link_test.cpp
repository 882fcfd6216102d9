// The host's own network player (CPlayer of the host library) logged in to the KerrowV2 end
// through TableHallLink, over the in-process queue and over TCP on the loopback: the server
// info and the own seat from the login, every host's records from 132 and 154, the ready
// request, the start, and the records after one host's connection ends.
#include "hosts/kerrowv2/server/table_hall_link.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "hosts/kerrowv2/player.h"
#include "hosts/kerrowv2/server/hall_packets.h"
#include "hosts/kerrowv2/server/kerrowv2_end.h"
#include "hosts/table/table_server.h"
#include "hosts/table/transport/queue_transport.h"
#include "hosts/table/transport/tcp_client.h"
#include "hosts/table/transport/tcp_server.h"

namespace kerrowv2::server {
namespace {

using namespace std::chrono_literals;

class Host final : public CPlayer {
 public:
  ~Host() override { Disconnect(); }
  void ProcessPacket(uint32_t type, CSerBuffer& buffer) override {
    CPlayer::ProcessPacket(type, buffer);
    delete &buffer;
  }
  bool SendBare(uint32_t type) {
    CSerBuffer out;
    out << ptPacketHeader(type);
    return SendPacket(out);
  }
};

// Waits (real time, at most 5 s) until `done` holds.
bool Eventually(const std::function<bool()>& done) {
  const auto until = std::chrono::steady_clock::now() + 5s;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

// The end on one transport, run by a thread of its own; Connect gives a host's link.
class Server {
 public:
  virtual ~Server() = default;
  virtual std::unique_ptr<table::ClientLink> Connect() = 0;

 protected:
  table::FixedThinkClockSource m_Clock{2000};
  table::TableCore m_Core{m_Clock, nullptr};
  KerrowV2End m_End;
  table::TableServer m_Server{m_Core, m_End, nullptr};
};

class QueueServer final : public Server {
 public:
  QueueServer() {
    m_Server.SetSender(m_Transport);
    m_Pump = std::thread([this] {
      while (!m_Stop) {
        m_Transport.Pump();
        std::this_thread::sleep_for(1ms);
      }
    });
  }
  ~QueueServer() override {
    m_Stop = true;
    m_Pump.join();
  }
  std::unique_ptr<table::ClientLink> Connect() override { return m_Transport.Connect(); }

 private:
  table::QueueTransport m_Transport{m_Server, {}, nullptr};
  std::atomic<bool> m_Stop{false};
  std::thread m_Pump;
};

class TcpServer final : public Server {
 public:
  TcpServer() {
    m_Server.SetSender(m_Tcp);
    EXPECT_TRUE(m_Tcp.Start());
  }
  ~TcpServer() override { m_Tcp.Stop(); }
  std::unique_ptr<table::ClientLink> Connect() override { return table::TcpClientLink::Connect(m_Tcp.Port()); }

 private:
  table::TcpServer m_Tcp{m_Server, {}, nullptr};
};

void PlayOver(Server& server) {
  TableHallLink redLink(server.Connect()), blackLink(server.Connect());
  Host red, black;
  ASSERT_TRUE(red.Connect(&redLink, {"red", 1001, 1, 0}, 5000));
  EXPECT_EQ(red.GetGSInfo().gameName, "Dravo");
  EXPECT_EQ(red.GetGSInfo().seatCount, 2);
  EXPECT_EQ(red.GetOwnUserId(), 1001);
  EXPECT_EQ(red.GetOwnTable(), 1);
  EXPECT_EQ(red.GetOwnChair(), 0);
  ASSERT_TRUE(Eventually([&] { return red.GetUserRecord(1001).state == USER_STATE_SEATED; }));
  ASSERT_TRUE(black.Connect(&blackLink, {"black", 1002, 1, 1}, 5000));
  ASSERT_TRUE(Eventually([&] { return red.GetTableRecord(1).seats == std::vector<int>{1001, 1002}; }));
  EXPECT_EQ(red.GetUserRecord(1002).name, "black");
  ASSERT_TRUE(Eventually([&] { return black.GetTableRecord(1).seats == std::vector<int>{1001, 1002}; }));
  EXPECT_EQ(black.GetUserRecord(1001).state, USER_STATE_SEATED);

  ASSERT_TRUE(red.SendBare(kGameStartReq));
  ASSERT_TRUE(Eventually([&] { return black.GetUserRecord(1001).state == USER_STATE_READY; }));
  ASSERT_TRUE(black.SendBare(kGameStartReq));
  ASSERT_TRUE(Eventually([&] {
    return red.GetUserRecord(1002).state == USER_STATE_PLAYING && red.GetTableRecord(1).gameValue == 1;
  }));

  black.Disconnect();  // the game ends as left; red's records show the empty seat
  ASSERT_TRUE(Eventually([&] { return red.GetTableRecord(1).seats == std::vector<int>{1001, 0}; }));
  EXPECT_EQ(red.GetUserRecord(1002).state, USER_STATE_LOBBY);
  EXPECT_EQ(red.GetTableRecord(1).gameValue, 0);
  EXPECT_EQ(red.GetUserRecord(1001).state, USER_STATE_SEATED);
}

TEST(TableHallLink, TheHostsPlayerLogsInAndKeepsItsRecordsOverTheQueue) {
  QueueServer server;
  PlayOver(server);
}

TEST(TableHallLink, TheHostsPlayerLogsInAndKeepsItsRecordsOverTcp) {
  TcpServer server;
  PlayOver(server);
}

TEST(TableHallLink, CloseEndsAReceiveWaitingOnAnotherThread) {
  QueueServer server;
  TableHallLink link(server.Connect());
  std::atomic<bool> returned{false};
  std::thread receiver([&] {
    std::vector<uint8_t> packet;
    EXPECT_FALSE(link.Receive(packet));
    returned = true;
  });
  std::this_thread::sleep_for(20ms);
  EXPECT_FALSE(returned);
  link.Close();
  receiver.join();
  EXPECT_TRUE(returned);
  EXPECT_FALSE(link.Send(nullptr, 0));
}

}  // namespace
}  // namespace kerrowv2::server
