// The table layout the board scene reads from the skin ini: every position, size and time of
// the table. The float keys are listed once, in the order they are read, and each value is
// kept in a member spelled exactly like its key (the skin's spellings, "Offest" included),
// so the key table and the members cannot drift apart. Values are skin pixels unless a key
// says otherwise (times in seconds).
#pragma once

#include <string>

#include "engines/hge/hge_rect.h"

// X(section, key) for the 149 float keys, in reading order. Every one is required; the keys
// whose names contain "Watch", the two clock heights and ChangeSkin_Offset_X/_Y are read and
// kept but drawn by nothing.
#define KV2_BOARD_LAYOUT_FLOATS(X)                                                         \
  X(GENERAL, Chess_Move_Time)                                                              \
  X(GENERAL, ClockNumber_Width)                                                            \
  X(GENERAL, ClockNumber_Height)                                                           \
  X(GENERAL, ClockNumber_Splitter_Width)                                                   \
  X(GENERAL, ClockNumber_Splitter_Height)                                                  \
  X(GENERAL, Board_Offset_X)                                                               \
  X(GENERAL, Board_Offset_Y)                                                               \
  X(GENERAL, Board_self_BackGround_X)                                                      \
  X(GENERAL, Board_self_BackGround_Y)                                                      \
  X(GENERAL, Board_Opponent_BackGround_X)                                                  \
  X(GENERAL, Board_Opponent_BackGround_Y)                                                  \
  X(GENERAL, Board_self_Watch_X)                                                           \
  X(GENERAL, Board_self_Watch_Y)                                                           \
  X(GENERAL, Board_Opponent_Watch_X)                                                       \
  X(GENERAL, Board_Opponent_Watch_Y)                                                       \
  X(GENERAL, Board_System_BackGround_X)                                                    \
  X(GENERAL, Board_System_BackGround_Y)                                                    \
  X(GENERAL, Board_System_Watch_X)                                                         \
  X(GENERAL, Board_System_Watch_Y)                                                         \
  X(GENERAL, Board_DaPu_BackGround_X)                                                      \
  X(GENERAL, Board_DaPu_BackGround_Y)                                                      \
  X(GENERAL, Board_DaPu_Watch_X)                                                           \
  X(GENERAL, Board_DaPu_Watch_Y)                                                           \
  X(GENERAL, Chess_PingM_Offest_X)                                                         \
  X(GENERAL, Chess_PingM_Offest_Y)                                                         \
  X(GENERAL, Chess_D3_Offest_X)                                                            \
  X(GENERAL, Chess_D3_Offest_Y)                                                            \
  X(GENERAL, Chess_Watch_Offest_X)                                                         \
  X(GENERAL, Chess_Watch_Offest_Y)                                                         \
  X(GENERAL, Board_Grids_Offset_X)                                                         \
  X(GENERAL, Board_Grids_Offset_Y)                                                         \
  X(GENERAL, Board_Grid_Width)                                                             \
  X(GENERAL, Board_Grid_Height)                                                            \
  X(GENERAL, CheckFlag_Offset_X)                                                           \
  X(GENERAL, CheckFlag_Offset_Y)                                                           \
  X(GENERAL, CheckFlag_Offset_X_3D)                                                        \
  X(GENERAL, CheckFlag_Offset_Y_3D)                                                        \
  X(GENERAL, CheckFlag_Offset_X_Watch)                                                     \
  X(GENERAL, CheckFlag_Offset_Y_Watch)                                                     \
  X(GENERAL, Result_Offset_X)                                                              \
  X(GENERAL, Result_Offset_Y)                                                              \
  X(GENERAL, Result_DisplayTime)                                                           \
  X(GENERAL, GameTime_Offset_X)                                                            \
  X(GENERAL, GameTime_Offset_Y)                                                            \
  X(GENERAL, StepTime_Offset_X)                                                            \
  X(GENERAL, StepTime_Offset_Y)                                                            \
  X(GENERAL, LimitTime_Offset_X)                                                           \
  X(GENERAL, LimitTime_Offset_Y)                                                           \
  X(GENERAL, History_Offset_X)                                                             \
  X(GENERAL, History_Offset_Y)                                                             \
  X(GENERAL, History_Offset_X_Watch)                                                       \
  X(GENERAL, History_Offset_Y_Watch)                                                       \
  X(GENERAL, History_Size)                                                                 \
  X(GENERAL, History_Width)                                                                \
  X(GENERAL, History_Height)                                                               \
  X(GENERAL, SelfReady_Offset_X)                                                           \
  X(GENERAL, SelfReady_Offset_Y)                                                           \
  X(GENERAL, OpponentReady_Offset_X)                                                       \
  X(GENERAL, OpponentReady_Offset_Y)                                                       \
  X(GENERAL, SelfReady_Watch_X)                                                            \
  X(GENERAL, SelfReady_Watch_Y)                                                            \
  X(GENERAL, OpponentReady_Watch_X)                                                        \
  X(GENERAL, OpponentReady_Watch_Y)                                                        \
  X(GENERAL, OptionNotSet_Offset_X)                                                        \
  X(GENERAL, OptionNotSet_Offset_Y)                                                        \
  X(USERS, Image_Width)                                                                    \
  X(USERS, Image_Height)                                                                   \
  X(USERS, Self_Image_Offset_X)                                                            \
  X(USERS, Self_Image_Offset_Y)                                                            \
  X(USERS, Self_Flash_Offset_X)                                                            \
  X(USERS, Self_Flash_Offset_Y)                                                            \
  X(USERS, Self_GameTime_Offset_X)                                                         \
  X(USERS, Self_GameTime_Offset_Y)                                                         \
  X(USERS, Self_StepTime_Offset_X)                                                         \
  X(USERS, Self_StepTime_Offset_Y)                                                         \
  X(USERS, Self_LimitTime_Offset_X)                                                        \
  X(USERS, Self_LimitTime_Offset_Y)                                                        \
  X(USERS, Self_NickName_Offset_X)                                                         \
  X(USERS, Self_NickName_Offset_Y)                                                         \
  X(USERS, Self_Grade_Offset_X)                                                            \
  X(USERS, Self_Grade_Offset_Y)                                                            \
  X(USERS, Opponent_Image_Offset_X)                                                        \
  X(USERS, Opponent_Image_Offset_Y)                                                        \
  X(USERS, Opponent_Flash_Offset_X)                                                        \
  X(USERS, Opponent_Flash_Offset_Y)                                                        \
  X(USERS, Opponent_GameTime_Offset_X)                                                     \
  X(USERS, Opponent_GameTime_Offset_Y)                                                     \
  X(USERS, Opponent_StepTime_Offset_X)                                                     \
  X(USERS, Opponent_StepTime_Offset_Y)                                                     \
  X(USERS, Opponent_LimitTime_Offset_X)                                                    \
  X(USERS, Opponent_LimitTime_Offset_Y)                                                    \
  X(USERS, Opponent_NickName_Offset_X)                                                     \
  X(USERS, Opponent_NickName_Offset_Y)                                                     \
  X(USERS, Opponent_Grade_Offset_X)                                                        \
  X(USERS, Opponent_Grade_Offset_Y)                                                        \
  X(GENERAL, GameTime_Offset_X_Watch)                                                      \
  X(GENERAL, GameTime_Offset_Y_Watch)                                                      \
  X(GENERAL, StepTime_Offset_X_Watch)                                                      \
  X(GENERAL, StepTime_Offset_Y_Watch)                                                      \
  X(GENERAL, LimitTime_Offset_X_Watch)                                                     \
  X(GENERAL, LimitTime_Offset_Y_Watch)                                                     \
  X(CONTROLS, StepFirst_Offset_X)                                                          \
  X(CONTROLS, StepFirst_Offset_Y)                                                          \
  X(CONTROLS, StepPrePage_Offset_X)                                                        \
  X(CONTROLS, StepPrePage_Offset_Y)                                                        \
  X(CONTROLS, StepNextPage_Offset_X)                                                       \
  X(CONTROLS, StepNextPage_Offset_Y)                                                       \
  X(CONTROLS, StepLast_Offset_X)                                                           \
  X(CONTROLS, StepLast_Offset_Y)                                                           \
  X(CONTROLS, ChangeSkin_Offset_X)                                                         \
  X(CONTROLS, ChangeSkin_Offset_Y)                                                         \
  X(CONTROLS, ChangeSkin_Watch_X_)                                                         \
  X(CONTROLS, ChangeSkin_Watch_Y_)                                                         \
  X(USERS, Self_Image_Offset_X_Watch)                                                      \
  X(USERS, Self_Image_Offset_Y_Watch)                                                      \
  X(USERS, Self_Flash_Offset_X_Watch)                                                      \
  X(USERS, Self_Flash_Offset_Y_Watch)                                                      \
  X(USERS, Self_GameTime_Offset_X_Watch)                                                   \
  X(USERS, Self_GameTime_Offset_Y_Watch)                                                   \
  X(USERS, Self_StepTime_Offset_X_Watch)                                                   \
  X(USERS, Self_StepTime_Offset_Y_Watch)                                                   \
  X(USERS, Self_LimitTime_Offset_X_Watch)                                                  \
  X(USERS, Self_LimitTime_Offset_Y_Watch)                                                  \
  X(USERS, Self_NickName_Offset_X_Watch)                                                   \
  X(USERS, Self_NickName_Offset_Y_Watch)                                                   \
  X(USERS, Self_Grade_Offset_X_Watch)                                                      \
  X(USERS, Self_Grade_Offset_Y_Watch)                                                      \
  X(USERS, Opponent_Image_Offset_X_Watch)                                                  \
  X(USERS, Opponent_Image_Offset_Y_Watch)                                                  \
  X(USERS, Opponent_Flash_Offset_X_Watch)                                                  \
  X(USERS, Opponent_Flash_Offset_Y_Watch)                                                  \
  X(USERS, Opponent_GameTime_Offset_X_Watch)                                               \
  X(USERS, Opponent_GameTime_Offset_Y_Watch)                                               \
  X(USERS, Opponent_StepTime_Offset_X_Watch)                                               \
  X(USERS, Opponent_StepTime_Offset_Y_Watch)                                               \
  X(USERS, Opponent_LimitTime_Offset_X_Watch)                                              \
  X(USERS, Opponent_LimitTime_Offset_Y_Watch)                                              \
  X(USERS, Opponent_NickName_Offset_X_Watch)                                               \
  X(USERS, Opponent_NickName_Offset_Y_Watch)                                               \
  X(USERS, Opponent_Grade_Offset_X_Watch)                                                  \
  X(USERS, Opponent_Grade_Offset_Y_Watch)                                                  \
  X(USERS, StepFirst_Watch_X)                                                              \
  X(USERS, StepFirst_Watch_Y)                                                              \
  X(USERS, StepPrePage_Watch_X)                                                            \
  X(USERS, StepPrePage_Watch_Y)                                                            \
  X(USERS, StepNextPage_Watch_X)                                                           \
  X(USERS, StepNextPage_Watch_Y)                                                           \
  X(USERS, StepLast_Watch_X)                                                               \
  X(USERS, StepLast_Watch_Y)

