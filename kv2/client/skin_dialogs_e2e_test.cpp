// The skinned dialogs on the table of a hosted client: opened by the operations the message
// handlers call, answered by clicks at the skin's button places, closed by Esc or not.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engines/hge/hge_resource_manager.h"
#include "engines/hge/hge_testing.h"
#include "kv2/client/command_map.h"
#include "kv2/client/dialog_controls.h"
#include "kv2/client/game_messages.h"
#include "kv2/client/game_msg_buffer.h"
#include "kv2/client/glyph_font.h"
#include "kv2/client/skin_dialog.h"
#include "kv2/client/table_test_support.h"
#include "platform/win/win_constants.h"

namespace {

using namespace kv2::testing;

// A copy of one sent message, so a test can keep it while the session goes on sending.
struct Sent {
  uint32_t subType;
  std::vector<uint8_t> payload;
};

// `from` is the size of the sent list noted before an action, so the result holds what that action
// and later ones sent. It is empty when nothing was added.
std::vector<Sent> SentSince(const ClientSession& s, size_t from) {
  std::vector<Sent> out;
  for (size_t i = from; i < s.services.sentGameLogic.size(); ++i) {
    out.push_back({s.services.sentGameLogic[i].subType, s.services.sentGameLogic[i].payload});
  }
  return out;
}

// Starts from -1, which is neither 257 nor 258, so a payload that leaves the value unread cannot
// pass for a game type.
int32_t FirstInt(const std::vector<uint8_t>& payload) {
  CGameMsgBuffer buffer;
  LoadPayload(buffer, payload.data(), static_cast<int>(payload.size()));
  int32_t value = -1;
  buffer.ReadInt32(value);
  return value;
}

using SkinDialogsTest = TableTest;

// Follows a draw offer from the question to both answers. The board must hold a pending offer
// first, because the test checks that answering removes it.
TEST_F(SkinDialogsTest, AgreeingToADrawClearsTheAgreementThenAnswers) {
  scene->m_Board.NewGame(SIDE_RED, 600, 60, 30);
  scene->m_Board.SetDrawAgree(SIDE_BLACK);
  ASSERT_TRUE(scene->m_Board.IsDrawOfferPending());
  scene->ShowAskDrawDialog();
  scene->ShowAskDrawDialog();  // a second question while one is open changes nothing
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"Background", "dlgAskDraw"}));
  EXPECT_TRUE(scene->HasFlag(SCENE_DRAW_QUESTION));
  const SkinPoint at = DialogPlace(s.skin, "dlgAskDraw");
  EXPECT_EQ(GetTopDialog()->GetX(), at.x);
  EXPECT_EQ(GetTopDialog()->GetY(), at.y);
  s.Tick();
  EXPECT_NE(s.SaveFrame("dialog-ask-draw.png"), "");

  bool clearedBeforeSending = false;
  // Runs while the message is being sent, which is the one moment that shows the order. Checks
  // after the click would pass just as well if the offer were cleared after sending.
  s.services.onSendGameLogic = [&](uint32_t subType, const std::vector<uint8_t>&) {
    if (subType == 317) {
      clearedBeforeSending = !scene->m_Board.IsDrawOfferPending() && !scene->HasFlag(SCENE_DRAW_QUESTION) &&
                             !scene->m_Board.m_DrawMarks[1] && !scene->m_Board.m_DrawMarks[2];
    }
  };
  const size_t before = s.services.sentGameLogic.size();
  // One click must do three things: send a single 317 message with the byte 1, close the dialog,
  // and leave the board without an offer.
  ClickSkinButton(s, "dlgAskDraw", "AgreeDraw");
  const auto sent = SentSince(s, before);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].subType, 317u);
  EXPECT_EQ(sent[0].payload, std::vector<uint8_t>{1});
  EXPECT_TRUE(clearedBeforeSending);
  EXPECT_EQ(StackNames(), std::vector<std::string>{"Background"});
  // The destructor resets the pointer, so null shows the dialog was deleted and not merely taken
  // off the stack. Without that the second question below could not open.
  EXPECT_EQ(CDlgAskDraw::Instance(), nullptr);

  // Refusing goes the same way with 0.
  scene->m_Board.SetDrawAgree(SIDE_BLACK);
  scene->ShowAskDrawDialog();
  s.Tick();
  ClickSkinButton(s, "dlgAskDraw", "DisagreeDraw");
  // Skips the agreeing message as well: it sits at index `before`, so the refusal is expected at
  // `before + 1`.
  const auto refused = SentSince(s, before + 1);
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].payload, std::vector<uint8_t>{0});
  EXPECT_FALSE(scene->m_Board.IsDrawOfferPending());
}

