// Chat at the hosted table: the send rate and its notice, long texts cut on a character
// boundary, a watcher's silence, Enter with the chat input, format characters kept as text,
// the room's chat lines, and the result report's own rate.
#include <gtest/gtest.h>

#include "kv2/client/game_flow_fixture.h"
#include "kv2/client/gfx_edit.h"
#include "platform/clock/clock.h"
#include "platform/win/win_constants.h"

namespace {

using kv2::testing::GameFlowTest;

std::string G(const char* utf8) { return platform::text::Utf8ToGbk(utf8); }

class ChatTest : public GameFlowTest {
 protected:
  void Say(const std::string& text) { CClientLogic::SendChat(&text); }
  void Later(uint64_t ms) { platform::clock::AdvanceWithoutDispatch(ms); }
  std::vector<std::string> SentTexts() const {
    std::vector<std::string> out;
    for (const auto& [to, text] : session.services.sentChat) {
      EXPECT_EQ(to, -1);
      out.push_back(text);
    }
    return out;
  }
  int Notices() const {
    const std::string notice = G("[系统]发送消息速度过快，请稍候再试！");
    int n = 0;
    for (size_t at = 0; (at = scene->m_TextBox->Text().find(notice, at)) != std::string::npos;
         at += notice.size()) {
      ++n;
    }
    return n;
  }
};

TEST_F(ChatTest, OneSendPer1500MsAndOneNoticeForTheRefused) {
  StartFlow();
  struct Step {
    uint64_t laterMs;
    size_t sent;
    int notices;
  };
  // Sent; 1000 ms on refused with the notice; 200 ms on refused silently; 1600 ms after the
  // first send sent again; 10 ms on refused, with a notice again (a send forgets the last).
  const Step steps[] = {{0, 1, 0}, {1000, 1, 1}, {200, 1, 1}, {400, 2, 1}, {10, 2, 2}};
  int i = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(i++);
    Later(s.laterMs);
    Say("hello");
    EXPECT_EQ(SentTexts().size(), s.sent);
    EXPECT_EQ(Notices(), s.notices);
  }
}

