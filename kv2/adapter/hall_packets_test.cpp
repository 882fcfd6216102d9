#include "kv2/adapter/hall_packets.h"

#include <gtest/gtest.h>

TEST(HallPackets, Placeholder) { SUCCEED(); }