// Esc closes the dialog without running a command, so nothing is sent and the scene's question
// flag stays set. That the question opens again with the flag still set shows that the flag does
// not block it.
TEST_F(SkinDialogsTest, EscLeavesAQuestionUnanswered) {
  scene->ShowAskDrawDialog();
  s.Tick();
  const size_t before = s.services.sentGameLogic.size();
  s.Key(VK_ESCAPE);
  s.Tick();
  EXPECT_EQ(StackNames(), std::vector<std::string>{"Background"});
  EXPECT_EQ(s.services.sentGameLogic.size(), before);
  EXPECT_TRUE(scene->HasFlag(SCENE_DRAW_QUESTION));
  // Closed, the question may come again.
  scene->ShowAskDrawDialog();
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"Background", "dlgAskDraw"}));
}

// The skin uses the same button names here as in the draw question, so the control ids have to
// keep the two answers apart. A mix-up would send 317 instead of 312.
TEST_F(SkinDialogsTest, TheTakeBackQuestionAnswersTheTakeBack) {
  struct Case {
    const char* button;
    uint8_t agree;
  };
  // Each pass must end with just the background on the stack, or the next question would not be
  // built and the second case would test the first dialog.
  for (const Case& c : {Case{"AgreeDraw", 1}, Case{"DisagreeDraw", 0}}) {
    SCOPED_TRACE(c.button);
    scene->ShowAskRepentDialog();
    scene->ShowAskRepentDialog();
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"Background", "dlgAskRepent"}));
    EXPECT_TRUE(scene->HasFlag(SCENE_UNDO_QUESTION));
    EXPECT_EQ(Button(GetTopDialog(), 34) != nullptr, true);  // not the draw answers' 31/32
    EXPECT_EQ(Button(GetTopDialog(), 31), nullptr);
    s.Tick();
    if (c.agree == 1) {
      EXPECT_NE(s.SaveFrame("dialog-ask-repent.png"), "");
    }
    const size_t before = s.services.sentGameLogic.size();
    ClickSkinButton(s, "dlgAskRepent", c.button);
    const auto sent = SentSince(s, before);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].subType, 312u);
    // Five bytes: the answer first, then four zero bytes. Agreeing gives 1 0 0 0 0 and refusing
    // gives 0 0 0 0 0.
    EXPECT_EQ(sent[0].payload, (std::vector<uint8_t>{c.agree, 0, 0, 0, 0}));
    EXPECT_FALSE(scene->HasFlag(SCENE_UNDO_QUESTION));
    EXPECT_EQ(StackNames(), std::vector<std::string>{"Background"});
  }
}

TEST_F(SkinDialogsTest, RefusalNoticesCloseWithTheirOkAndEsc) {
  struct Case {
    const char* dialog;
    bool draw;  // the draw refusal, else the take-back refusal
    bool byEsc;
  };
  // The two ways of closing are split over the two dialogs: the draw refusal goes by its OK
  // button, the take-back refusal by Esc.
  const Case cases[] = {{"dlgDisagreeDraw", true, false}, {"dlgDisagreeRepent", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    // Shown twice, because the second call must find the first dialog and add nothing to the
    // stack.
    for (int i = 0; i < 2; ++i) {
      if (c.draw) {
        scene->ShowDisagreeDrawDialog();
      } else {
        scene->ShowDisagreeRepentDialog();
      }
    }
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"Background", c.dialog}));
    s.Tick();
    EXPECT_NE(s.SaveFrame(std::string("dialog-") + c.dialog + ".png"), "");
    const size_t before = s.services.sentGameLogic.size();
    if (c.byEsc) {
      s.Key(VK_ESCAPE);
      s.Tick();
    } else {
      ClickSkinButton(s, c.dialog, "OK2");
    }
    EXPECT_EQ(StackNames(), std::vector<std::string>{"Background"});
    // A notice answers nothing, so closing it either way must leave the count of sent messages as
    // it was.
    EXPECT_EQ(s.services.sentGameLogic.size(), before);
  }
}

