// Pellum3's simulator for a dravo-pellum seat.
#include "hosts/pellum3/sim/pellum_sim.h"

namespace dravo_table {

std::unique_ptr<kerrow25::sim::TableSim> MakePellumHost(const kerrow25::sim::TableOptions& o) {
  return std::make_unique<pellum_sim::PellumSim>(o);
}

}  // namespace dravo_table
