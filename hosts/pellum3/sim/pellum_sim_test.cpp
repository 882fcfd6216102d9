// dravo-pellum through the Pellum3 simulator, loaded with dlopen: the shared end-to-end cases.
#include "hosts/pellum3/sim/pellum_sim.h"

#include "hosts/hall/kerrow25/sim/table_sim_e2e_test.h"

namespace kerrow25::sim::e2e {
namespace {

std::vector<uint8_t> PellumGameInfo() {
  auto m = Message(19, 9, 33);
  m[4] = 2;  // the black seat
  // The two 32-bit values follow the seat byte directly, at offsets 5 and 9.
  PutU32(m, 5, 60);
  PutU32(m, 9, 600);
  return m;
}

// The static_casts in this row hold because its own factory makes a PellumSim.
const Build kBuilds[] = {
    {"dravo-pellum", DRAVO_PELLUM_PLUGIN, DRAVO_HALL_PLUGIN, 803180, false, true,
     [](TableOptions o) { return std::make_unique<pellum_sim::PellumSim>(std::move(o)); },
     [] { return Orvane2::CWndGame::Live(); },
     [](TableSim& s) -> void* { return static_cast<pellum_sim::PellumSim&>(s).Creator(); },
     [](TableSim& s) -> void* {
       // Creator() is null after the release, so the pointer left by the call is read from its own
       // member.
       return static_cast<pellum_sim::PellumSim&>(s).ReleasedCreatorPointer();
     },
     [](TableSim& s) -> void* {
       // Asks the creator directly, without going through the simulator's own window step.
       auto& p = static_cast<pellum_sim::PellumSim&>(s);
       return p.Creator()->CreateWndGame(&p.Graph());
     },
     [](TableSim& s) { static_cast<pellum_sim::PellumSim&>(s).Creator()->ReleaseWndGame(); },
     PellumGameInfo(), {0xC0000001, 0xC0000003}, false, DRAVO_PELLUM_SKIN}
};

// Each row of kBuilds becomes one instance of every PluginTest case.
INSTANTIATE_TEST_SUITE_P(Builds, PluginTest, ::testing::ValuesIn(kBuilds), BuildName);

}  // namespace
}  // namespace kerrow25::sim::e2e
