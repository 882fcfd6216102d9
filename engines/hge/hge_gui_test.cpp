/*
 * Checks which control the container picks for mouse and key input, the order of its handler
 * calls, and how it draws, moves and removes controls. Probe controls write the calls they get,
 * with their id, to a log shared through GuiTest. The fixture builds a container of two probes and
 * runs its Update inside an engine frame, so messages sent beforehand count as that frame's input.
 * Tests then compare the log and the id that Update returned.
 */
#include "engines/hge/hge_gui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/hge/engine_test_fixture.h"

namespace hge::testing {
namespace {

using Log = std::vector<std::string>;

// Logs what it is told. Like a push button it fires on a release only when the press began
// on it (and the pointer did not leave and come back unpressed).
class Probe : public hgeGUIObject {
 public:
  Probe(int ctrlId, hgeRect r, Log* log, bool takesKeys = false)
      : m_Log(log), m_TakesKeys(takesKeys) {
    // Set in the body because base class members can't stand in this constructor's initialiser
    // list.
    id = ctrlId;
    rect = r;
  }
  void Render() override { Note("render"); }
  void Focus(bool on) override { Note(on ? "focus+" : "focus-"); }
  void MouseOver(bool on) override {
    Note(on ? "over+" : "over-");
    // Either transition disarms. The container sends none while a control is locked, so dragging
    // off with the button held keeps the probe armed.
    m_Armed = false;
  }
  bool MouseLButton(bool down) override {
    Note(down ? "down" : "up");
    if (down) {
      m_Armed = true;
      return false;
    }
    // Cleared before answering, so one press fires at most once.
    bool fire = m_Armed;
    m_Armed = false;
    return fire;
  }
  bool MouseWheel(int notches) override {
    Note("wheel" + std::to_string(notches));
    return true;
  }
  bool MouseMove(float x, float y) override {
    // Kept out of the log, since the target gets a move on every routed update, even with the
    // pointer at rest.
    m_LastMove = {x, y};
    return false;
  }
  bool KeyClick(int key, int chr) override {
    Note("key" + std::to_string(key) + "/" + std::to_string(chr));
    return m_TakesKeys;
  }
  std::pair<float, float> m_LastMove{-1, -1};

