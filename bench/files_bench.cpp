// How long a Windows name takes to resolve (exact spelling and a case-insensitive match) and
// a profile key to read from a skin-sized ini file (cached parse, and a fresh parse).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files/path_map.h"
#include "platform/files/profile_api.h"
#include "platform/files/profile_text.h"

namespace {

// Puts 200 filler keys (Key_3=21, for example) ahead of [CONTROLS], so the key the benchmarks look
// up sits on the last of 203 lines.
std::string Layout() {
  std::string ini = "[LAYOUT]\r\n";
  for (int i = 0; i < 200; ++i)
    ini += "Key_" + std::to_string(i) + "=" + std::to_string(i * 7) + "\r\n";
  ini += "[CONTROLS]\r\nStart_Sprite=sprStart\r\n";
  return ini;
}

// The files are written once per process, by the initialiser of the static. The base directory is
// set again on every call, so each benchmark that resolves names must call this before its loop.
std::string Fixture() {
  static std::string base = [] {
    auto dir = std::filesystem::temp_directory_path() / "dravo-files-bench";
    std::filesystem::create_directories(dir / "skin" / "dravo");
    // Each temporary stream creates an empty file and closes it at once. These are the neighbours
    // of dravo.ini in its directory.
    for (int i = 0; i < 50; ++i)
      std::ofstream(dir / "skin" / "dravo" / ("file" + std::to_string(i)));
    // Binary mode keeps the \r\n pairs as Layout() wrote them on every platform.
    std::ofstream(dir / "skin" / "dravo" / "dravo.ini", std::ios::binary) << Layout();
    return dir.string();
  }();
  platform::files::SetBaseDirectory(base);
  return base;
}

void ResolveExact(benchmark::State& state) {
  Fixture();
  for (auto _ : state)
    benchmark::DoNotOptimize(platform::files::ResolvePath("skin\\dravo\\dravo.ini"));
}
BENCHMARK(ResolveExact);

// Every component differs in case from the name on disk, so on a case-sensitive file system the
// spelling given matches nothing directly.
void ResolveIgnoringCase(benchmark::State& state) {
  Fixture();
  for (auto _ : state)
    benchmark::DoNotOptimize(platform::files::ResolvePath("Skin\\Dravo\\Dravo.ini"));
}
BENCHMARK(ResolveIgnoringCase);

void ProfileReadCached(benchmark::State& state) {
  Fixture();
  char buf[260];
  for (auto _ : state) {
    benchmark::DoNotOptimize(GetPrivateProfileStringA("CONTROLS", "Start_Sprite", "", buf,
                                                      sizeof buf, "Skin\\Dravo\\Dravo.ini"));
  }
}
BENCHMARK(ProfileReadCached);

void ProfileParse(benchmark::State& state) {
  std::string ini = Layout();
  for (auto _ : state) {
    // Constructed inside the loop, so each pass pays for a parse of the whole text as well as for
    // the lookup.
    platform::files::ProfileText text(ini);
    benchmark::DoNotOptimize(text.Find("CONTROLS", "Start_Sprite"));
  }
}
BENCHMARK(ProfileParse);

}  // namespace
