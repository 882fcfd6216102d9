// Pellum3's simulator for WindowTable.
#include "hosts/pellum3/sim/pellum_sim.h"

namespace hallclient::wnd::testing {

std::unique_ptr<kerrow25::sim::TableSim> MakePellumTable(const kerrow25::sim::TableOptions& o) {
  return std::make_unique<pellum_sim::PellumSim>(o);
}

}  // namespace hallclient::wnd::testing