TEST_F(ChatTest, LongTextsAreCutOnACharacterBoundary) {
  StartFlow();
  std::string wide;
  for (int i = 0; i < 75; ++i) wide += G("中");
  struct Case {
    const char* what;
    std::string text;
    size_t sentBytes;
  };
  const Case cases[] = {
      {"150 bytes of double-byte characters", wide, 98},
      {"100 bytes stay whole", std::string(100, 'a'), 100},
      {"101 bytes", std::string(101, 'a'), 99},
      {"a letter and 75 characters", "a" + wide, 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Later(2000);
    Say(c.text);
    ASSERT_FALSE(SentTexts().empty());
    const std::string sent = SentTexts().back();
    EXPECT_EQ(sent.size(), c.sentBytes);
    EXPECT_EQ(sent, c.text.substr(0, c.sentBytes));
    std::string utf8;
    EXPECT_TRUE(platform::text::GbkToUtf8Strict(sent, utf8)) << "no half character";
  }
}

TEST_F(ChatTest, AWatcherSendsNothing) {
  StartFlow(SIDE_RED, false, true);
  for (int i = 0; i < 3; ++i) {
    Say("hello");
    Later(300);
  }
  EXPECT_EQ(session.services.Count("SendChat"), 0u);
  EXPECT_EQ(Notices(), 0);
}

TEST_F(ChatTest, EnterSendsTheFirstLineOfTheInput) {
  StartFlow();
  struct Case {
    const char* typed;
    const char* sent;  // null: nothing sent
  };
  const Case cases[] = {{"", nullptr}, {"\n", nullptr}, {"ab\ncd", "ab"}, {"%s%n", "%s%n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Later(2000);
    const size_t before = SentTexts().size();
    scene->m_ChatInput->ClearText();
    scene->m_ChatInput->InsertText(c.typed);
    session.Key(VK_RETURN);
    session.Tick();
    if (c.sent == nullptr) {
      EXPECT_EQ(SentTexts().size(), before);
      continue;
    }
    ASSERT_EQ(SentTexts().size(), before + 1);
    EXPECT_EQ(SentTexts().back(), c.sent);
    EXPECT_STREQ(scene->m_ChatInput->GetText(), "");
    EXPECT_TRUE(scene->m_ChatInput->IsFocused());
  }
  // The hall hands the own text back: it shows as it was typed.
  session.Logic()->OnRoomChat(0, kOwnId, "alice", "", "%s%n");
  session.Tick();
  EXPECT_EQ(LastLine(), "[alice]%s%n");
}

TEST_F(ChatTest, RoomChatLinesByWhoSpoke) {
  StartFlow(SIDE_BLACK);  // own chair 1
  scene->AddSystemText("first", true);  // the box starts with an empty line 0
  struct Case {
    int seat;
    const char* text;
    std::string line;
    DWORD colour;
  };
  const Case cases[] = {
      {1, "hi", "[alice]hi", 0xFF03F965},
      {0, "hey", "[bob]hey", 0xFFFFFF00},
      {-1, "lost", G("[系统]发送消息速度过快，请稍候再试！"), 0xFFFF0000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seat);
    const int lines = Lines();
    EXPECT_FALSE(session.Logic()->OnRoomChat(c.seat, 7, "name", "text1", c.text));
    EXPECT_EQ(Lines(), lines + 1);
    EXPECT_EQ(LastLine(), c.line);
    EXPECT_EQ(LastLineColour(), c.colour);
  }
  EXPECT_TRUE(session.Logic()->OnSystemText("notice"));
  EXPECT_EQ(LastLine(), G("[系统]") + "notice");
}

TEST_F(ChatTest, AStandingResultIsReportedOncePer5000Ms) {
  StartFlow();
  StartServerGame();
  const size_t before = Sent(MSG_RESULT_REACHED);
  scene->m_Board.m_Result[0] = SIDE_RED;  // however the board came to it
  session.Tick();
  EXPECT_EQ(Sent(MSG_RESULT_REACHED), before + 1);
  session.Tick(124);  // 4960 ms later
  session.Tick();     // exactly 5000 ms after the report
  EXPECT_EQ(Sent(MSG_RESULT_REACHED), before + 1);
  session.Tick();  // the first frame after
  EXPECT_EQ(Sent(MSG_RESULT_REACHED), before + 2);
  EXPECT_TRUE(scene->HasFlag(SCENE_INPUT_LOCKED));

  // Without a result nothing is sent, but the board is locked all the same.
  CBoardModel quiet;
  scene->ClearFlag(SCENE_INPUT_LOCKED);
  Later(6000);
  CClientLogic::SendResultReached(&quiet);
  EXPECT_EQ(Sent(MSG_RESULT_REACHED), before + 2);
  EXPECT_TRUE(scene->HasFlag(SCENE_INPUT_LOCKED));
}

TEST_F(ChatTest, TheSendTimesStartAtZeroAndAWrappedTickSkipsTheLimit) {
  StartFlow();
  StartServerGame();
  CBoardModel won;
  won.m_Result[0] = SIDE_BLACK;
  struct Step {
    uint64_t now;  // virtual GetTickCount
    size_t chats;
    size_t reports;
  };
  // 1000 ms after boot a chat counts as too soon after the send at 0 (no notice yet), and a
  // report as within 5000 ms of one; later both go. Past the wrap of the tick the last chat
  // lies ahead, which skips the limit; the report's unsigned difference sees 200 ms.
  const Step steps[] = {{1000, 0, 0}, {1501, 1, 0}, {5001, 2, 1},
                        {(uint64_t{1} << 32) - 100, 3, 2}, {(uint64_t{1} << 32) + 100, 4, 2}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.now);
    platform::clock::UseVirtualTime(s.now);
    Say("hello");
    CClientLogic::SendResultReached(&won);
    EXPECT_EQ(SentTexts().size(), s.chats);
    EXPECT_EQ(Sent(MSG_RESULT_REACHED), s.reports);
  }
  EXPECT_EQ(Notices(), 0);
}

}  // namespace
