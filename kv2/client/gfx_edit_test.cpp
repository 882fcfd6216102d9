// The chat input on the engine window: one subclass shared by every edit, which messages it
// eats and which go on, editing keys, GBK input in its three forms (input method, two single
// bytes, one byte), the unit limit, and the caret kept in view.
#include "kv2/client/gfx_edit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kv2/client/testing/control_fixture.h"
#include "platform/text/gbk.h"
#include "platform/win/window.h"

namespace {

// Shared by Recorder and the tests; a window procedure is a plain function and cannot capture a
// test's own vector.
std::vector<UINT>& PassedOn() {
  static std::vector<UINT> messages;
  return messages;
}
// The procedure that Recorder replaced and must go on calling, or the engine would stop seeing its
// messages.
WNDPROC& EngineProc() {
  static WNDPROC proc = nullptr;
  return proc;
}
// Stands before the edits' subclass: records what reaches the engine's own procedure.
LRESULT CALLBACK Recorder(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Only keyboard messages are kept, so unrelated window traffic cannot upset the comparisons.
  if (message == WM_CHAR || message == WM_IME_CHAR || message == WM_KEYDOWN || message == WM_KEYUP) {
    PassedOn().push_back(message);
  }
  return CallWindowProcA(EngineProc(), hwnd, message, wParam, lParam);
}

std::string Gbk(const char* utf8) { return platform::text::Utf8ToGbk(utf8); }

class GfxEditTest : public kv2::testing::ControlTest {
 public:
  void SetUp() override {
    // The base set-up comes first because m_Hwnd is needed below.
    ControlTest::SetUp();
    PassedOn().clear();
    // Recorder goes in before any edit exists, so the first edit saves it as the old procedure.
    // Messages then run from GfxEditWndProc to Recorder to the engine, and whatever the edit eats
    // never gets recorded.
    EngineProc() = reinterpret_cast<WNDPROC>(
        SetWindowLongA(m_Hwnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&Recorder)));
  }
  std::unique_ptr<GfxEdit> MakeEdit(float width = 120) {
    // At height 12 a unit below U+2000 advances 6 pixels and a Chinese character 12, which the
    // widths in the drawing tests rely on.
    return GfxEdit::Create(width, 0xFFFFFFFF, Gbk("宋体").c_str(), 12, false, false, true);
  }
  LRESULT Char(WPARAM code) { return Send(WM_CHAR, code, 1); }
  LRESULT ImeChar(WPARAM code) { return Send(WM_IME_CHAR, code, 1); }
  LRESULT Key(WPARAM vk) { return Send(WM_KEYDOWN, vk, 1); }
};

