// Image buttons in a GUI, clicked through the engine window's messages: the look drawn at
// each step (by the texture rows it came from), what fires, check boxes, disabled buttons.
#include "kv2/client/image_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kv2/client/testing/control_fixture.h"

namespace {

// The looks start at texture rows 8, 28, 48 and 68; the last ends at row 88, inside the 96-row
// texture. The nonzero start shows whether the constructor adds ty.
constexpr float kW = 40, kH = 20, kTexY = 8;

class ImageButtonTest : public kv2::testing::ControlTest {
 public:
  ImageButton* AddButton(int id, bool trigger = false) {
    // Created at the first call and shared by later buttons of the same test.
    if (m_Tex == 0) m_Tex = hge->Texture_Create(64, 96);
    auto* b = new ImageButton(id, 100, 100, kW, kH, m_Tex, 0, kTexY);
    b->SetMode(trigger);
    Gui().AddCtrl(b);
    return b;
  }
  // Which look the GUI draws now: 0 normal, 1 hover, 2 pressed, 3 disabled, -1 none.
  int DrawnLook() {
    // Earlier draws are cleared so that the first quad belongs to this render.
    hge::testing::ClearDrawLog();
    Draw([&] { Gui().Render(); });
    auto quads = Quads();
    if (quads.empty()) return -1;
    // A quad cut from row 48 gives (48 - 8) / 20 = 2, the pressed look.
    return static_cast<int>((quads[0].srcY - kTexY) / kH);
  }

 private:
  HTEXTURE m_Tex = 0;
};

TEST_F(ImageButtonTest, TheFourLooksStandOneBelowTheOther) {
  ImageButton* b = AddButton(7);
  for (int i = 0; i < 4; ++i) {
    float x, y, w, h;
    b->Look(i)->GetTextureRect(&x, &y, &w, &h);
    EXPECT_EQ(y, kTexY + i * kH) << i;
    EXPECT_EQ(x, 0);
    EXPECT_EQ(w, kW);
    EXPECT_EQ(h, kH);
  }
}

// The button covers x 100 to 140 and y 100 to 120, so (110, 110) is on it and (300, 250) is off
// it. Each step sends one mouse message, runs one GUI frame, then checks what fired and what is
// drawn.
TEST_F(ImageButtonTest, ClickSequencesFireAndLookAsAPlayerExpects) {
  enum Act { kMoveOn, kMoveOff, kDown, kUp, kDownOff, kUpOff };
  struct Step {
    Act act;
    int look;  // drawn after the step
    bool fired;
  };
  struct Case {
    const char* what;
    bool trigger;
    std::vector<Step> steps;
    bool pressedAtEnd;
  };
  const Case cases[] = {
      {"push: held, then released",
       false,
       {{kMoveOn, 1, false}, {kDown, 2, false}, {kUp, 1, true}},
       false},
      {"check box: one click turns it on",
       true,
       {{kMoveOn, 1, false}, {kDown, 2, false}, {kUp, 2, true}},
       true},
      {"check box: two clicks turn it off again",
       true,
       {{kMoveOn, 1, false}, {kDown, 2, false}, {kUp, 2, true}, {kDown, 2, false}, {kUp, 1, true}},
       false},
      {"press outside, release on the button",
       false,
       {{kMoveOff, 0, false}, {kDownOff, 0, false}, {kMoveOn, 1, false}, {kUp, 1, false}},
       false},
      {"leaving without a press",
       false,
       {{kMoveOn, 1, false}, {kMoveOff, 0, false}, {kUpOff, 0, false}},
       false},
  };
  for (const Case& c : cases) {
    ImageButton* b = AddButton(7, c.trigger);
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      switch (s.act) {
        case kMoveOn:
          MoveTo(110, 110);
          break;
        case kMoveOff:
          MoveTo(300, 250);
          break;
        case kDown:
          LeftDown(110, 110);
          break;
        case kUp:
          LeftUp(110, 110);
          break;
        case kDownOff:
          LeftDown(300, 250);
          break;
        case kUpOff:
          LeftUp(300, 250);
          break;
      }
      EXPECT_EQ(GuiFrame() == 7, s.fired) << c.what << " step " << i;
      EXPECT_EQ(DrawnLook(), s.look) << c.what << " step " << i;
    }
    EXPECT_EQ(b->IsPressed(), c.pressedAtEnd) << c.what;
    // Removed so that the next case can reuse id 7 and starts with a button that carries no
    // earlier state.
    Gui().DelCtrl(7);
  }
}

TEST_F(ImageButtonTest, ADisabledButtonShowsItsFourthLookAndIgnoresTheMouse) {
  ImageButton* b = AddButton(7);
  Gui().EnableCtrl(7, false);
  EXPECT_EQ(DrawnLook(), 3);
  // Called on the button directly, so its own enabled check is what refuses.
  EXPECT_FALSE(b->MouseLButton(true));
  EXPECT_FALSE(b->MouseLButton(false));
  // Enabled again, so the last refusal below can only come from the button being hidden.
  b->bEnabled = true;
  Gui().ShowCtrl(7, false);
  EXPECT_EQ(DrawnLook(), -1);
  EXPECT_FALSE(b->MouseLButton(true));
}

TEST_F(ImageButtonTest, LeavingDuringAPressGivesThePressUp) {
  ImageButton* box = AddButton(7, true);
  // The box starts on so that the outcomes differ: a press given up leaves it on, while a
  // completed click would turn it off.
  box->SetPressed(true);
  box->MouseOver(true);
  box->MouseLButton(true);
  EXPECT_TRUE(box->IsPressed());
  box->MouseOver(false);             // the pointer left while the button was held
  EXPECT_TRUE(box->IsPressed());     // its state from before the press, not the held look
  EXPECT_FALSE(box->MouseLButton(false));  // and the release no longer fires
  EXPECT_TRUE(box->IsPressed());
}

}  // namespace