// X(section, key) for the six points ("x<sep>y"), in reading order; every one is required.
#define KV2_BOARD_LAYOUT_POINTS(X) \
  X(GENERAL, CurrSteps_Offset)     \
  X(USERS, Self_Score_Offset)      \
  X(USERS, Opponent_Score_Offset)  \
  X(GENERAL, CurrSteps_Offset_Watch) \
  X(USERS, Self_Score_Offset_Watch)  \
  X(USERS, Opponent_Score_Offset_Watch)

// Holds one "x<sep>y" value of the skin, with x and y matching the two outputs of ParsePoint. Both
// start at 0. Since ParsePoint stores x before it looks for y, parsing "10," straight into a fresh
// point returns false and leaves (10, 0), so the return value has to be checked before the point
// is used.
struct LayoutPoint {
  float x = 0;
  float y = 0;
};

// The float and point members are generated from the two key lists above, so adding a key to a
// list is what adds its member. All the names share this one struct: the same key listed twice,
// even under two sections, would declare a member twice and not compile. The floats can be filled
// in a loop over LayoutKeys(), whereas the points, the format, the rectangles and the line count
// are not in that table and have to be filled by name.
struct BoardLayout {
// The section plays no part in the member, so X(GENERAL, Board_Grid_Width) becomes "float
// Board_Grid_Width = 0;". The semicolon belongs to this macro because the list puts nothing
// between its entries. Zero is also what a key that was never read leaves behind, and for some
// keys that matters: a FlatGrid with a zero cell width or height finds no square on that axis.
#define KV2_LAYOUT_FLOAT_MEMBER(section, key) float key = 0;
  // Expands to 149 members in the order of the list, so Chess_Move_Time comes first and
  // StepLast_Watch_Y last. Code should still go through the names or through LayoutKeys() and not
  // step from one member to the next by address, since they are separate members and not an array.
  KV2_BOARD_LAYOUT_FLOATS(KV2_LAYOUT_FLOAT_MEMBER)
#undef KV2_LAYOUT_FLOAT_MEMBER
#define KV2_LAYOUT_POINT_MEMBER(section, key) LayoutPoint key;
  KV2_BOARD_LAYOUT_POINTS(KV2_LAYOUT_POINT_MEMBER)
#undef KV2_LAYOUT_POINT_MEMBER

