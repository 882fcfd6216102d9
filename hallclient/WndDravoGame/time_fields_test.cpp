// The time proposal the red player types: what the dialog accepts and what keeps it open.
// Fields take digits only, so a minus sign can no longer turn a total into a huge number.
#include "hallclient/WndDravoGame/time_fields.h"

#include <gtest/gtest.h>

namespace {

using hallclient::wnd::ParseTimeRule;
using hallclient::wnd::ReadTimeProposal;

TEST(TimeFields, ProposalsTheDialogTakesAndRefuses) {
  struct Case {
    const char16_t* f[6];  // game min, sec, step min, sec, read min, sec
    bool accepted;
    uint32_t game, step, read;
  } cases[] = {
      {{u"10", u"0", u"3", u"0", u"0", u"15"}, true, 600, 180, 15},   // the defaults
      {{u"10", u"0", u"3", u"0", u"0", u"0"}, false, 0, 0, 0},        // read 0:00
      {{u"10", u"0", u"3", u"0", u"3", u"0"}, true, 600, 180, 180},   // read equal to step
      {{u"3", u"0", u"3", u"0", u"0", u"15"}, true, 180, 180, 15},    // game equal to step
      {{u"2", u"0", u"3", u"0", u"0", u"15"}, false, 0, 0, 0},        // step above game
      {{u"-1", u"0", u"3", u"0", u"0", u"15"}, false, 0, 0, 0},       // a minus sign
      {{u"10", u"0", u"0", u"75", u"0", u"15"}, false, 0, 0, 0},      // 75 seconds
      {{u"1000", u"0", u"3", u"0", u"0", u"15"}, false, 0, 0, 0},     // minutes above 999
      {{u"10", u"", u"3", u"", u"", u"15"}, true, 600, 180, 15},      // empty reads as 0
      {{u"1o", u"0", u"3", u"0", u"0", u"15"}, false, 0, 0, 0},       // a letter
      {{u"999", u"59", u"999", u"59", u"999", u"59"}, true, 59999, 59999, 59999},
  };
  for (const Case& c : cases) {
    std::u16string fields[6];
    for (int i = 0; i < 6; ++i) fields[i] = c.f[i];
    const auto p = ReadTimeProposal(fields);
    ASSERT_EQ(p.has_value(), c.accepted) << std::string(fields[0].begin(), fields[0].end());
    if (!p) continue;
    EXPECT_EQ(p->gameSeconds, c.game);
    EXPECT_EQ(p->stepSeconds, c.step);
    EXPECT_EQ(p->readSeconds, c.read);
  }
}

TEST(TimeFields, TheCommandLineRule) {
  const auto rule = ParseTimeRule("10:00/3:00/0:15");
  ASSERT_TRUE(rule);
  EXPECT_EQ(rule->gameSeconds, 600u);
  EXPECT_EQ(rule->stepSeconds, 180u);
  EXPECT_EQ(rule->readSeconds, 15u);
  for (const char* bad : {"10:00/3:00", "10/3/15", "-1:00/3:00/0:15", "10:00/3:00/0:75", "", "a:b/c:d/e:f"}) {
    EXPECT_FALSE(ParseTimeRule(bad)) << bad;
  }
}

}  // namespace
