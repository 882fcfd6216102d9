// The move list: items and their limits, the highlighted selection, columns written
// downwards two bytes at a time, the wheel, arrow keys, clicks, and the clamped accessors.
#include "kv2/client/gui_list_box.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "kv2/client/testing/control_fixture.h"
#include "platform/text/gbk.h"

namespace {

// Test literals are UTF-8, while the list stores and cuts GBK bytes.
std::string Gbk(const char* utf8) { return platform::text::Utf8ToGbk(utf8); }

// Fixture whose font is made after the base set-up and released before the base tear-down, so it
// exists only while the engine is running.
class ListBoxTest : public kv2::testing::ControlTest {
 public:
  void SetUp() override {
    ControlTest::SetUp();
    font = std::make_unique<GlyphFont>("x", 12, false, false, false);
  }
  void TearDown() override {
    font.reset();
    ControlTest::TearDown();
  }
  // A horizontal history list as the board scene makes it: 16-pixel columns in 128 x 128.
  GuiListBox* AddHistory(float rowSize = 16) {
    // The GUI owns the controls added to it, so the tests never delete the returned list.
    auto* list = new GuiListBox(1, 50, 40, 128, 128, font.get(), 0xFF000000, 0xFFFF0101,
                                0xFFFFFFFF, rowSize, nullptr, true);
    Gui().AddCtrl(list);
    return list;
  }
  void Fill(GuiListBox* list, int n) {
    // Four double-byte characters, eight bytes in all, so each item fills four rows of its column.
    for (int i = 0; i < n; ++i) list->AddItem(Gbk("炮二平五").c_str());
  }
  std::unique_ptr<GlyphFont> font;
};

TEST_F(ListBoxTest, ColumnsHighlightTheSelectionAndWriteEachCharacterBelowTheLast) {
  GuiListBox* list = AddHistory();
  EXPECT_EQ(list->GetPageSize(), 8);
  list->AddItem(Gbk("炮二平五").c_str());
  list->AddItem(Gbk("马８进７").c_str());
  hge::testing::ClearDrawLog();
  Draw([&] { Gui().Render(); });
  auto quads = Quads();
  ASSERT_EQ(quads.size(), 1u + 4 + 4);  // the highlight, then four characters per item
  EXPECT_EQ(quads[0].texture, 0u);      // the untextured highlight of the first item
  EXPECT_FLOAT_EQ(quads[0].v[0].x, 50);
  // Item 0 is selected without any call because the selection starts at 0; quad 5 is the first
  // character of the unselected second item.
  EXPECT_EQ(quads[1].v[0].col, 0xFFFF0101u);  // selected text colour
  EXPECT_EQ(quads[5].v[0].col, 0xFF000000u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(quads[1 + i].v[0].x, 50 + (16 - 12) / 2) << i;  // centred in the column
    // Box top 40, the 15-pixel margin and one row of glyph offset give 56, then 68, 80 and 92.
    EXPECT_FLOAT_EQ(quads[1 + i].v[0].y, 40 + 15 + 1 + 12 * i) << i;
    EXPECT_FLOAT_EQ(quads[5 + i].v[0].x, 50 + 16 + 2) << i;
  }
}

TEST_F(ListBoxTest, ItemsFrom99OnStartHigher) {
  GuiListBox* list = AddHistory();
  struct Case {
    int item;
    float top;
  };
  // 98 and 99 sit on either side of the switch from the 15-pixel to the 8-pixel margin.
  for (const Case& c : {Case{5, 15}, Case{98, 15}, Case{99, 8}, Case{120, 8}}) {
    list->Clear();
    // SetTopItem clamps to items minus the page of 8, so item 99 needs 107 items to be allowed as
    // the top.
    Fill(list, c.item + 8);  // enough for the item to stand first
    list->SetTopItem(c.item);
    // Item 0 lies above the window in every case, so no highlight is drawn and quad 0 is a glyph.
    list->SetSelectedItem(0);
    hge::testing::ClearDrawLog();
    Draw([&] { Gui().Render(); });
    auto quads = Quads();
    ASSERT_FALSE(quads.empty());
    EXPECT_FLOAT_EQ(quads[0].v[0].y, 40 + c.top + 1) << c.item;  // glyph box one row down
  }
}

TEST_F(ListBoxTest, PairsOfBytesGoTogether) {
  struct Case {
    const char* text;
    int prints;
  };
  // "1." is one pair; a lone last byte is a pair of its own.
  for (const Case& c : {Case{"炮二平五", 4}, Case{"1.炮", 2}, Case{"abc", 2}, Case{"", 0}}) {
    hge::testing::ClearDrawLog();
    Draw([&] { GuiListBox::DrawGbkText(font.get(), 0, 0, Gbk(c.text).c_str(), 0xFFFFFFFF); });
    // Glyphs of one pair share a top, so distinct tops count the pairs: "abc" gives "ab" and "c",
    // two rows.
    std::set<float> rows;
    for (const auto& q : Quads()) rows.insert(q.v[0].y);
    EXPECT_EQ(static_cast<int>(rows.size()), c.prints) << c.text;
  }
}

TEST_F(ListBoxTest, ClearKeepsTheSelectionAndTheAccessorsClamp) {
  GuiListBox* list = AddHistory();
  EXPECT_EQ(list->AddItem("a"), 0);
  EXPECT_EQ(list->AddItem(std::string(100, 'b').c_str()), 1);
  EXPECT_EQ(std::string(list->GetItemText(1)).size(), 63u);
  EXPECT_EQ(list->GetItemText(2), nullptr);
  list->DeleteItem(5);
  list->DeleteItem(-1);
  EXPECT_EQ(list->GetNumItems(), 2);
  // Brings the list to 20 items, so selection 12 is valid before Clear and must survive it.
  Fill(list, 18);
  list->SetSelectedItem(12);
  list->Clear();
  EXPECT_EQ(list->GetNumItems(), 0);
  EXPECT_EQ(list->GetSelectedItem(), 12);
  struct Case {
    int items;
    int set;
    int selected;
    int top;
  };
  // With a page of 8, 20 items allow tops up to 12, while 5 items fit whole and keep the top at 0
  // whatever is selected.
  const Case cases[] = {{0, 5, 0, 0}, {20, -4, 0, 0}, {20, 7, 7, 7}, {20, 19, 19, 12}, {20, 40, 19, 12},
                        {5, 3, 3, 0}};
  for (const Case& c : cases) {
    // The indexes of the previous case remain after this, so the setters are also tried from stale
    // values.
    list->Clear();
    Fill(list, c.items);
    list->SetSelectedItem(c.set);
    list->SetTopItem(c.set);
    EXPECT_EQ(list->GetSelectedItem(), c.selected) << c.items << " " << c.set;
    EXPECT_EQ(list->GetTopItem(), c.top) << c.items << " " << c.set;
  }
}

TEST_F(ListBoxTest, WheelKeysAndClicksMoveWithinTheList) {
  GuiListBox* list = AddHistory();
  Fill(list, 20);
  list->SetTopItem(1);
  // 1 - 3 would be -2 and stops at 0; below, 0 + 30 stops at 20 - 8 = 12.
  EXPECT_TRUE(list->MouseWheel(3));  // up by three notches
  EXPECT_EQ(list->GetTopItem(), 0);
  EXPECT_TRUE(list->MouseWheel(-30));
  EXPECT_EQ(list->GetTopItem(), 12);
  struct Step {
    int key;
    bool taken;
    int selected, top;
  };
  list->SetTopItem(0);
  list->SetSelectedItem(6);
  // Item 7 is the last slot of the first page, so only the second step scrolls. On the way back
  // the top stays at 1 until item 0 is selected.
  const Step steps[] = {{40, true, 7, 0},  {39, true, 8, 1}, {38, true, 7, 1}, {37, true, 6, 1},
                        {37, true, 5, 1},  {37, true, 4, 1}, {37, true, 3, 1}, {37, true, 2, 1},
                        {37, true, 1, 1},  {37, true, 0, 0}, {37, false, 0, 0}, {13, false, 0, 0}};
  for (const Step& s : steps) {
    EXPECT_EQ(list->KeyClick(s.key, 0), s.taken) << s.key;
    EXPECT_EQ(list->GetSelectedItem(), s.selected) << s.key;
    EXPECT_EQ(list->GetTopItem(), s.top) << s.key;
  }
  // A click selects the item under it and reports the list's id.
  Click(50 + 16 * 3 + 5, 60);
  LeftUp(50 + 16 * 3 + 5, 60);
  GuiFrame();
  // 53 pixels into the box at 16 per column, with the top back at 0, is item 3.
  EXPECT_EQ(list->GetSelectedItem(), 3);
  MoveTo(50 + 16 * 2, 60);
  GuiFrame();
  // The pointer sits exactly on the left edge of the third column, which already belongs to that
  // column: 32 / 16 = 2.
  LeftDown(50 + 16 * 2, 60);
  // The frame returns 1, the id AddHistory gave the list.
  EXPECT_EQ(GuiFrame(), 1);
  EXPECT_EQ(list->GetSelectedItem(), 2);
  // The handlers are called directly here, so it is the list's own check that refuses the input.
  list->bEnabled = false;
  EXPECT_FALSE(list->KeyClick(40, 0));
  EXPECT_FALSE(list->MouseLButton(true));
}

TEST_F(ListBoxTest, ARowSizeBelowOneCountsAsOne) {
  for (float rowSize : {0.0f, -5.0f, 0.5f}) {
    // This list lives on the stack and never joins the GUI, so its methods are called directly
    // with box-relative positions.
    GuiListBox list(1, 0, 0, 10, 10, font.get(), 0, 0, 0, rowSize, nullptr, false);
    Fill(&list, 30);
    EXPECT_EQ(list.GetPageSize(), 10) << rowSize;
    // A vertical list reads y: 9.5 is cut to 9, the last of the ten one-pixel rows.
    list.MouseMove(0, 9.5f);
    EXPECT_TRUE(list.MouseLButton(true)) << rowSize;
    EXPECT_EQ(list.GetSelectedItem(), 9) << rowSize;
  }
}

}  // namespace
