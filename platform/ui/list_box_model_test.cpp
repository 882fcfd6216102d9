#include "platform/ui/list_box_model.h"

#include <gtest/gtest.h>

#include <variant>

#include "platform/text/gbk.h"

namespace platform::ui {
namespace {

// One step of a list-box script and the state expected after it.
enum class Op { Add, Insert, Delete, Select, Top, Reset, Rows };
struct Step {
  Op op;
  int arg;
  int answer;  // what the call answers
  int count, sel, top;
};

template <typename Str>
void RunScript(const std::vector<Step>& steps, const std::vector<Str>& texts) {
  BasicListBoxModel<Str> box;
  box.SetVisibleRows(3);
  size_t next = 0;
  int n = 0;
  for (const Step& s : steps) {
    int answer = 0;
    const Str& text = texts[next % texts.size()];
    switch (s.op) {
      case Op::Add:
        answer = box.AddString(text);
        ++next;
        break;
      case Op::Insert:
        answer = box.InsertString(s.arg, text);
        ++next;
        break;
      case Op::Delete:
        answer = box.DeleteString(s.arg);
        break;
      case Op::Select:
        answer = box.SetCurSel(s.arg);
        break;
      case Op::Top:
        answer = box.SetTopIndex(s.arg);
        break;
      case Op::Reset:
        box.ResetContent();
        break;
      case Op::Rows:
        box.SetVisibleRows(s.arg);
        break;
    }
    SCOPED_TRACE("step " + std::to_string(n++));
    EXPECT_EQ(answer, s.answer);
    EXPECT_EQ(box.GetCount(), s.count);
    EXPECT_EQ(box.GetCurSel(), s.sel);
    EXPECT_EQ(box.GetTopIndex(), s.top);
  }
}

// Three visible rows; counts, selection and top index after each step.
const std::vector<Step> kScript = {
    {Op::Add, 0, 0, 1, -1, 0},
    {Op::Add, 0, 1, 2, -1, 0},
    {Op::Add, 0, 2, 3, -1, 0},
    {Op::Add, 0, 3, 4, -1, 0},
    {Op::Add, 0, 4, 5, -1, 0},
    {Op::Select, 4, 4, 5, 4, 2},  // scrolled into view: last page
    {Op::Select, 0, 0, 5, 0, 0},
    {Op::Select, 9, LB_ERR, 5, 0, 0},  // out of range: unchanged
    {Op::Top, 4, 0, 5, 0, 2},          // top kept so the last page is full
    {Op::Top, 5, LB_ERR, 5, 0, 2},
    {Op::Select, 3, 3, 5, 3, 2},
    {Op::Delete, 0, 4, 4, 2, 1},   // selection follows its item; top clamps
    {Op::Insert, 0, 0, 5, 3, 1},   // inserting before it moves it down
    {Op::Delete, 3, 4, 4, -1, 1},  // deleting the selected item loses the selection
    {Op::Delete, 7, LB_ERR, 4, -1, 1},
    {Op::Insert, 9, LB_ERR, 4, -1, 1},
    {Op::Insert, -1, 4, 5, -1, 1},  // -1 appends
    {Op::Select, -1, LB_ERR, 5, -1, 1},
    {Op::Rows, 10, 0, 5, -1, 0},  // everything fits: top 0
    {Op::Reset, 0, 0, 0, -1, 0},
    {Op::Top, 0, 0, 0, -1, 0},
};

TEST(ListBoxModel, ScriptGbk) {
  RunScript<std::string>(kScript, {GBK_TEXT("红  1:炮二平五"), "b", GBK_TEXT("黑  1:马8进7")});
}

TEST(ListBoxModel, ScriptUtf16) { RunScript<std::u16string>(kScript, {u"红  1:炮二平五", u"b"}); }

TEST(ListBoxModel, DeletingTheTopRowEmptiesTheBox) {
  // The move list is cleared by deleting the top row until the count is 0; the top index
  // must always name an existing row for that to end.
  ListBoxModelW box;
  box.SetVisibleRows(4);
  for (int i = 0; i < 30; ++i) box.AddString(u"x");
  box.SetCurSel(29);
  int rounds = 0;
  while (box.GetCount() > 0 && rounds < 100) {
    ASSERT_LT(box.GetTopIndex(), box.GetCount());
    box.DeleteString(box.GetTopIndex());
    ++rounds;
  }
  EXPECT_EQ(rounds, 30);
}

TEST(ListBoxModel, TextSortingAndHitTest) {
  ListBoxModel box(true);
  box.AddString("b");
  box.AddString("a");
  box.AddString("c");
  std::string t;
  EXPECT_EQ(box.GetText(0, t), 1);
  EXPECT_EQ(t, "a");
  EXPECT_EQ(box.GetText(3, t), LB_ERR);
  EXPECT_EQ(box.GetTextLen(2), 1);
  box.SetVisibleRows(2);
  box.SetTopIndex(1);
  EXPECT_EQ(box.ItemFromY(0, 16), 1);
  EXPECT_EQ(box.ItemFromY(17, 16), 2);
  EXPECT_EQ(box.ItemFromY(40, 16), -1);
  EXPECT_EQ(box.ItemFromY(-1, 16), -1);
}

TEST(ComboBoxModel, OutOfRangeSelectionClears) {
  ComboBoxModel combo;
  for (const char* s : {"0", "30", "60", "90"}) combo.AddString(s);
  struct Case {
    int index, answer, sel;
  };
  const Case cases[] = {{3, 3, 3}, {4, CB_ERR, -1}, {1, 1, 1}, {-1, CB_ERR, -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(combo.SetCurSel(c.index), c.answer) << c.index;
    EXPECT_EQ(combo.GetCurSel(), c.sel);
  }
  combo.SetCurSel(2);
  EXPECT_EQ(combo.SelectedText(), "60");
  combo.DeleteString(0);
  EXPECT_EQ(combo.GetCurSel(), 1);
}

}  // namespace
}  // namespace platform::ui
