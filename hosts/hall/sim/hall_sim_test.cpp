// dravo-hall through the hall simulator, loaded with dlopen: the shared end-to-end cases.
#include "hosts/hall/sim/hall_sim.h"

#include "hosts/hall/kerrow25/sim/table_sim_e2e_test.h"

namespace kerrow25::sim::e2e {
namespace {

std::vector<uint8_t> HallGameInfo() {
  auto m = Message(20, 9, 39);
  m[4] = 1;  // the red seat
  PutU32(m, 5, 60);
  PutU32(m, 9, 600);
  PutU32(m, 13, 30);
  m[33] = 0;  // red to move
  m[38] = 4;  // the times are settled
  return m;
}

const Build kBuilds[] = {
    {"dravo-hall", DRAVO_HALL_PLUGIN, DRAVO_PELLUM_PLUGIN, 1103080, true, false,
     [](TableOptions o) { return std::make_unique<hall_sim::HallSim>(std::move(o)); },
     [] { return CWndGame::Live(); },
     [](TableSim& s) -> void* { return static_cast<hall_sim::HallSim&>(s).Creator(); },
     [](TableSim& s) -> void* { return static_cast<hall_sim::HallSim&>(s).ReleasedCreatorPointer(); },
     [](TableSim& s) -> void* { return static_cast<hall_sim::HallSim&>(s).Creator()->CreateWndGame(); },
     [](TableSim& s) { static_cast<hall_sim::HallSim&>(s).Creator()->ReleaseWndGame(); },
     HallGameInfo(), {0xC0000001, 0xC0000003, 66}, true, DRAVO_HALL_SKIN}
};

INSTANTIATE_TEST_SUITE_P(Builds, PluginTest, ::testing::ValuesIn(kBuilds), BuildName);

}  // namespace
}  // namespace kerrow25::sim::e2e
