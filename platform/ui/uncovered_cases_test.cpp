// Cases the stand-ins do not cover say so on the diagnostics channel, once per call site and
// value, and only when fixme lines are asked for; covered cases say nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/diag/diag_capture.h"
#include "platform/gfx/gdi.h"
#include "platform/ui/controls.h"

namespace {

using platform::diag::Level;
using platform::diag::ScopedCapture;

// Gives each test a virtual clock, the standard control classes and one popup parent made without
// WS_VISIBLE. Controls made through the fixture are children of that parent, so destroying it in
// TearDown ends those a test left behind.
class UncoveredCasesTest : public ::testing::Test {
 public:
  void SetUp() override {
    platform::clock::UseVirtualTime();
    // Registered before the first window is made, because the parent is itself a STATIC.
    platform::ui::RegisterStandardControls();
    m_Parent = ::CreateWindowExA(0, "STATIC", "parent", WS_POPUP, 0, 0, 200, 100, nullptr,
                                 nullptr, nullptr, nullptr);
    ASSERT_NE(m_Parent, nullptr);
  }
  void TearDown() override {
    ::DestroyWindow(m_Parent);
    platform::clock::UseRealTime();
  }
  // Adds WS_CHILD itself, so a case names only the style bits it is about.
  HWND Control(const char* cls, DWORD style) {
    return ::CreateWindowExA(0, cls, "", WS_CHILD | style, 0, 0, 80, 20, m_Parent, nullptr,
                             nullptr, nullptr);
  }
  // Text and rectangle are fixed and only the flags vary, so a captured line can be traced to the
  // flags.
  void DrawText(UINT format) {
    HDC dc = ::GetDC(m_Parent);
    RECT r{0, 0, 100, 20};
    ::DrawTextA(dc, "ab", 2, &r, format);
    ::ReleaseDC(m_Parent, dc);
  }
  HWND m_Parent = nullptr;
};

// Runs each case three times under one capture and compares the whole list of lines, so a repeated
// report fails just as a missing one does.
TEST_F(UncoveredCasesTest, EachGapIsReportedOncePerValue) {
  struct Case {
    const char* what;
    // Takes the fixture as an argument, which lets lambdas without captures reach the parent and
    // the helpers.
    std::function<void(UncoveredCasesTest&)> call;
    const char* channel;
    std::vector<std::string> expected;  // the fixme lines, in order
  };
  // The case with two unbuilt DrawText bits expects two lines from one call, the lower bit first:
  // 0x80, then 0x8000.
  const Case cases[] = {
      {"an unknown system metric", [](auto&) { ::GetSystemMetrics(95); }, "win",
       {"GetSystemMetrics: index 95 is not built (answered 0)"}},
      {"a known system metric", [](auto&) { ::GetSystemMetrics(SM_CXSCREEN); }, "win", {}},
      {"DrawText flags not built",
       [](auto& t) { t.DrawText(DT_SINGLELINE | 0x8000 /*end ellipsis*/ | 0x80 /*tab stop*/); },
       "gfx",
       {"DrawText: flag 0x80 is not built", "DrawText: flag 0x8000 is not built"}},
      {"DrawText flags all built",
       [](auto& t) { t.DrawText(DT_CENTER | DT_VCENTER | DT_SINGLELINE); }, "gfx", {}},
      {"a button message the button ignores",
       [](auto& t) {
         ::SendMessageA(t.Control("BUTTON", BS_PUSHBUTTON), 0x00F7 /*BM_SETIMAGE*/, 0, 0);
       },
       "ui", {"BUTTON: message 0x00F7 is not built"}},
      {"an edit style bit not honoured",
       [](auto& t) { t.Control("EDIT", ES_MULTILINE | ES_NUMBER); }, "ui",
       {"style 0x4 of EDIT is not built"}},
      {"a static type not drawn", [](auto& t) { t.Control("STATIC", SS_BITMAP); }, "ui",
       {"STATIC: type 0xE is not built (drawn as text)"}},
      {"a combo box that is not a drop-down list",
       [](auto& t) { t.Control("COMBOBOX", CBS_DROPDOWN); }, "ui",
       {"COMBOBOX: type 2 is not built (a drop-down list)"}},
      {"scroll bars",
       [](auto& t) { ::DestroyWindow(t.Control("LISTBOX", WS_VSCROLL | LBS_NOTIFY)); }, "win",
       {"CreateWindowEx: scroll bars (style 0x200000) are not built"}},
      {"an unknown show command", [](auto& t) { ::ShowWindow(t.m_Parent, 77); }, "win",
       {"ShowWindow: command 77 is not built"}},
  };
  for (const Case& c : cases) {
    ScopedCapture capture("all:fixme");
    // The edit case creates three separate EDIT windows here, yet one line is expected: the report
    // is tied to the value, not to the window.
    for (int round = 0; round < 3; ++round) c.call(*this);
    std::vector<std::string> got;
    for (const auto& line : capture.Lines()) {
      // Level and channel are checked line by line, since only the text goes into the final
      // comparison.
      EXPECT_EQ(line.level, Level::Fixme) << c.what << ": " << line.text;
      EXPECT_EQ(line.channel, c.channel) << c.what << ": " << line.text;
      got.push_back(line.text);
    }
    EXPECT_EQ(got, c.expected) << c.what;
  }
}

// Repeats gaps that the test above sees reported, under a capture with no filter. ES_MULTILINE is
// the 0x4 style bit of the edit case.
TEST_F(UncoveredCasesTest, NothingIsShownByDefault) {
  ScopedCapture capture;
  ::GetSystemMetrics(95);
  Control("EDIT", ES_MULTILINE);
  DrawText(0x8000);
  EXPECT_TRUE(capture.Lines().empty());
}

}  // namespace
