#include "platform/text/name_case.h"

#include <gtest/gtest.h>

namespace {

using platform::text::CompareNamesIgnoringCase;
using platform::text::FoldNameCase;
using platform::text::NameBytes;
using platform::text::SameNameIgnoringCase;
using platform::text::StartsWithIgnoringCase;

TEST(NameCase, LettersFoldButDoubleByteCharactersCompareExactly) {
  struct Case {
    const char* a;
    const char* b;
    int order;  // of a against b
  };
  const Case cases[] = {
      {"Setup.ini", "SETUP.INI", 0},
      {"button", "BUTTON", 0},
      {"", "", 0},
      {"a", "", 1},
      {"ab", "abc", -1},
      {"B", "a", 1},                  // folded to lower case first
      {"_", "a", -1},                 // '_' (0x5F) sorts below 'a' once 'A'..'Z' fold down
      {"\x81\x41", "\x81\x61", -1},   // two characters whose second bytes differ in "case"
      {"\xC6\xE5X", "\xC6\xE5x", 0},  // a GBK character, then a letter that folds
      {"\xC6\xE5", "\xC6\xE6", -1},
      {"x\x81", "X\x81", 0},  // a lone lead byte at the end is a byte
  };
  for (const Case& c : cases) {
    int order = CompareNamesIgnoringCase(c.a, c.b);
    EXPECT_EQ(order < 0 ? -1 : order > 0 ? 1 : 0, c.order) << c.a << " / " << c.b;
    EXPECT_EQ(SameNameIgnoringCase(c.a, c.b), c.order == 0) << c.a << " / " << c.b;
    int back = CompareNamesIgnoringCase(c.b, c.a);
    EXPECT_EQ(back < 0 ? -1 : back > 0 ? 1 : 0, -c.order) << c.b << " / " << c.a;
  }
}

TEST(NameCase, Utf8NamesFoldEveryAsciiLetter) {
  // "中A": the last byte of 中 (E4 B8 AD) looks like a GBK lead byte to a GBK reading.
  const std::string upper = std::string("\xE4\xB8\xAD") + "A";
  const std::string lower = std::string("\xE4\xB8\xAD") + "a";
  EXPECT_TRUE(SameNameIgnoringCase(upper, lower, NameBytes::Utf8));
  EXPECT_FALSE(SameNameIgnoringCase(upper, lower, NameBytes::Gbk));
  EXPECT_FALSE(SameNameIgnoringCase("\xE4\xB8\xAD", "\xE4\xB8\xAE", NameBytes::Utf8));
}

TEST(NameCase, PrefixesEndOnACharacter) {
  EXPECT_TRUE(StartsWithIgnoringCase("HTTP://example", "http://"));
  EXPECT_FALSE(StartsWithIgnoringCase("http:", "http://"));
  EXPECT_TRUE(StartsWithIgnoringCase("\xC6\xE5X", "\xC6\xE5"));
  // The prefix would end inside the double-byte character.
  EXPECT_FALSE(StartsWithIgnoringCase("\xC6\xE5X", "\xC6"));
}

TEST(NameCase, FoldingGivesOneKeyPerName) {
  EXPECT_EQ(FoldNameCase("HKEY_CURRENT_USER\\Software"), "hkey_current_user\\software");
  EXPECT_EQ(FoldNameCase("\x81\x41Z"), "\x81\x41z");  // the second byte stays
  EXPECT_EQ(FoldNameCase("A\x81"), "a\x81");
}

}  // namespace