// Adds helpers for the timed question: running by scene time instead of frames, and picking out
// the answers among whatever else was sent.
class GameTypeQuestionTest : public SkinDialogsTest {
 protected:
  // Frames until `seconds` of scene time have passed since now.
  void RunFor(float seconds) { s.Tick(static_cast<int>(std::lround(seconds / 0.04f))); }
  // Keeps only subtype 303, so other messages sent during a long run do not disturb the count of
  // answers.
  std::vector<Sent> GameTypes(size_t from) {
    std::vector<Sent> out;
    for (const Sent& m : SentSince(s, from)) {
      if (m.subType == 303) out.push_back(m);
    }
    return out;
  }
};

TEST_F(GameTypeQuestionTest, AnswersWithTheDefaultAfterFifteenSeconds) {
  const int normalChecked = std::stoi(*SkinKey(s.skin, "CONTROLS", "NormalGame_Checked"));
  const int quickChecked = std::stoi(*SkinKey(s.skin, "CONTROLS", "QuickGame_Checked"));
  // The expected default comes from the skin, so exactly one of the two radio buttons has to be
  // checked there. With both or neither checked the expected value below would mean nothing.
  ASSERT_EQ(normalChecked + quickChecked, 1);
  // 258 stands for the quick game and 257 for the normal one.
  const int expected = quickChecked == 1 ? 258 : 257;
  const size_t before = s.services.sentGameLogic.size();
  scene->ShowAskGameTypeDialog();
  scene->ShowAskGameTypeDialog();  // one question at a time
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"Background", "dlgAskGameType"}));
  EXPECT_TRUE(scene->HasFlag(SCENE_ASKING_GAME_TYPE));
  s.Tick();
  EXPECT_NE(s.SaveFrame("dialog-ask-game-type.png"), "");
  // Not closable: Esc does nothing.
  s.Key(VK_ESCAPE);
  // 14.8 / 0.04 gives 370 frames. With the single frame run above that is about 14.84 s, just
  // short of the 15 s limit, so the question must still be open.
  RunFor(14.8f);
  EXPECT_EQ(StackNames().size(), 2u);
  EXPECT_TRUE(GameTypes(before).empty());
  // 30 more frames bring the total to about 16.04 s, past the limit.
  RunFor(1.2f);
  const auto sent = GameTypes(before);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(FirstInt(sent[0].payload), expected);
  EXPECT_EQ(sent[0].payload.size(), 16u);
  // Answering also makes the player ready: one start request goes to the services, and the flag
  // and the ready mark below follow from it.
  EXPECT_EQ(s.services.Count("GameStartReq"), 1u);
  EXPECT_EQ(StackNames(), std::vector<std::string>{"Background"});
  EXPECT_FALSE(scene->HasFlag(SCENE_ASKING_GAME_TYPE));
  EXPECT_TRUE(scene->HasFlag(SCENE_SELF_READY));
  EXPECT_EQ(scene->m_ReadyMarksShown, 1);
  // Longer than a whole time-out, so a timer that outlived its dialog would show up as a second
  // answer.
  RunFor(16);
  EXPECT_EQ(GameTypes(before).size(), 1u);
}

// Hovering over the answer button delays the automatic answer but does not cancel it.
TEST_F(GameTypeQuestionTest, TheMouseOnTheAnswerHoldsTheTimeOutBack) {
  const size_t before = s.services.sentGameLogic.size();
  scene->ShowAskGameTypeDialog();
  const SkinPoint button = ButtonPlace(s.skin, "dlgAskGameType", "SetGameType");
  // Five pixels in from the button's top-left corner, so the point is on the button and not on its
  // edge.
  s.MoveMouse(static_cast<int>(button.x) + 5, static_cast<int>(button.y) + 5);
  // 400 frames, or 16 s: the limit has passed, and only the resting mouse keeps the answer from
  // going out.
  RunFor(16);
  EXPECT_TRUE(GameTypes(before).empty());
  EXPECT_EQ(StackNames().size(), 2u);
  s.MoveMouse(10, 640);
  s.Tick();  // the time-out already passed goes at once
  EXPECT_EQ(GameTypes(before).size(), 1u);
}