  // The move counter's format: one integer, checked when read (CheckedStepFormat).
  std::string CurrSteps_Format;
  // left, top, right, bottom; "-100,-100,-100,-100" when missing.
  hgeRect ChatInput_Rect;
  // The four numbers come in the order of ParseFloatRect's outputs, so "576,630,940,642" means
  // left 576, top 630, right 940 and bottom 642. The struct names no starting value for its
  // rectangles. The -100 default has to be in place before parsing, because ParseFloatRect leaves
  // the numbers after a failure untouched: "1,2,x,4" over that default gives 1, 2, -100, -100.
  hgeRect SystemInput_Rect;
  // A member of its own with no tie to ChatInput_Rect: filling one leaves the other as it was, and
  // the same goes for the two SystemInput rectangles.
  hgeRect ChatInput_Rect_Watch;
  hgeRect SystemInput_Rect_Watch;
  // Text lines the chat and system box shows (at least 1).
  int SystemInput_nShow = 5;
};

// One float key: where it is read and where it goes.
struct LayoutKey {
  // The ini section to look the key up in: GENERAL, USERS or CONTROLS. It cannot be worked out
  // from the key's name or from its neighbours: StepFirst_Offset_X is under CONTROLS but
  // StepFirst_Watch_X is under USERS, and GameTime_Offset_X_Watch is a GENERAL key standing
  // between USERS and CONTROLS keys. The text is a string literal made from the list entry, so the
  // pointer stays valid for the whole run and must not be freed.
  const char* section;
  // The key's text, letter for letter the name of its member. Spellings such as
  // Chess_PingM_Offest_X, or ChangeSkin_Watch_X_ with its closing underscore, have to stay as they
  // are: changing one in the list renames the member and the text looked up in the ini together,
  // so skins that use the present spelling would no longer match.
  const char* key;
  // Names a member without belonging to any one layout, so it takes an object to use it:
  // "layout.*keys[i].value = 5" writes to that layout. One constant table can therefore fill any
  // number of layouts. The type admits float members directly in BoardLayout, which is why the
  // points, the rectangles and the int line count cannot be entries here.
  float BoardLayout::*value;
};
constexpr int kLayoutFloatCount = 149;
// The float keys in reading order.
const LayoutKey* LayoutKeys();

// Reads x, one separator character and y (white space before each is skipped, text after y
// is ignored): "12,34", "12;34" and "12 , 34" give (12, 34); "12 34" gives (12, 4), the
// separator taking the '3'. True when all three reads succeeded; on false the outputs keep
// what was read before the failure.
bool ParsePoint(const std::string& text, float* x, float* y);
// The same for four numbers with one separator between each.
bool ParseFloatRect(const std::string& text, float* a, float* b, float* c, float* d);
// A move-counter format as the skin gives it when it holds exactly one integer conversion
// ("%d", and any number of "%%"), else "%d": the skin's text never reaches printf otherwise.
std::string CheckedStepFormat(const std::string& format);
// The move counter's text: the checked format with one integer, at most 259 bytes.
std::string FormatStepCounter(const std::string& checkedFormat, int step);
