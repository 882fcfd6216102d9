// dravo-tolvic at the simulated host, connected over the host's wire to the table server's
// Tolvic end, against a raw host on the other seat: it gets ready, plays by clicks on its
// board, takes the opponent's moves, and sees the game end.
#include "hosts/tolvic/server/end_test_fixture.h"
#include "hosts/tolvic/simulator/server_link.h"
#include "hosts/tolvic/simulator/table_test_fixture.h"
#include "platform/testing/mouse_input.h"

namespace tolvic::sim::testing {
namespace {

using server::testing::Describe;
using server::testing::RawHost;
using V = std::vector<std::string>;

class ServerLinkTest : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    server_.SetSender(transport_);
    OpenTable();
    clientLink_ = transport_.Connect();
    link_ = std::make_unique<ServerLink>(*table_, *clientLink_);
  }
  void TearDown() override {
    link_.reset();
    TableTest::TearDown();
  }
  // Lets the server and the client take everything that waits.
  void Settle() {
    for (int round = 0; round < 8; ++round) {
      transport_.Pump();
      while (link_->Poll(std::chrono::milliseconds(0)) == ServerLink::Got::kMessage) {
      }
    }
  }
  // A click at the centre of a square of the client's board (large new board: origin
  // (10, 12), cells 51 x 51).
  void Click(int file, int rank) {
    platform::testing::MouseClickAt(Control(1057), POINT{10 + file * 51 + 25, 12 + rank * 51 + 25});
  }

  table::FixedThinkClockSource clock_{2000};
  std::vector<std::string> log_;
  table::TableCore core_{clock_, [this](std::string_view line) { log_.emplace_back(line); }};
  server::TolvicEnd end_;
  table::TableServer server_{core_, end_, [this](std::string_view line) { log_.emplace_back(line); }};
  table::QueueTransport transport_{server_, table::QueueLimits{256, wire::kMaxFrame},
                                   [this](std::string_view line) { log_.emplace_back(line); }};
  std::unique_ptr<table::ClientLink> clientLink_;
  std::unique_ptr<ServerLink> link_;
};

TEST_F(ServerLinkTest, TheClientPlaysItsSideByClicksAndSeesTheEnd) {
  ASSERT_TRUE(link_->Hello({wire::Wish::kAny, 1, 11, false, Gbk("红方")}));
  Settle();
  ASSERT_TRUE(link_->Welcomed());
  EXPECT_EQ(link_->Welcomed()->seat, 0);
  RawHost black(transport_.Connect(), 0x4321);
  black.Hello(wire::Wish::kAny, Gbk("黑方"), 12);
  Settle();
  black.Received();
  EXPECT_TRUE(platform::testing::ClickControl(table_->ViewHandle(), 1003));  // Start
  black.Ready();
  Settle();
  ASSERT_TRUE(core_.FindTable(1)->Running());
  EXPECT_EQ(table_->Self()->Info().state, kStatePlaying);
  black.Received();

  Click(7, 7);  // 炮二平五
  Click(4, 7);
  Settle();
  EXPECT_EQ(Describe(black.Received()), (V{"event 1: 0 7 7 4 7 208 7 0 0"}));
  black.Move(1, 1, 9, 2, 7);  // 马8进7
  Settle();
  ASSERT_EQ(core_.FindTable(1)->game->moves.size(), 2u);
  // Black's horse stands on the client's board where the client's own would click it.
  Click(7, 9);  // 马二进三
  Click(6, 7);
  Settle();
  EXPECT_EQ(Describe(black.Received()), (V{"event 1: 0 7 9 6 7 208 7 0 0"}));

  platform::testing::ModalScript dialogs;
  dialogs.ClickButton(416, IDOK);      // the result
  dialogs.ClickButton(328, IDCANCEL);  // no record
  black.Site(kSiteResign);
  Settle();
  EXPECT_FALSE(core_.FindTable(1)->Running());
  EXPECT_EQ(dialogs.Shown(), (std::vector<UINT>{416, 328}));
  EXPECT_EQ(table_->Self()->Info().state, kStateSeated);
  EXPECT_EQ(core_.FindTable(1)->lastResult->reason, table::ResultReason::Resignation);
}

}  // namespace
}  // namespace tolvic::sim::testing