 private:
  // The id comes last with no separator: "key13/02" is key 13, character 0, control 2.
  void Note(const std::string& what) { m_Log->push_back(what + std::to_string(id)); }
  Log* m_Log;
  bool m_TakesKeys;
  bool m_Armed = false;
};

class GuiTest : public EngineTest {
 public:
  // Controls: A (id 1) at 0..20, B (id 2) at 30..50, both 20 high.
  void MakeGui() {
    // Replaces any earlier container, which deletes its probes, so each call starts without focus
    // or lock.
    m_Gui = std::make_unique<hgeGUI>();
    m_Gui->AddCtrl(new Probe(1, hgeRect(0, 0, 20, 20), &m_Log));
    m_Gui->AddCtrl(new Probe(2, hgeRect(30, 0, 50, 20), &m_Log, true));
  }
  void TearDown() override {
    // The container and its probes hold engine references, so they go before the base fixture is
    // torn down.
    m_Gui.reset();
    EngineTest::TearDown();
  }
  int Update() {
    // No control here has id -1, so it would show that the frame never ran the update.
    int fired = -1;
    RunFrame([&] { fired = m_Gui->Update(0.04f); });
    return fired;
  }
  // Log entries that are not renders or pointer transitions.
  Log Events() const {
    Log out;
    for (const std::string& e : m_Log) {
      // Searching backwards from position 0 can match only there, which makes this a "starts with"
      // test.
      if (e.rfind("over", 0) != 0 && e.rfind("render", 0) != 0) out.push_back(e);
    }
    return out;
  }
  std::unique_ptr<hgeGUI> m_Gui;
  Log m_Log;
};

TEST_F(GuiTest, MouseRouting) {
  struct Step {
    std::function<void(GuiTest&)> input;
    int fired;
  };
  struct Case {
    const char* what;
    std::function<void(hgeGUI&)> setup;
    std::vector<Step> steps;
    Log events;
  };
  // The pointer moves first, so the position Update reads agrees with the button message.
  auto down = [](int x, int y) { return [=](GuiTest& t) { t.MoveTo(x, y), t.LeftDown(x, y); }; };
  auto up = [](int x, int y) { return [=](GuiTest& t) { t.MoveTo(x, y), t.LeftUp(x, y); }; };
  auto move = [](int x, int y) { return [=](GuiTest& t) { t.MoveTo(x, y); }; };
  auto none = [](hgeGUI&) {};
  // In the first case the press locks A, so the release at (40, 5), inside B, still goes to A,
  // which is armed and fires. In the second the press falls in the gap between the controls:
  // nothing is locked or focused, and A logs the release but answers false.
  const Case cases[] = {
      {"press on A, drag off, release: A fires",
       none,
       {{move(5, 5), 0}, {down(5, 5), 0}, {move(40, 5), 0}, {up(40, 5), 1}, {move(40, 6), 0}},
       {"focus+1", "down1", "up1"}},
      {"press outside, release on A: nothing",
       none,
       {{move(25, 5), 0}, {down(25, 5), 0}, {move(5, 5), 0}, {up(5, 5), 0}},
       {"up1"}},
      {"click in one frame",
       none,
       {{[](GuiTest& t) { t.MoveTo(5, 5), t.LeftDown(5, 5), t.LeftUp(5, 5); }, 1}},
       {"focus+1", "down1", "up1"}},
      {"focus moves before the press is delivered",
       none,
       {{down(5, 5), 0}, {up(5, 5), 1}, {down(35, 5), 0}, {up(35, 5), 2}},
       {"focus+1", "down1", "up1", "focus-1", "focus+2", "down2", "up2"}},
      {"a hidden but enabled control still takes the press",
       [](hgeGUI& g) { g.ShowCtrl(1, false); },
       {{down(5, 5), 0}, {up(5, 5), 1}},
       {"focus+1", "down1", "up1"}},
      {"a disabled control takes nothing",
       [](hgeGUI& g) { g.EnableCtrl(1, false); },
       {{down(5, 5), 0}, {up(5, 5), 0}},
       {}},
      {"the wheel goes to the control under the pointer",
       none,
       {{[](GuiTest& t) {
           t.MoveTo(35, 5);
           // The high word of 120 is one notch, so the entry is "wheel1" followed by id 2.
           t.Send(WM_MOUSEWHEEL, static_cast<WPARAM>(MAKELPARAM(0, 120)), 0);
         },
         2}},
       {"wheel12"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeGui();
    m_Log.clear();
    c.setup(*m_Gui);
    for (size_t i = 0; i < c.steps.size(); ++i) {
      c.steps[i].input(*this);
      EXPECT_EQ(Update(), c.steps[i].fired) << "step " << i;
    }
    EXPECT_EQ(Events(), c.events);
    // Button and pointer state belong to the engine and outlast the container; releasing and
    // parking the pointer off both controls keeps them out of the next case.
    LeftUp(60, 60);
    MoveTo(60, 60);
    Update();
  }
}

TEST_F(GuiTest, OverlapsAndPointerTransitions) {
  MakeGui();
  // Added last, so it wins at (15, 15), where A lies too; at (15, 5) only A is hit.
  m_Gui->AddCtrl(new Probe(3, hgeRect(10, 10, 40, 20), &m_Log));  // over parts of A and B
  MoveTo(15, 15);
  Update();
  MoveTo(15, 5);
  Update();
  LeftDown(15, 5);
  Update();
  MoveTo(35, 5);  // locked: no transitions while the button is held
  Update();
  LeftUp(35, 5);
  // The release over B still goes to A, and the lock ends after it. The move from A to B is
  // therefore reported by the next update.
  EXPECT_EQ(Update(), 1);
  MoveTo(35, 5);
  Update();
  Log overs;
  for (const std::string& e : m_Log) {
    if (e.rfind("over", 0) == 0) overs.push_back(e);
  }
  EXPECT_EQ(overs, (Log{"over+3", "over-3", "over+1", "over-1", "over+2"}));
  auto* a = static_cast<Probe*>(m_Gui->GetCtrl(1));
  EXPECT_EQ(a->m_LastMove, std::make_pair(35.0f, 5.0f)) << "relative to A's corner, while locked";
}

TEST_F(GuiTest, TheFrameKeyGoesToTheFocusedControl) {
  MakeGui();
  KeyPress(HGEK_ENTER);
  EXPECT_EQ(Update(), 0) << "no focus: nobody gets it";
  m_Gui->SetFocus(2);
  EXPECT_EQ(m_Gui->GetFocus(), 2);
  KeyPress(HGEK_ENTER);
  EXPECT_EQ(Update(), 2);
  // A character without a key still reaches the control: 'x' is 120, logged as "key0/120" and id
  // 2.
  Send(WM_CHAR, 'x');
  EXPECT_EQ(Update(), 2);
  m_Gui->SetFocus(1);  // takes no keys
  KeyPress(HGEK_DOWN);
  EXPECT_EQ(Update(), 0);
  // The click lies outside both controls and leaves the focus on A, so only the key route could
  // have logged it.
  LeftDown(60, 40);  // the left button is no key for controls
  LeftUp(60, 40);
  Update();
  // Entries end in the control id.
  EXPECT_EQ(Events(), (Log{"focus+2", "key13/02", "key0/1202", "focus-2", "focus+1", "key40/01"}));
}

TEST_F(GuiTest, RenderOrderCursorAndControlLists) {
  MakeGui();
  m_Gui->ShowCtrl(2, false);
  // The container doesn't own its cursor, so the sprite must live through the Render calls below.
  hgeSprite cursor(0, 0, 0, 2, 2);
  cursor.SetName("curDefault");
  m_Gui->SetCursor(&cursor);
  MoveTo(10, 12);
  RunFrame(nullptr);
  Draw([&] { m_Gui->Render(); });
  // The hidden control isn't drawn, and the cursor is no probe, so it shows up in the draw log
  // instead.
  EXPECT_EQ(m_Log, (Log{"render1"}));
  ASSERT_EQ(DrawLog().size(), 1u);
  EXPECT_EQ(DrawLog()[0].label, "curDefault");
  EXPECT_EQ(DrawLog()[0].v[0].x, 10);
  Send(WM_MOUSELEAVE);
  RunFrame(nullptr);
  ClearDrawLog();
  Draw([&] { m_Gui->Render(); });
  EXPECT_TRUE(DrawLog().empty()) << "no cursor when the pointer is off the window";

  // Only the corner changes: the 20 x 20 size puts the far corner at (120, 70).
  m_Gui->MoveCtrl(2, 100, 50);
  hgeGUIObject* b = m_Gui->GetCtrl(2);
  EXPECT_EQ(b->rect.x1, 100);
  EXPECT_EQ(b->rect.x2, 120);
  EXPECT_EQ(b->rect.y2, 70);
  EXPECT_EQ(b->gui, m_Gui.get());
  // Focus is given first so that the deletion has a pointer to clear; GetFocus would otherwise
  // read the deleted control.
  m_Gui->SetFocus(2);
  m_Gui->DelCtrl(2);
  EXPECT_EQ(m_Gui->GetCtrl(2), nullptr);
  EXPECT_EQ(m_Gui->GetFocus(), 0);
}

}  // namespace
}  // namespace hge::testing
