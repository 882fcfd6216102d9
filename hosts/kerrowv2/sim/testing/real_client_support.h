// What the tests of dravo-kv2 itself in the simulated host share: the simulator's settings
// for the real plug-in, the table's view, pictures, the threads of the process, and the log
// lines that tell of something the plug-in could not take.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/kerrowv2/sim/host_simulator.h"

namespace kerrowv2::sim::testing {

inline constexpr int32_t kTable = 5;
inline constexpr int32_t kMe = 1001;

// The real plug-in (`plugin`) on the built skin, logged in as kMe at kTable, chair 0.
SimConfig RealClientConfig(const std::string& plugin);
// The table's view, flat or 3D, in the run folder's settings file (read when the table opens).
void UseBoard3D(const HostSimulator& sim, bool board3D);
// build/<preset>/test-artifacts/kerrowv2-sim/<name>, its folder made.
std::string ArtifactPath(const std::string& name);
// The threads of this process, once the count is steady.
int ThreadsOfThisProcess();
// The host log's lines (UTF-8) from the game client's message handler, the window's packet
// dispatch or the network player's packet handler, and any that names a message that could
// not be read ("packet extract error.").
std::vector<std::string> TroubleInTheLog();

}  // namespace kerrowv2::sim::testing