TEST_F(GameTypeQuestionTest, TheRadioChoiceIsTheAnswer) {
  const size_t before = s.services.sentGameLogic.size();
  scene->ShowAskGameTypeDialog();
  s.Tick();
  ClickSkinButton(s, "dlgAskGameType", "QuickGame");
  // 23 is the quick choice and 24 the normal one. Pressing one must release the other.
  EXPECT_TRUE(Button(GetTopDialog(), 23)->IsPressed());
  EXPECT_FALSE(Button(GetTopDialog(), 24)->IsPressed());
  // Switching there and back checks that the last click counts and not the first one or the skin's
  // default.
  ClickSkinButton(s, "dlgAskGameType", "NormalGame");
  ClickSkinButton(s, "dlgAskGameType", "QuickGame");
  // Clicking the button answers at once, with no need to wait for the time-out.
  ClickSkinButton(s, "dlgAskGameType", "SetGameType");
  const auto sent = GameTypes(before);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(FirstInt(sent[0].payload), 258);
}

// Uses a plain TEST because the fixture starts the client in SetUp, while the skin has to be
// changed before the start.
TEST(GameTypeQuestionSkinTest, AQuestionWithoutItsAnswerButtonStillTimesOut) {
  ClientSession s;
  // A null value takes the key out, so the button cannot be made and the missing key is logged
  // when the dialog opens.
  ASSERT_TRUE(SetSkinKey(s.skin, "CONTROLS", "SetGameType_Sprite", nullptr));
  ASSERT_TRUE(s.Start());
  CBoardScene* scene = GetBoardScene();
  ASSERT_NE(scene, nullptr);
  scene->ShowAskGameTypeDialog();
  EXPECT_EQ(Button(GetTopDialog(), 22), nullptr);
  EXPECT_TRUE(Logged(s.services, "SetGameType_Sprite"));
  // 400 frames of 0.04 s are 16 s, enough for the time-out to answer without a button.
  s.Tick(400);
  EXPECT_EQ(StackNames(), std::vector<std::string>{"Background"});
  ASSERT_FALSE(s.services.sentGameLogic.empty());
  EXPECT_EQ(s.services.sentGameLogic.back().subType, 303u);
}

// The two notices have different names but share one place: the same kind again changes nothing,
// and the other kind takes over. The stack never holds both.
TEST_F(SkinDialogsTest, GameTypeNoticesOneAtATime) {
  scene->ShowGameTypeNotice(258);
  scene->ShowGameTypeNotice(258);
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"Background", "dlgNtfGameType_Quick"}));
  s.Tick();
  EXPECT_NE(s.SaveFrame("dialog-notice-quick.png"), "");
  // The other kind replaces it; any type but 258 is the normal notice.
  scene->ShowGameTypeNotice(7);
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"Background", "dlgNtfGameType_Normal"}));
  EXPECT_TRUE(scene->HasFlag(SCENE_TYPE_NOTICE));
  s.Tick();
  EXPECT_NE(s.SaveFrame("dialog-notice-normal.png"), "");
  // This OK does more than close the notice: it clears the notice flag, marks the player ready and
  // sends the start request.
  ClickSkinButton(s, "dlgNtfGameType_Normal", "OK3");
  EXPECT_EQ(StackNames(), std::vector<std::string>{"Background"});
  EXPECT_FALSE(scene->HasFlag(SCENE_TYPE_NOTICE));
  EXPECT_TRUE(scene->HasFlag(SCENE_SELF_READY));
  EXPECT_EQ(s.services.Count("GameStartReq"), 1u);
}

// Where the first glyph of `text` was drawn in the last frame: the top-left corner of the
// quad with that glyph's texture.
bool GlyphDrawnNear(const char* utf8Char, float x, float y) {
  // Only the first UTF-16 unit is looked up, so the character must fit in one unit, as the side
  // labels used here do.
  const std::u16string unit = platform::text::Utf8ToUtf16(utf8Char);
  const HTEXTURE texture = GetGlyphFont()->Cell(unit[0]).texture;
  // Without a texture there is nothing to search for, and comparing with 0 could match quads drawn
  // without one.
  if (texture == 0) return false;
  for (const auto& r : hge::testing::DrawLog()) {
    // The corner may be off by less than 8 pixels across and 14 down. For a label at (100, 50), a
    // quad at (106, 60) counts and one at (108, 50) does not.
    if (r.texture == texture && std::fabs(r.v[0].x - x) < 8 && std::fabs(r.v[0].y - y) < 14) return true;
  }
  return false;
}

