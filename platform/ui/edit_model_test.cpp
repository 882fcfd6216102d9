#include "platform/ui/edit_model.h"

#include <gtest/gtest.h>

#include "platform/text/gbk.h"

namespace platform::ui {
namespace {

TEST(EditModel, GbkEditingKeepsDoubleByteCharactersWhole) {
  EditModel e;
  e.SetText(GBK_TEXT("局时10"));  // 2 + 2 + 1 + 1 bytes
  e.End();
  e.MoveLeft();
  e.MoveLeft();
  EXPECT_EQ(e.Caret(), 4);
  e.MoveLeft();
  EXPECT_EQ(e.Caret(), 2);  // over one whole character
  EXPECT_TRUE(e.Backspace());
  EXPECT_EQ(e.GetText(), GBK_TEXT("时10"));
  e.SetSel(1, 3);  // a selection inside a character widens to whole characters
  EXPECT_EQ(e.SelStart(), 0);
  EXPECT_EQ(e.SelEnd(), 3);
  EXPECT_TRUE(e.Type("5"));
  EXPECT_EQ(e.GetText(), "50");
  e.Home();
  EXPECT_TRUE(e.DeleteForward());
  EXPECT_EQ(e.GetText(), "0");
}

TEST(EditModel, LimitCutsOnCharacterBoundary) {
  EditModel e;
  e.SetLimitText(5);
  EXPECT_FALSE(e.ReplaceSel(GBK_TEXT("红方胜")));  // 6 bytes: only two characters fit
  EXPECT_EQ(e.GetText(), GBK_TEXT("红方"));
  EXPECT_TRUE(e.Type("ab"));  // changed, though only one byte fitted
  EXPECT_EQ(e.GetText(), GBK_TEXT("红方") + "a");
  e.SetText("0123456789");
  EXPECT_EQ(e.GetText(), "01234");
  EXPECT_EQ(e.Caret(), 0);
}

TEST(EditModel, ReadOnlyRefusesTypingButNotSetText) {
  EditModelW e;
  e.SetReadOnly(true);
  e.SetText(u"10");
  EXPECT_FALSE(e.Type(u"5"));
  EXPECT_FALSE(e.Backspace());
  EXPECT_EQ(e.GetText(), u"10");
}

TEST(EditModel, Utf16SurrogatePairsAndSelectionKeys) {
  EditModelW e;
  e.SetText(u"a\U0001F600b");
  e.End();
  e.MoveLeft();
  e.MoveLeft(true);  // shift-left over the pair
  EXPECT_EQ(e.SelStart(), 1);
  EXPECT_EQ(e.SelEnd(), 3);
  e.MoveLeft();  // collapses to the start
  EXPECT_EQ(e.Caret(), 1);
  e.SetSel(0, -1);
  e.Type(u"9");
  EXPECT_EQ(e.GetText(), u"9");
}

}  // namespace
}  // namespace platform::ui
