/*
 * Checks which key texts are accepted, and that the environment's setting wins only when it is
 * well formed.
 */
#include "hosts/tolvic/library/link_key.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/diag/diag_capture.h"

namespace {

TEST(LinkKey, ParsesMultiplierAndAddend) {
  struct Case {
    const char* text;
    bool ok;
    LinkKey key;
  } cases[] = {
      {"214013:2531011", true, {214013, 2531011}},
      {"0x343FD:0x269EC3", true, {214013, 2531011}},
      {"4294967295:0", true, {0xFFFFFFFFu, 0}},
      {"4294967296:0", false, {}},
      {"1:", false, {}},
      {":1", false, {}},
      {"12", false, {}},
      {"1:2:3", false, {}},
      {"0x:1", false, {}},
      {"-1:1", false, {}},
      {"", false, {}},
  };
  for (const Case& c : cases) {
    auto key = ParseLinkKey(c.text);
    EXPECT_EQ(key.has_value(), c.ok) << c.text;
    // Keeps an empty result from being dereferenced; refused cases carry a dummy key that is not
    // compared.
    if (key && c.ok) {
      EXPECT_EQ(*key, c.key) << c.text;
    }
  }
}

TEST(LinkKey, TheEnvironmentOverridesTheDefaultAndABadValueIsNeverShown) {
  // Cleared first, so a setting inherited from the shell cannot upset the comparison.
  unsetenv("DRAVO_LINK_KEY");
  EXPECT_EQ(GetLinkKey(), DefaultLinkKey());
  setenv("DRAVO_LINK_KEY", "7:9", 1);
  EXPECT_EQ(GetLinkKey(), (LinkKey{7, 9}));

  // Opened before the malformed setting is read, so the warning is caught.
  platform::diag::ScopedCapture capture;
  setenv("DRAVO_LINK_KEY", "secret-words", 1);
  EXPECT_EQ(GetLinkKey(), DefaultLinkKey());
  unsetenv("DRAVO_LINK_KEY");
  // Without this, the loop below would pass on an empty capture and prove nothing.
  ASSERT_FALSE(capture.Lines().empty());
  for (const auto& line : capture.Lines()) EXPECT_EQ(line.text.find("secret"), std::string::npos);
}

}  // namespace
