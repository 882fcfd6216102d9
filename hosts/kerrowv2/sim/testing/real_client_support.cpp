#include "hosts/kerrowv2/sim/testing/real_client_support.h"

#include <dirent.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "hosts/kerrowv2/log.h"
#include "hosts/kerrowv2/sim/run_folder.h"
#include "platform/files/path_map.h"
#include "platform/files/profile_api.h"
#include "platform/text/gbk.h"

namespace kerrowv2::sim::testing {

SimConfig RealClientConfig(const std::string& plugin) {
  SimConfig config;
  config.plugin = plugin;
  config.skin = BuiltSkinFolder();
  config.login = {"me", kMe, kTable, 0};
  return config;
}

void UseBoard3D(const HostSimulator& sim, bool board3D) {
  const std::string ini =
      platform::files::ToWindowsName(sim.RunFolder()) + "\\skin\\Dravo\\Setup.ini";
  WritePrivateProfileStringA("GAMESETUP", "ENABLE3DBOARD", board3D ? "1" : "0", ini.c_str());
}

std::string ArtifactPath(const std::string& name) {
  const auto path =
      std::filesystem::path(DRAVO_BINARY_DIR) / "test-artifacts" / "kerrowv2-sim" / name;
  std::filesystem::create_directories(path.parent_path());
  return path.string();
}

namespace {

int TasksListed() {
  int count = 0;
  if (DIR* tasks = opendir("/proc/self/task")) {
    while (dirent* entry = readdir(tasks))
      if (entry->d_name[0] != '.') ++count;
    closedir(tasks);
  }
  return count;
}

}  // namespace

int ThreadsOfThisProcess() {
  // ThreadSanitizer starts a thread of its own with the first thread a process makes: let it
  // exist before the first count, so only the plug-in's threads are measured.
  static const bool warmedUp = [] {
    std::thread([] {}).join();
    return true;
  }();
  (void)warmedUp;
  // A thread just joined can stay listed for a moment after its join returned: count until two
  // readings 10 ms apart agree (for a second at most).
  int last = TasksListed();
  for (int i = 0; i < 100; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const int now = TasksListed();
    if (now == last) return now;
    last = now;
  }
  return last;
}

std::vector<std::string> TroubleInTheLog() {
  std::vector<std::string> out;
  for (const auto& e : glog.Entries()) {
    const bool handler = e.where.find("OnGameMessage") != std::string::npos ||
                         e.where.find("ProcessGameMessage") != std::string::npos ||
                         e.where.find("ProcessPacket") != std::string::npos;
    if (handler || e.text.find("packet extract error.") != std::string::npos)
      out.push_back(platform::text::GbkToUtf8(e.where + ": " + e.text));
  }
  return out;
}

}  // namespace kerrowv2::sim::testing
