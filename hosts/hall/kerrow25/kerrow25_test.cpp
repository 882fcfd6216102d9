#include <gtest/gtest.h>
TEST(K,K){}