TEST_F(SkinDialogsTest, TheResultShowsEachSideAtItsPlace) {
  struct Case {
    int result, ownSide;
    const char* name;
    const char* ownLabel;
    const char* opponentLabel;
  };
  // The cases cover all three results and both own sides, so the labels have to follow the own
  // side and not a fixed colour.
  const Case cases[] = {{1, SIDE_RED, "dlgGameRedWin", "红", "黑"},
                        {2, SIDE_BLACK, "dlgGameBlackWin", "黑", "红"},
                        {3, SIDE_BLACK, "dlgGameDraw", "黑", "红"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* dialog = new CDlgGameResult(c.result, c.ownSide);
    // The dialog's names are GBK bytes, while the literals here are UTF-8.
    dialog->m_OwnName = Gbk("玩家");
    dialog->m_OpponentName = Gbk("对手");
    dialog->m_OwnScore = 12;
    dialog->m_OpponentScore = -3;
    EXPECT_EQ(dialog->GetName(), c.name);
    CreateDialogControls(dialog, GROUP_RESULT);
    PushDialog(dialog);
    const SkinPoint at = DialogPlace(s.skin, c.name);
    EXPECT_EQ(dialog->GetX(), at.x);
    float ox = 0, oy = 0, px = 0, py = 0;
    ASSERT_TRUE(ParsePoint(*SkinKey(s.skin, "CONTROLS", "GR_SelfFlag_Offset"), &ox, &oy));
    ASSERT_TRUE(ParsePoint(*SkinKey(s.skin, "CONTROLS", "GR_OpponentFlag_Offset"), &px, &py));
    // The dialog keeps the points as the skin gives them, relative to its own position; the
    // drawing checks below therefore add `at`.
    EXPECT_EQ(dialog->m_OwnLabel.x, ox);
    EXPECT_EQ(dialog->m_OpponentLabel.y, py);
    // Drawing is logged just for the frame under test and switched off again before the next case.
    hge::testing::EnableDrawLog(true);
    s.Tick();
    EXPECT_TRUE(GlyphDrawnNear(c.ownLabel, at.x + ox, at.y + oy));
    EXPECT_TRUE(GlyphDrawnNear(c.opponentLabel, at.x + px, at.y + py));
    // With the two labels swapped, or both drawn at one place, this fails even if the own label is
    // found.
    EXPECT_FALSE(GlyphDrawnNear(c.opponentLabel, at.x + ox, at.y + oy));
    hge::testing::EnableDrawLog(false);
    EXPECT_NE(s.SaveFrame(std::string("dialog-") + c.name + ".png"), "");
    // Not closable by Esc; its OK closes it.
    s.Key(VK_ESCAPE);
    s.Tick();
    EXPECT_EQ(StackNames().size(), 2u);
    ClickSkinButton(s, c.name, "OkResult");
    EXPECT_EQ(StackNames(), std::vector<std::string>{"Background"});
  }
}

// A result dialog is built not closable, so losing its OK button would hold the table for good.
// When its controls cannot be made, Esc has to work instead.
TEST(SkinDialogsSkinTest, AResultWithoutButtonsClosesByEsc) {
  ClientSession s;
  ASSERT_TRUE(SetSkinKey(s.skin, "CONTROLS", "OkResult_Offset_Y", nullptr));
  ASSERT_TRUE(s.Start());
  auto* dialog = new CDlgGameResult(1, SIDE_RED);
  EXPECT_FALSE(CreateDialogControls(dialog, GROUP_RESULT));
  PushDialog(dialog);
  // The log must name both the missing key and the dialog it belongs to.
  EXPECT_TRUE(Logged(s.services, "OkResult_Offset_Y"));
  EXPECT_TRUE(Logged(s.services, "dlgGameRedWin"));
  s.Tick();
  s.Key(VK_ESCAPE);
  s.Tick();
  EXPECT_EQ(StackNames(), std::vector<std::string>{"Background"});
}

TEST(SkinDialogsSkinTest, ADialogIsPlacedByBothOffsetsOrAtTheOrigin) {
  struct Case {
    const char* x;
    const char* y;
    float wantX, wantY;
  };
  // "abc" reads as 0, which is a value, so x = 12.5 is kept. An empty text counts as absent, like
  // a removed key, and then neither offset is used. -2147483648 equals the marker for a missing
  // key, so it gives (0, 0) as well.
  const Case cases[] = {
      {"100", "50", 100, 50},         {"12.5", "abc", 12.5f, 0},  // "abc" reads 0
      {nullptr, "50", 0, 0},          {"100", "", 0, 0},
      {"-2147483648", "50", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.x ? c.x : "(none)") + "," + (c.y ? c.y : "(none)"));
    // A new session for each case, since the edits must be in the skin before the client starts.
    ClientSession s;
    ASSERT_TRUE(SetSkinKey(s.skin, "DIALOGS", "dlgDraw_Offset_X", c.x));
    ASSERT_TRUE(SetSkinKey(s.skin, "DIALOGS", "dlgDraw_Offset_Y", c.y));
    ASSERT_TRUE(s.Start());
    // Never pushed: the constructor alone reads the position, so no stack or frame is needed.
    CSkinDialog dialog("dlgDraw", true);
    EXPECT_EQ(dialog.GetX(), c.wantX);
    EXPECT_EQ(dialog.GetY(), c.wantY);
  }
}

