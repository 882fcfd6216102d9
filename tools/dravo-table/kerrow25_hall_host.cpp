// The hall's simulator for a dravo-hall seat (Pellum3's is in kerrow25_pellum_host.cpp: the
// two hosts' seams declare the same exports).
#include "hosts/hall/sim/hall_sim.h"

namespace dravo_table {

std::unique_ptr<kerrow25::sim::TableSim> MakeHallHost(const kerrow25::sim::TableOptions& o) {
  return std::make_unique<hall_sim::HallSim>(o);
}

}  // namespace dravo_table
