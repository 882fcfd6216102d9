/*
 * Tests the 4-byte header, the request exchange and the game module base without a network or a
 * window. Owner collects sent bytes and raised window codes, Reports collects what the report sink
 * is given, and Exchange counts the boxes asked for. The exchange test runs both halves in turn: a
 * received message raises a code, and the code then runs the box function.
 */
#include <gtest/gtest.h>

#include <vector>

#include "hosts/hall/kerrow25/game_server_client.h"
#include "hosts/hall/kerrow25/gsc_game_module.h"
#include "hosts/hall/kerrow25/user_request_msg_client.h"
#include "hosts/hall/kerrow25/v_net_msg_head.h"
#include "hosts/hall/kerrow25/v_ret.h"

namespace {

// Swaps in a sink that fills `list` and puts the old one back on destruction, since the lambda
// holds a pointer to this object and must not outlive it.
struct Reports {
  Reports() {
    old = kerrow25::SetReportSink([this](const kerrow25::Report& r) { list.push_back(r); });
  }
  ~Reports() { kerrow25::SetReportSink(old); }
  std::vector<kerrow25::Report> list;
  kerrow25::ReportSink old;
};

// Byte 2 is the main type shifted left by two with two flag bits below it, and the first flag is
// the top bit of the size. In the last row 300 is 0x012C, stored as 2C 01, and 20 << 2 with the
// lowest bit set is 0x51.
TEST(VNetMsgHead, HeaderBytesAndTheHostsFlags) {
  struct Row {
    uint16_t size;
    uint8_t main, sub;
    bool a, b, c;
    std::vector<uint8_t> bytes;
  } rows[] = {
      {8, 20, 16, false, false, true, {8, 0, 0x52, 16}},
      {105, 19, 10, false, false, false, {105, 0, 0x4C, 10}},
      {0x7FFF, 63, 255, true, true, true, {0xFF, 0xFF, 0xFF, 255}},
      {300, 20, 1, false, true, false, {0x2C, 0x01, 0x51, 1}},
  };
  for (const auto& row : rows) {
    VNetMsgHead head;
    head.SetHead(row.size, row.main, row.sub, row.a, row.b, row.c);
    uint8_t out[4];
    head.Write(out);
    EXPECT_EQ(std::vector<uint8_t>(out, out + 4), row.bytes);
    VNetMsgHead back;
    ASSERT_TRUE(VNetMsgHead::Read(out, 4, back));
    EXPECT_EQ(back.size, row.size);
    EXPECT_EQ(back.mainType, row.main);
    EXPECT_EQ(back.subId, row.sub);
    EXPECT_EQ(back.compressed, row.a);
    EXPECT_TRUE(VNetMsgHead::HasMainType(out, 4, row.main));  // the host bits do not count
    // Flipping the lowest bit gives a neighbouring type, which must not match.
    EXPECT_FALSE(VNetMsgHead::HasMainType(out, 4, static_cast<uint8_t>(row.main ^ 1)));
  }
  VNetMsgHead none;
  // Three bytes are too few for a header.
  EXPECT_FALSE(VNetMsgHead::Read(rows[0].bytes.data(), 3, none));
}

class Owner : public Sendra2::GSC_GameModule {
 public:
  Owner() : GSC_GameModule(nullptr, 0x4D5, nullptr, nullptr, nullptr) {
    SetSendSink([this](const uint8_t* d, uint32_t n) { sent.emplace_back(d, d + n); });
  }
  void NotifyWindow(uint32_t code, LPARAM lParam) override { raised.push_back({code, lParam}); }
  std::vector<std::vector<uint8_t>> sent;
  std::vector<std::pair<uint32_t, LPARAM>> raised;
};

class Exchange : public Sendra2::UserRequestMsg_Client {
 public:
  int OnRequest() override { return ++requests; }
  int OnRefused() override { return ++refusals; }
  int requests = 0, refusals = 0;
};

TEST(UserRequestMsgClient, TakesItsThreeSubIdsAndRunsTheBoxesOnTheGuiSide) {
  Owner owner;
  Exchange draw;
  draw.m_MainType = 20;
  draw.m_SubId = 32;
  draw.m_WindowCode = 0xC0000010;
  draw.m_pOwner = &owner;
  // A received sub id of 32, 33 or 34 raises the window code with 1, 2 or 3; the other ids and
  // main type 19 raise nothing and return kNotRequestMessage.
  struct Row {
    uint8_t main, sub;
    HRESULT result;
    LPARAM raised;  // 0: nothing raised
  } rows[] = {{20, 32, 0, 1},
              {20, 33, 0, 2},
              {20, 34, 0, 3},
              {20, 35, Sendra2::kNotRequestMessage, 0},
              {20, 48, Sendra2::kNotRequestMessage, 0},
              {19, 32, Sendra2::kNotRequestMessage, 0}};
  for (const auto& row : rows) {
    owner.raised.clear();
    // The shift leaves both flag bits clear: for main type 20 the byte is 0x50.
    const uint8_t msg[4] = {4, 0, static_cast<uint8_t>(row.main << 2), row.sub};
    EXPECT_EQ(draw.HandleMessage(msg, 4, nullptr, 0, 0), row.result);
    if (row.raised) {
      ASSERT_EQ(owner.raised.size(), 1u);
      EXPECT_EQ(owner.raised[0].first, 0xC0000010u);
      EXPECT_EQ(owner.raised[0].second, row.raised);
    } else {
      EXPECT_TRUE(owner.raised.empty());
    }
  }
  EXPECT_EQ(draw.OnClientMsg(0xC0000020, 1), 0);  // another exchange's code
  EXPECT_EQ(draw.OnClientMsg(0xC0000010, 1), 1);
  EXPECT_EQ(draw.OnClientMsg(0xC0000010, 2), 1);
  EXPECT_EQ(draw.OnClientMsg(0xC0000010, 3), 1);  // an agreement opens no box
  EXPECT_EQ(draw.requests, 1);
  EXPECT_EQ(draw.refusals, 1);

  // 0x52 is 20 << 2 with the direct flag, and 4 is the size of a bare header.
  draw.SendMsg_EmptyMsg(nullptr, 34);
  EXPECT_EQ(owner.sent, (std::vector<std::vector<uint8_t>>{{4, 0, 0x52, 34}}));
}

TEST(GscGameModule, ErrorAndVRetReportAndReturnTheirCode) {
  Reports reports;
  Owner owner;
  EXPECT_EQ(owner.Error(0x99, static_cast<HRESULT>(0x80004005u), "text"),
            static_cast<HRESULT>(0x80004005u));
  EXPECT_EQ(VRet(-1, "VLink::Add()"), -1);
  Debug("VLink::alloc(%d) fail!", 16);
  // One report each from Error, VRet and Debug, in call order.
  ASSERT_EQ(reports.list.size(), 3u);
  EXPECT_EQ(reports.list[0].channel, kerrow25::ReportChannel::HostError);
  EXPECT_EQ(reports.list[0].context, 0x99u);
  EXPECT_EQ(reports.list[1].channel, kerrow25::ReportChannel::VRet);
  EXPECT_EQ(reports.list[1].text, "VLink::Add()");
  EXPECT_EQ(reports.list[2].text, "VLink::alloc(16) fail!");
  EXPECT_FALSE(owner.IsPlaying());
  owner.GameBegin();
  EXPECT_TRUE(owner.IsPlaying());
  owner.GameEnd();
  EXPECT_FALSE(owner.IsPlaying());
}

}  // namespace