// Each question is opened twice: cancelled first, then confirmed, which must send exactly one
// message of its own subtype, 315 for the draw and 319 for resigning.
TEST_F(SkinDialogsTest, DrawAndResignQuestionsOfTheTable) {
  struct Case {
    const char* name;
    int group;
    const char* yes;
    uint32_t sent;
  };
  for (const Case& c : {Case{"dlgDraw", GROUP_DRAW, "WantDraw", 315}, Case{"dlgResign", GROUP_RESIGN, "WantResign", 319}}) {
    SCOPED_TRACE(c.name);
    auto* dialog = new CSkinDialog(c.name, true);
    CreateDialogControls(dialog, c.group);
    PushDialog(dialog);
    s.Tick();
    EXPECT_NE(s.SaveFrame(std::string("dialog-") + c.name + ".png"), "");
    ClickSkinButton(s, c.name, "Cancel");
    EXPECT_EQ(StackNames(), std::vector<std::string>{"Background"});
    // A closed dialog belongs to the stack and is gone, so the second round needs a new one with
    // its own controls.
    dialog = new CSkinDialog(c.name, true);
    CreateDialogControls(dialog, c.group);
    PushDialog(dialog);
    s.Tick();
    const size_t before = s.services.sentGameLogic.size();
    ClickSkinButton(s, c.name, c.yes);
    const auto sent = SentSince(s, before);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].subType, c.sent);
    EXPECT_EQ(StackNames(), std::vector<std::string>{"Background"});
  }
  // Set by the draw request in the first pass and still set after the resignation in the second.
  EXPECT_TRUE(scene->HasFlag(SCENE_DRAW_PENDING));
}

TEST_F(SkinDialogsTest, ReplacingAMissingButtonAddsIt) {
  auto* dialog = new CSkinDialog("dlgDraw", true);
  // Pushed without controls, so button 30 does not exist yet and the replacement has to create it.
  PushDialog(dialog);
  // Fetched before the replacement, so the check below looks at the very sprite the skin held at
  // the start.
  hgeSprite* sprite = GetResourceManager()->GetSprite("btnWantDraw");
  ASSERT_NE(sprite, nullptr);
  const HTEXTURE other = GetResourceManager()->GetTexture("txRepentButtons_3D");
  EXPECT_TRUE(ReplaceDialogControl(dialog, GROUP_DRAW, 30, other));
  ASSERT_NE(Button(dialog, 30), nullptr);
  EXPECT_EQ(Button(dialog, 30)->Look(0)->GetTexture(), other);
  EXPECT_EQ(sprite->GetTexture(), other);  // the skin's sprite keeps the new texture
  EXPECT_EQ(Button(dialog, 26), nullptr);  // only the rows of that command
}

}  // namespace
