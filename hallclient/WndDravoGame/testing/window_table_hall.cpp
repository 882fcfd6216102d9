// The hall's simulator for WindowTable.
#include "hosts/hall/sim/hall_sim.h"

namespace hallclient::wnd::testing {

std::unique_ptr<kerrow25::sim::TableSim> MakeHallTable(const kerrow25::sim::TableOptions& o) {
  return std::make_unique<hall_sim::HallSim>(o);
}

}  // namespace hallclient::wnd::testing
