// Skin pack reads: one encrypted, deflated 1 MiB entry (decrypt, inflate, CRC).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engines/hge/resource_pack.h"

namespace {

void BM_ReadEncryptedEntry(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / "dravo_bench_pack";
  std::filesystem::create_directories(dir);
  {
    // The block closes the stream, so the file is complete on disk before zip reads it.
    std::ofstream out(dir / "img.bin", std::ios::binary);
    uint32_t x = 1;
    for (int i = 0; i < (1 << 20); ++i) {
      x = x * 1103515245u + 12345u;
      // The top four bits pick one of 16 letters, 'a' to 'p'. That is at most 4 bits of
      // information per byte, so deflate can roughly halve the data.
      out.put(static_cast<char>((x >> 28) + 'a'));  // compressible, not trivially
    }
  }
  // An old archive is removed first, because zip would otherwise update it. Changing directory
  // stores the entry without a path.
  std::string cmd = "cd '" + dir.string() + "' && rm -f p.zip && zip -q -P pw p.zip img.bin";
  if (std::system(cmd.c_str()) != 0) {
    state.SkipWithError("zip failed");
    return;
  }
  std::string error;
  auto pack = hge::ResourcePack::OpenFile(dir / "p.zip", "pw", error);
  if (!pack) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::vector<uint8_t> data;
  for (auto _ : state) {
    benchmark::DoNotOptimize(pack->Read("IMG.BIN", data, error));
  }
  // Counts the inflated size, not the packed one.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (1 << 20));
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ReadEncryptedEntry)->Unit(benchmark::kMillisecond);

}  // namespace
