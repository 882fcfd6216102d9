/*
 * Runs the number settings against the platform's memory store, which is switched in before each
 * test and replaced by a reload afterwards.
 */
#include "hosts/tolvic/library/registry_int.h"

#include <gtest/gtest.h>

#include "platform/registry/registry_api.h"
#include "platform/registry/registry_store.h"

namespace {

class RegistryIntTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::registry::UseMemoryStore(); }
  void TearDown() override { platform::registry::ReloadStore(); }
};

TEST_F(RegistryIntTest, AnAbsentSettingIsToldApartFromAStoredZero) {
  // A marker that the test never stores, so finding it unchanged shows that the failed read did
  // not write.
  int value = 77;
  EXPECT_FALSE(RegReadKeyInt("Dravo", nullptr, "EnableSound", &value));
  EXPECT_EQ(value, 77);

  ASSERT_TRUE(RegWriteKeyInt("Dravo", nullptr, "EnableSound", 0));
  EXPECT_TRUE(RegReadKeyInt("Dravo", nullptr, "EnableSound", &value));
  EXPECT_EQ(value, 0);

  // Written with an empty subkey, then read with a null one and in another letter case: both must
  // reach the same value, and its sign must survive.
  ASSERT_TRUE(RegWriteKeyInt("Dravo", "", "SaveOption", -2));
  EXPECT_TRUE(RegReadKeyInt("Dravo", nullptr, "saveoption", &value));
  EXPECT_EQ(value, -2);
  ASSERT_TRUE(RegWriteKeyInt("Dravo", "Board", "AnimateChess", 1));
  // The number sits in the subkey, so a read of the parent key must not find it.
  EXPECT_FALSE(RegReadKeyInt("Dravo", nullptr, "AnimateChess", &value));
  EXPECT_TRUE(RegReadKeyInt("Dravo", "Board", "AnimateChess", &value));
  EXPECT_EQ(value, 1);
}

TEST_F(RegistryIntTest, LivesUnderTheTolvicKeyAndReadsOnlyNumbers) {
  ASSERT_TRUE(RegWriteKeyInt("Dravo", nullptr, "FlashWindow", 1));
  auto stored =
      platform::registry::GetValue("HKEY_CURRENT_USER\\Software\\Tolvic\\Dravo", "FlashWindow");
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->type, REG_DWORD);
  // The length is given because the string would otherwise end at the first zero byte.
  EXPECT_EQ(stored->data, std::string("\x01\x00\x00\x00", 4));

  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "Software\\Tolvic\\Dravo", &key), ERROR_SUCCESS);
  const char text[] = "1";
  RegSetValueExA(key, "EnableNewBoard", 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                 sizeof text);
  RegCloseKey(key);
  int value = 5;
  EXPECT_FALSE(RegReadKeyInt("Dravo", nullptr, "EnableNewBoard", &value));
  EXPECT_EQ(value, 5);

  EXPECT_FALSE(RegReadKeyInt(nullptr, nullptr, "x", &value));
  // This setting exists, so only the null output pointer can cause the refusal.
  EXPECT_FALSE(RegReadKeyInt("Dravo", nullptr, "FlashWindow", nullptr));
  EXPECT_FALSE(RegWriteKeyInt("Dravo", nullptr, nullptr, 1));
}

}  // namespace