TEST_F(GfxEditTest, OneSubclassServesEveryEditAndOnlyTheFocusedOneEatsCharacters) {
  auto first = MakeEdit();
  ASSERT_NE(first, nullptr);
  // Creating the first edit has replaced Recorder as the window's procedure, and the property now
  // holds Recorder.
  EXPECT_EQ(GetWindowLongA(m_Hwnd, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(&GfxEditWndProc));
  HANDLE kept = GetPropA(m_Hwnd, GfxEdit::kOldProcProperty);
  EXPECT_EQ(kept, reinterpret_cast<HANDLE>(&Recorder));
  auto second = MakeEdit();
  EXPECT_EQ(GetPropA(m_Hwnd, GfxEdit::kOldProcProperty), kept);  // not subclassed again

  struct Case {
    const char* what;
    UINT message;
    WPARAM wParam;
    bool focused;
    bool reachesEngine;
    LRESULT result;  // checked when the message is eaten
  };
  // The unfocused cases have to stay first, because nothing in the loop takes the focus away
  // again. Text also builds up: 'a' and then 0xD6D0 give the two units checked after the loop, and
  // the left key moves only the caret.
  const Case cases[] = {
      {"char, no edit focused", WM_CHAR, 'a', false, true, 0},
      {"input method char, no edit focused", WM_IME_CHAR, 0xD6D0, false, true, 0},
      {"key down, no edit focused", WM_KEYDOWN, 0x25, false, true, 0},
      {"char, focused", WM_CHAR, 'a', true, false, 1},
      {"input method char, focused", WM_IME_CHAR, 0xD6D0, true, false, 1},
      {"editing key, focused: handled and passed on", WM_KEYDOWN, 0x25, true, true, 0},
      {"key up, focused", WM_KEYUP, 0x25, true, true, 0},
  };
  for (const Case& c : cases) {
    if (c.focused) second->SetFocus();
    PassedOn().clear();
    const LRESULT r = Send(c.message, c.wParam, 1);
    // Only the first recorded message is compared, so further messages sent while the engine
    // handles it do not matter.
    EXPECT_EQ(!PassedOn().empty() && PassedOn()[0] == c.message, c.reachesEngine) << c.what;
    // The result of a forwarded message belongs to the engine's procedure and is not checked.
    if (!c.reachesEngine) {
      EXPECT_EQ(r, c.result) << c.what;
    }
  }
  EXPECT_TRUE(first->Text().empty());  // keys went to the focused edit only
  EXPECT_EQ(second->Text(), u"a中");
  second.reset();  // the focus goes with the focused edit
  PassedOn().clear();
  // With the focused edit destroyed, the pointer is null again, so this character is forwarded
  // although the first edit and the subclass still exist.
  Char('b');
  EXPECT_EQ(PassedOn(), (std::vector<UINT>{WM_CHAR}));
  EXPECT_TRUE(first->Text().empty());
}

TEST_F(GfxEditTest, EditingKeys) {
  auto edit = MakeEdit();
  edit->SetFocus();
  struct Step {
    const char* what;
    UINT message;
    WPARAM code;
    const char16_t* text;
    int caret;
  };
  // Each step starts from the text and caret the one before it left. 'a' plus eight spaces makes 9
  // units; delete at the start leaves 8, 'x' brings back 9 with the caret at 1, and the final
  // backspace ends at 8.
  const Step steps[] = {
      {"type", WM_CHAR, 'a', u"a", 1},
      {"tab: eight spaces", WM_CHAR, 9, u"a        ", 9},
      {"enter inserts nothing", WM_CHAR, 13, u"a        ", 9},
      {"escape inserts nothing", WM_CHAR, 27, u"a        ", 9},
      {"home", WM_KEYDOWN, 0x24, u"a        ", 0},
      {"left at the start", WM_KEYDOWN, 0x25, u"a        ", 0},
      {"backspace at the start", WM_CHAR, 8, u"a        ", 0},
      {"delete", WM_KEYDOWN, 0x2E, u"        ", 0},
      {"type at the caret", WM_CHAR, 'x', u"x        ", 1},
      {"end", WM_KEYDOWN, 0x23, u"x        ", 9},
      {"right at the end", WM_KEYDOWN, 0x27, u"x        ", 9},
      {"delete at the end", WM_KEYDOWN, 0x2E, u"x        ", 9},
      {"backspace", WM_CHAR, 8, u"x       ", 8},
  };
  for (const Step& s : steps) {
    Send(s.message, s.code, 1);
    EXPECT_EQ(edit->Text(), s.text) << s.what;
    EXPECT_EQ(edit->Caret(), s.caret) << s.what;
  }
}

TEST_F(GfxEditTest, GbkInputInEveryFormNeverInsertsUnitZero) {
  struct Case {
    const char* what;
    std::vector<std::pair<UINT, WPARAM>> input;
    // Null means that only the number of units and the last one are checked, not the converted
    // text.
    const char* gbkText;  // UTF-8 here
  };
  // The lone lead byte is tried in two places: before '0' it is dropped, and at the end it stays
  // pending and out of the text.
  const Case cases[] = {
      {"input method: 你好", {{WM_IME_CHAR, 0xC4E3}, {WM_IME_CHAR, 0xBAC3}}, "你好"},
      {"two single bytes join", {{WM_CHAR, 0xD6}, {WM_CHAR, 0xD0}}, "中"},
      {"a lone lead byte gives way to a byte that cannot follow it",
       {{WM_CHAR, 0xD6}, {WM_CHAR, '0'}},
       "0"},
      {"a lone lead byte at the end", {{WM_CHAR, 'a'}, {WM_CHAR, 0xD6}}, "a"},
      {"the single byte 0x80", {{WM_CHAR, 0x80}, {WM_CHAR, 'b'}}, nullptr},
      {"a code of zero", {{WM_CHAR, 0}, {WM_CHAR, 'c'}}, "c"},
      {"full-width letters", {{WM_IME_CHAR, 0xA3C1}, {WM_IME_CHAR, 0xA3C2}}, "ＡＢ"},
  };
  for (const Case& c : cases) {
    // A new edit for each case keeps a pending lead byte from leaking into the next one.
    auto edit = MakeEdit();
    edit->SetFocus();
    for (auto [message, code] : c.input) Send(message, code, 1);
    // A zero unit would cut the text short wherever it is read as a terminated string.
    EXPECT_EQ(edit->Text().find(u'\0'), std::u16string::npos) << c.what;
    if (c.gbkText != nullptr) {
      EXPECT_EQ(std::string(edit->GetText()), Gbk(c.gbkText)) << c.what;
    } else {
      EXPECT_EQ(edit->Text().size(), 2u) << c.what;  // one unit for the byte, then 'b'
      EXPECT_EQ(edit->Text().back(), u'b') << c.what;
    }
  }
}

TEST_F(GfxEditTest, TheTextHoldsAtMost1023Units) {
  auto edit = MakeEdit();
  edit->SetFocus();
  // 1020 units leave room for three of the tab's eight spaces.
  edit->InsertText(std::string(1020, 'x').c_str());
  Char(9);  // a tab near the limit inserts only what fits
  EXPECT_EQ(edit->Text().size(), 1023u);
  EXPECT_EQ(edit->Text().substr(1020), u"   ");
  // In a full text both input routes are refused, and nothing already there is pushed out.
  ImeChar(0xD6D0);
  Char('y');
  EXPECT_EQ(edit->Text().size(), 1023u);
  // Each of these units is ASCII and converts to a single GBK byte.
  EXPECT_EQ(std::string(edit->GetText()).size(), 1023u);
  // Clearing has to reset the caret as well, or the next insertion would start beyond the end of
  // the empty text.
  edit->ClearText();
  edit->InsertText(Gbk("中文").c_str());
  EXPECT_EQ(edit->Text(), u"中文");
  EXPECT_EQ(edit->Caret(), 2);
}

TEST_F(GfxEditTest, TheCaretStaysAtTheRightEdgeOfALongText) {
  auto edit = MakeEdit(60);
  edit->SetFocus();
  // Fifteen units at 6 pixels each overrun the box by 30, which is how far Render shifts the text
  // left.
  edit->InsertText(std::string(15, 'w').c_str());  // 90 pixels in a 60-pixel box
  hge::testing::ClearDrawLog();
  Draw([&] { edit->Render(20, 30); });
  auto quads = Quads();
  ASSERT_EQ(quads.size(), 16u);  // 15 glyphs and the caret
  EXPECT_FLOAT_EQ(quads.front().v[0].x, 20 - 30);  // the start is clipped at the left
  EXPECT_FLOAT_EQ(quads.back().v[0].x, 80);        // the caret at the right edge
  // The clip starts one pixel outside the box at (19, 29) and measures 60 + 2 by 12 + 2.
  EXPECT_EQ(quads.front().clip.left, 19);
  EXPECT_EQ(quads.front().clip.top, 29);
  EXPECT_EQ(quads.front().clip.right, 19 + 62);
  EXPECT_EQ(quads.front().clip.bottom, 29 + 14);
  int lines = 0;
  for (const auto& r : hge::testing::DrawLog()) lines += r.kind == hge::testing::DrawRecord::Kind::Line;
  EXPECT_EQ(lines, 4);  // the frame
  // Unfocused: no caret.
  auto other = MakeEdit(60);
  // Focusing another edit is enough to unfocus the first, which then draws its 15 glyphs without
  // the caret quad.
  other->SetFocus();
  hge::testing::ClearDrawLog();
  Draw([&] { edit->Render(20, 30); });
  EXPECT_EQ(Quads().size(), 15u);
}

TEST_F(GfxEditTest, AClickInsideTheBoxTakesTheFocusAndOneElsewhereKeepsIt) {
  auto a = MakeEdit(60);
  auto b = MakeEdit(60);
  // Drawing first gives each edit its hit box: 10 to 22 down the window for one, 50 to 62 for the
  // other. The point (20, 15) is inside the first only.
  Draw([&] {
    a->Render(10, 10);
    b->Render(10, 50);
  });
  MoveTo(20, 15);
  LeftDown(20, 15);
  RunFrame([&] {
    a->FocusOnClick();
    b->FocusOnClick();
  });
  EXPECT_TRUE(a->IsFocused());
  // The button is released before the second press, so the two clicks stay separate.
  LeftUp(20, 15);
  MoveTo(300, 200);
  LeftDown(300, 200);
  RunFrame([&] { b->FocusOnClick(); });
  EXPECT_TRUE(a->IsFocused());
}

// This test does not use the ControlTest fixture, so Init gives up before it touches any window or
// font.
TEST(GfxEditWithoutEngineTest, ConstructionWithoutTheEngineWindowGivesNull) {
  EXPECT_EQ(GfxEdit::Create(100, 0xFFFFFFFF, "x", 12, false, false, false), nullptr);
}

}  // namespace
