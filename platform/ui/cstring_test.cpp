/*
 * Exercises CString at its edges: double-byte characters whose second byte looks like ASCII,
 * positions and counts outside the text, null pointers and arguments holding printf directives.
 * The search and slice tests loop over tables of cases, while the editing and buffer tests change
 * strings step by step, so later checks there depend on earlier edits.
 */
#include "platform/ui/cstring.h"

#include <gtest/gtest.h>

#include "platform/text/gbk.h"

namespace {

// "\x81\x5C" and "\x81\x41" are double-byte characters whose trail bytes look like '\\' and 'A'.
const char kTrailBackslash[] =
    "a\x81\x5C"
    "b\\c";
// The literal is split because a hex escape takes in every hex digit that follows: "\x41A" would
// be one escape, not the byte 0x41 and an 'A'.
const char kTrailLetter[] =
    "\x81\x41"
    "A";

TEST(CString, FindMatchesWholeCharactersOnly) {
  struct Case {
    const char* text;
    const char* sub;
    int start;
    int expected;
  };
  // A start equal to the length is in range but leaves nothing to find; 4 and -1 are out of range
  // for "abc". An empty needle matches at the start position itself.
  const Case cases[] = {
      {kTrailBackslash, "\\", 0, 4},  // the trail byte at 2 is not a backslash
      {kTrailBackslash, "b", 0, 3},
      {kTrailBackslash,
       "\x5C"
       "b",
       0, -1},  // would straddle a character
      {"OpenURL@Parent/", "OpenURL", 0, 0},
      {"xxOpenURLyy", "OpenURL", 1, 2},
      {"abc", "c", 3, -1},
      {"abc", "a", 4, -1},
      {"abc", "a", -1, -1},
      {"abc", "", 1, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CString(c.text).Find(c.sub, c.start), c.expected) << c.text << " / " << c.sub;
  }
  EXPECT_EQ(CString(kTrailBackslash).ReverseFind('\\'), 4);
  EXPECT_EQ(CString("\x81\x5C").ReverseFind('\\'), -1);
  EXPECT_EQ(CString(kTrailBackslash).FindOneOf("/\\"), 4);
}

TEST(CString, CaseFoldingLeavesTrailBytesAlone) {
  CString s(kTrailLetter);
  s.MakeLower();
  EXPECT_STREQ(s,
               "\x81\x41"
               "a");
  EXPECT_EQ(CString("FangYan").CompareNoCase("fangyan"), 0);
  EXPECT_EQ(CString("0").CompareNoCase("0"), 0);
  // Only the trail bytes differ, by the codes of 'A' and 'a'; folding them would make two
  // different characters equal.
  EXPECT_NE(CString("\x81\x41").CompareNoCase("\x81\x61"), 0);
  EXPECT_LT(CString("a").Compare("b"), 0);
  EXPECT_GT(CString("b").Compare(nullptr), 0);
}

TEST(CString, MidLeftRightClampInsteadOfOverrunning) {
  struct Case {
    int first, count;
    const char* mid;
  };
  const Case cases[] = {{0, 3, "abc"}, {1, 1, "b"}, {2, 10, "cde"}, {-3, 2, "ab"},
                        {5, 1, ""},    {9, 1, ""},  {1, -1, ""}};
  CString s("abcde");
  for (const auto& c : cases) EXPECT_STREQ(s.Mid(c.first, c.count), c.mid) << c.first;
  EXPECT_STREQ(s.Left(2), "ab");
  EXPECT_STREQ(s.Left(99), "abcde");
  EXPECT_STREQ(s.Right(2), "de");
  EXPECT_STREQ(s.Right(-1), "");
  EXPECT_STREQ(s.Mid(3), "de");
}

TEST(CString, FormatKeepsArgumentsLiteral) {
  CString s;
  const char* outside = "%s%n%d";  // a name as typed by a user
  s.Format("%s", outside);
  EXPECT_STREQ(s, "%s%n%d");
  s.Format(GBK_TEXT("      比分: %d/%d").c_str(), 2, 1);
  EXPECT_EQ(s.Str(), GBK_TEXT("      比分: 2/1"));
  // 5000 letters and two brackets make 5002, so the result must follow the measured length, not a
  // fixed buffer.
  std::string big(5000, 'x');
  s.Format("[%s]", big.c_str());
  EXPECT_EQ(s.GetLength(), 5002);
  s.AppendFormat("%d", 7);
  EXPECT_EQ(s.Right(2), "]7");
}

TEST(CString, ReplaceAndEditing) {
  CString url("http://%SITE%/a?s=%SITE%&d=%DESKID%");
  EXPECT_EQ(url.Replace("%SITE%", "x.cn"), 2);
  EXPECT_EQ(url.Replace("%DESKID%", "12"), 1);
  EXPECT_STREQ(url, "http://x.cn/a?s=x.cn&d=12");
  CString path(kTrailBackslash);
  EXPECT_EQ(path.Replace('\\', '/'), 1);
  EXPECT_STREQ(path,
               "a\x81\x5C"
               "b/c");
  CString t("  a b \r\n");
  EXPECT_STREQ(t.Trim(), "a b");
  CString d("abcdef");
  d.Delete(1, 2);
  // The string is now "adef", so 99 is clamped to 4 and the text goes at the end.
  d.Insert(99, "!");
  EXPECT_STREQ(d, "adef!");
  d.Delete(10, 1);
  EXPECT_STREQ(d, "adef!");
}

TEST(CString, BufferRoundTrip) {
  CString s("old");
  char* buf = s.GetBuffer(260);
  std::snprintf(buf, 260, "C:\\game\\%s", "hall.exe");
  s.ReleaseBuffer();
  EXPECT_STREQ(s, "C:\\game\\hall.exe");
  // The text is already longer than 4 bytes, so GetBuffer leaves it alone and the given length
  // cuts it to three.
  s.GetBuffer(4);
  s.ReleaseBuffer(3);
  EXPECT_STREQ(s, "C:\\");
  EXPECT_EQ(CString("abc", 2), "ab");
  EXPECT_EQ(CString(nullptr, 5), "");
  EXPECT_EQ(CString('-', 3), "---");
  EXPECT_EQ(CString("ab").GetAt(5), 0);
}

}  // namespace
