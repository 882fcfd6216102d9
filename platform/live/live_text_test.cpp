/*
 * Runs tables of UTF-8 strings through the two text functions, checking the messages made for A
 * and W windows and when text counts as already typed by its key; no window or message loop is
 * involved.
 */
#include "platform/live/live_text.h"

#include <gtest/gtest.h>

#include "platform/win/win_constants.h"

namespace platform::live {
namespace {

TEST(LiveText, CharactersForAAndWWindows) {
  struct Case {
    const char* name;
    const char* utf8;
    bool wide;
    std::vector<CharMessage> expected;
  };
  // The first Chinese character packs as 0xBA * 256 + 0xEC = 0xBAEC. U+1F600 less 0x10000 is
  // 0xF600, whose upper ten bits give 0xD83D and lower ten bits 0xDE00.
  const Case cases[] = {
      {"ASCII", "a!", false, {{WM_CHAR, 'a'}, {WM_CHAR, '!'}}},
      {"two Chinese characters", "红方", false, {{WM_IME_CHAR, 0xBAEC}, {WM_IME_CHAR, 0xB7BD}}},
      {"mixed", "a红", false, {{WM_CHAR, 'a'}, {WM_IME_CHAR, 0xBAEC}}},
      {"not in GBK is dropped",
       "a\xF0\x9F\x98\x80"
       "b",
       false,
       {{WM_CHAR, 'a'}, {WM_CHAR, 'b'}}},
      {"euro sign is one GBK byte", "\xE2\x82\xAC", false, {{WM_CHAR, 0x80}}},
      {"W window: UTF-16 units", "红a", true, {{WM_CHAR, 0x7EA2}, {WM_CHAR, 'a'}}},
      {"W window: a pair stays a pair",
       "\xF0\x9F\x98\x80",
       true,
       {{WM_CHAR, 0xD83D}, {WM_CHAR, 0xDE00}}},
      {"empty", "", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto got = CharMessagesFor(c.utf8, c.wide);
    // A size mismatch has to end the test here, because the loop below indexes both lists.
    ASSERT_EQ(got.size(), c.expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].message, c.expected[i].message) << i;
      EXPECT_EQ(got[i].wParam, c.expected[i].wParam) << i;
    }
  }
}

TEST(LiveText, TextTheKeyAlreadyTypes) {
  struct Case {
    const char* text;
    int vk;
    bool shift;
    bool typed;
  };
  // Shift must agree with the letter's case, and the `&` of a shifted 7 is not counted as typed by
  // the key.
  const Case cases[] = {
      {"a", 'A', false, true},   {"A", 'A', true, true},  {"A", 'A', false, false},
      {"7", '7', false, true},   {"&", '7', true, false}, {" ", VK_SPACE, false, true},
      {"ab", 'A', false, false}, {"!", 0, false, false},  {"红", 'H', false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TypedByKey(c.text, c.vk, c.shift), c.typed) << c.text << " " << c.vk;
  }
}

}  // namespace
}  // namespace platform::live
