// The seat record's texts are read up to their first NUL or their full 33 bytes.
#include <gtest/gtest.h>

#include <cstring>

#include "kv2/client/client_entry.h"
#include "kv2/client/game_services.h"
#include "kv2/client/game_window_host.h"

namespace {

TEST(SeatUserInfo, TextsStopAtTheFieldEnd) {
  SeatUserInfo info;
  std::memset(&info, 0, sizeof info);
  std::memset(info.name, 'n', sizeof info.name);  // a 33-byte name has no terminator
  info.levelValue = 0x41414141;                   // and the next field is not NUL either
  std::memcpy(info.levelTitle, "abc", 3);
  EXPECT_EQ(SeatUserText(info.name), std::string(33, 'n'));
  EXPECT_EQ(SeatUserText(info.levelTitle), "abc");
  EXPECT_EQ(SeatUserText(info.scoreTitle), "");
}

}  // namespace
