// Conversion of 1 MB of text between GBK and UTF-8 / UTF-16: clean, and with one invalid
// byte in the middle (which must not make the rest of the text slow).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/text/gbk.h"

namespace {

constexpr size_t kSize = 1 << 20;

// "红方" and ASCII, repeated to 1 MB of GBK; `bad` puts one byte no GBK text holds midway.
std::string Gbk(bool bad) {
  const std::string unit = platform::text::Utf8ToGbk("红方 moves 炮二平五; ");
  std::string s;
  while (s.size() + unit.size() <= kSize) s += unit;
  if (bad) s[s.size() / 2 - s.size() / 2 % unit.size()] = '\xFF';
  return s;
}

void BM_GbkToUtf8(benchmark::State& state) {
  const std::string gbk = Gbk(state.range(0) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(platform::text::GbkToUtf8(gbk));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * gbk.size()));
}
BENCHMARK(BM_GbkToUtf8)->ArgName("bad")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_GbkToUtf16(benchmark::State& state) {
  const std::string gbk = Gbk(state.range(0) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(platform::text::GbkToUtf16(gbk));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * gbk.size()));
}
BENCHMARK(BM_GbkToUtf16)->ArgName("bad")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Utf8ToGbk(benchmark::State& state) {
  std::string utf8 = platform::text::GbkToUtf8(Gbk(false));
  if (state.range(0) != 0) utf8[utf8.size() / 2 - utf8.size() / 2 % 4] = '\xFF';
  for (auto _ : state) benchmark::DoNotOptimize(platform::text::Utf8ToGbk(utf8));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * utf8.size()));
}
BENCHMARK(BM_Utf8ToGbk)->ArgName("bad")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
