// Settings are written on the GUI thread while other threads read them: no write may be lost
// and no reader may see a torn file.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/files/files_fixture.h"
#include "platform/files/profile_api.h"
#include "platform/registry/registry_api.h"
#include "platform/registry/registry_store.h"

namespace platform::files {
namespace {

using FilesThreadsTest = testing::BaseDirTest;

// Three threads each write 25 names of their own to one ini file and one registry key. No two
// threads share a name, so an update lost to another thread's write shows up as a missing entry.
TEST_F(FilesThreadsTest, ConcurrentWritersLoseNothing) {
  registry::SetStorePath("");
  std::string ini = Win("setup.ini");
  constexpr int kPerThread = 25;
  auto writer = [&](int id) {
    HKEY key = nullptr;
    RegCreateKeyA(HKEY_CURRENT_USER, "Software\\Dravo", &key);
    for (int i = 0; i < kPerThread; ++i) {
      std::string name = "K" + std::to_string(id) + "_" + std::to_string(i);
      WritePrivateProfileStringA("GAMESETUP", name.c_str(), "1", ini.c_str());
      DWORD v = static_cast<DWORD>(i);
      RegSetValueExA(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<BYTE*>(&v), 4);
      char buf[8];
      // This read only has to overlap the other threads' writes; its result is not checked, since
      // K0_0 may not have been written yet.
      GetPrivateProfileStringA("GAMESETUP", "K0_0", "", buf, sizeof buf, ini.c_str());
    }
    RegCloseKey(key);
  };
  std::vector<std::thread> threads;
  for (int id = 0; id < 3; ++id) threads.emplace_back(writer, id);
  for (auto& t : threads) t.join();

  // The registry is checked after the joins and a reload, through a newly opened key.
  registry::ReloadStore();
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "Software\\Dravo", &key), ERROR_SUCCESS);
  for (int id = 0; id < 3; ++id) {
    for (int i = 0; i < kPerThread; ++i) {
      std::string name = "K" + std::to_string(id) + "_" + std::to_string(i);
      EXPECT_EQ(GetPrivateProfileIntA("GAMESETUP", name.c_str(), 0, ini.c_str()), 1u) << name;
      // Starting at 0 equals the value stored for i = 0, so for that name the ERROR_SUCCESS check
      // alone shows that the entry exists.
      DWORD v = 0;
      DWORD cb = sizeof v;
      EXPECT_EQ(
          RegQueryValueExA(key, name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(&v), &cb),
          ERROR_SUCCESS);
      EXPECT_EQ(v, static_cast<DWORD>(i));
    }
  }
  RegCloseKey(key);
  registry::ReloadStore();
}

}  // namespace
}  // namespace platform::files
