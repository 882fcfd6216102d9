// Master games through dravo-hall and dravo-pellum: through the game module alone (red's moves
// as the window makes them under the module's lock, black's as the server relays them), and
// through the real window in its simulated host (red's moves as two clicks, black's relayed,
// the move list refreshed after each); and the IsValidMove path that a click and the cursor
// take, over every own piece and every square of each position of a master game. Moves (or
// IsValidMove calls) per second. Skipped without the master-game collection.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <vector>

#include "hallclient/Common/Dravo_GameModule/dravo_game_module.h"
#include "hallclient/WndDravoGame/testing/window_table.h"
#include "hosts/hall/kerrow25/v_ret.h"
#include "testsupport/master_games.h"

namespace {

using hallclient::Build;
using hallclient::DRAVO_MSG_GAMEBEGIN;
using hallclient::DRAVO_MSG_USER_PLAYCHESS;
using testsupport::CoordMove;

const std::vector<testsupport::MasterGame>* Games() {
  static const auto games = testsupport::LoadMasterGames(testsupport::MasterGamesPath());
  return games && !games->empty() ? &*games : nullptr;
}

const hallclient::Flavour& FlavourOf(int64_t pellum) {
  return pellum ? hallclient::kPellumFlavour : hallclient::kHallFlavour;
}

std::vector<uint8_t> BeginRed(const hallclient::Flavour& f) {
  hallclient::MessageWriter w(f.mainType, DRAVO_MSG_GAMEBEGIN, f.FindServerMessage(DRAVO_MSG_GAMEBEGIN)->size);
  // dravo-hall names the red seat, dravo-pellum the black one; the own seat is 1.
  w.U8(4, f.IsHall() ? 1 : 2).U32(5, 180).U32(9, 1200);
  if (f.IsHall()) w.U32(13, 30);
  return w.Data();
}

std::vector<uint8_t> Relay(const hallclient::Flavour& f, const CoordMove& m) {
  hallclient::MessageWriter w(f.mainType, DRAVO_MSG_USER_PLAYCHESS,
                              f.FindServerMessage(DRAVO_MSG_USER_PLAYCHESS)->size);
  w.U8(5, static_cast<uint8_t>(m.fromCol)).U8(6, static_cast<uint8_t>(m.fromRow));
  w.U8(7, static_cast<uint8_t>(m.toCol)).U8(8, static_cast<uint8_t>(m.toRow));
  return w.Data();
}

void BM_MasterGameThroughModule(benchmark::State& state) {
  const auto* games = Games();
  if (!games) return state.SkipWithError("no master games");
  const auto& f = FlavourOf(state.range(0));
  kerrow25::SetReportSink([](const kerrow25::Report&) {});
  Dravo_GameModule module(f, nullptr, 0x4D5, nullptr, nullptr, nullptr);
  module.SetMySeat(1);
  size_t sent = 0;
  module.SetSendSink([&sent](const uint8_t*, uint32_t) { ++sent; });
  const auto begin = BeginRed(f);
  std::vector<std::vector<std::vector<uint8_t>>> relays;  // black's moves, written once
  for (const auto& g : *games) {
    relays.emplace_back();
    for (size_t i = 1; i < g.moves.size(); i += 2) relays.back().push_back(Relay(f, g.moves[i]));
  }
  size_t game = 0, plies = 0;
  for (auto _ : state) {
    const auto& g = (*games)[game];
    module.HandleMessage(begin.data(), static_cast<uint32_t>(begin.size()), nullptr, 0, 0);
    for (size_t i = 0; i < g.moves.size(); ++i) {
      const CoordMove& m = g.moves[i];
      if (i % 2 == 0) {
        Dravo_Logic& logic = module.m_Logic;
        auto lock = logic.Lock();
        if (!module.IsMyTurn() || !logic.IsValidMove(m.fromCol, m.fromRow, m.toCol, m.toRow)) {
          return state.SkipWithError("a master move was refused");
        }
        module.m_Notation.AddMove(logic, m.fromCol, m.fromRow, m.toCol, m.toRow);
        logic.MakeMove(m.fromCol, m.fromRow, m.toCol, m.toRow);
        lock.unlock();
        module.SendMove(m.fromCol, m.fromRow, m.toCol, m.toRow);
      } else {
        const auto& r = relays[game][i / 2];
        if (module.HandleMessage(r.data(), static_cast<uint32_t>(r.size()), nullptr, 0, 0) != 0) {
          return state.SkipWithError("a relayed master move was refused");
        }
      }
    }
    plies += g.moves.size();
    game = (game + 1) % games->size();
  }
  benchmark::DoNotOptimize(sent);
  state.counters["moves/s"] = benchmark::Counter(static_cast<double>(plies), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MasterGameThroughModule)->ArgName("pellum")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_MasterGameThroughWindowClicks(benchmark::State& state) {
  const auto* games = Games();
  if (!games) return state.SkipWithError("no master games");
  const Build build = state.range(0) ? Build::Pellum : Build::Hall;
  kerrow25::SetReportSink([](const kerrow25::Report&) {});
  hallclient::wnd::testing::WindowTable t({build});
  if (!t.Opened()) return state.SkipWithError("the window did not open");
  size_t game = 0, plies = 0;
  bool checked = false;
  for (auto _ : state) {
    const auto& g = (*games)[game];
    t.Begin();
    const size_t mark = t.SentCount();
    for (size_t i = 0; i < g.moves.size(); ++i) {
      const CoordMove& m = g.moves[i];
      if (i % 2 == 0) {
        t.ClickSquare(m.fromCol, m.fromRow);
        t.ClickSquare(m.toCol, m.toRow);
      } else {
        t.Relay(m.fromCol, m.fromRow, m.toCol, m.toRow);
      }
    }
    if (!checked) {  // once: every red move was sent, the list shows the whole game
      state.PauseTiming();
      checked = true;
      const size_t rows = t.ListRows().size();
      if (t.SentCount() - mark != (g.moves.size() + 1) / 2 || rows + 1 < g.moves.size()) {
        return state.SkipWithError("the window did not play the master game");
      }
      state.ResumeTiming();
    }
    plies += g.moves.size();
    game = (game + 1) % games->size();
  }
  state.counters["moves/s"] = benchmark::Counter(static_cast<double>(plies), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MasterGameThroughWindowClicks)->ArgName("pellum")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Each position of the first master games: every square against every piece of the side to
// move, as the cursor asks while the mouse crosses the board with a piece selected.
void BM_IsValidMovePath(benchmark::State& state) {
  const auto* games = Games();
  if (!games) return state.SkipWithError("no master games");
  const auto& f = FlavourOf(state.range(0));
  Dravo_Logic logic(f);
  const size_t count = std::min<size_t>(games->size(), 20);
  uint64_t calls = 0, valid = 0;
  for (auto _ : state) {
    for (size_t k = 0; k < count; ++k) {
      const auto& g = (*games)[k];
      auto lock = logic.Lock();
      logic.Reset();
      for (const CoordMove& m : g.moves) {
        for (int fx = 0; fx < 9; ++fx) {
          for (int fy = 0; fy < 10; ++fy) {
            if (!(logic.IsRedToMove() ? logic.IsRedPiece(fx, fy) : logic.IsBlackPiece(fx, fy))) continue;
            for (int tx = 0; tx < 9; ++tx) {
              for (int ty = 0; ty < 10; ++ty) valid += logic.IsValidMove(fx, fy, tx, ty);
            }
            calls += 90;
          }
        }
        logic.MakeMove(m.fromCol, m.fromRow, m.toCol, m.toRow);
      }
    }
  }
  benchmark::DoNotOptimize(valid);
  state.counters["calls/s"] = benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_IsValidMovePath)->ArgName("pellum")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
