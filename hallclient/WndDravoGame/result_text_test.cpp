// Result texts: names are put in as they are (a name with format characters stays text), and
// the hall's fixed buffers cut a long text on a character boundary, never inside one.
#include "hallclient/WndDravoGame/result_text.h"

#include <gtest/gtest.h>

#include "platform/text/gbk.h"

namespace {

using hallclient::wnd::Bounded;
using hallclient::wnd::FillText;

TEST(ResultText, NamesAreTextNeverAFormat) {
  const std::string format = GBK_TEXT("%s认输了！！成绩统计如下：");
  EXPECT_EQ(FillText(format, {"%s%n"}), "%s%n" + GBK_TEXT("认输了！！成绩统计如下："));
  EXPECT_EQ(FillText(GBK_TEXT("%s：%d %s\n"), {GBK_TEXT("红方"), "-20", ""}), GBK_TEXT("红方：-20 \n"));
  // Places beyond the arguments stay empty; a lone '%' stays.
  EXPECT_EQ(FillText("%s/%d 100%", {"a"}), "a/ 100%");
}

TEST(ResultText, LongTextsAreCutOnACharacterBoundary) {
  const std::string name60 = std::string(58, 'n') + GBK_TEXT("将");  // a name of 60 bytes
  struct Case {
    std::string text;
    size_t buffer;
    size_t length;
  } cases[] = {
      {std::string(200, 'a'), 128, 127},
      {std::string(126, 'a') + GBK_TEXT("红方"), 128, 126},  // the character at 126-127 would not fit whole
      {std::string(125, 'a') + GBK_TEXT("红方"), 128, 127},
      {std::string(16, 'a') + name60 + name60 + name60 + name60, 256, 254},  // the last 将 would end at byte 256
      {"short", 128, 5},
      {"x", 0, 0},
  };
  for (const Case& c : cases) {
    const std::string cut = Bounded(c.text, c.buffer);
    EXPECT_EQ(cut.size(), c.length);
    EXPECT_EQ(c.text.compare(0, cut.size(), cut), 0);
  }
}

}  // namespace
