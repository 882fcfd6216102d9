// kerrowv2-sim: loads a dravo-kv2 plug-in in the simulated KerrowV2 host, opens its table
// window, lets it run and saves the window as a picture.
//
//   kerrowv2-sim --plugin PATH [--skin DIR] [--frames N] [--png FILE] [--keep]
//
// Prints the run folder, what the host was asked and sent, and exits 0 when the window came
// up (1 otherwise, 2 for usage).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "hosts/kerrowv2/host_calls.h"
#include "hosts/kerrowv2/server/hall_packets.h"
#include "hosts/kerrowv2/sim/host_simulator.h"
#include "hosts/kerrowv2/sim/run_folder.h"
#include "platform/text/gbk.h"

int main(int argc, char** argv) {
  kerrowv2::sim::SimConfig config;
  config.skin = kerrowv2::sim::BuiltSkinFolder();
  int frames = 25;
  std::string png;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--plugin" && hasValue) config.plugin = argv[++i];
    else if (arg == "--skin" && hasValue) config.skin = argv[++i];
    else if (arg == "--frames" && hasValue) frames = std::atoi(argv[++i]);
    else if (arg == "--png" && hasValue) png = argv[++i];
    else if (arg == "--keep") config.keepRunFolder = true;
    else {
      std::fprintf(stderr, "usage: kerrowv2-sim --plugin PATH [--skin DIR] [--frames N] [--png FILE] [--keep]\n");
      return 2;
    }
  }
  if (config.plugin.empty()) {
    std::fprintf(stderr, "kerrowv2-sim: --plugin is required\n");
    return 2;
  }
  kerrowv2::sim::HostSimulator sim(config);
  if (!sim.Load()) {
    std::fprintf(stderr, "kerrowv2-sim: %s\n", sim.Error().c_str());
    return 1;
  }
  std::printf("run folder %s\n", sim.RunFolder().c_str());
  sim.RequestSetupGame();
  for (int i = 0; i < frames; ++i) sim.Advance(40);
  const bool up = sim.GameWindow() != nullptr;
  if (up && !png.empty()) std::printf("picture %s: %s\n", png.c_str(), sim.SaveGameWindowPng(png) ? "written" : "not written");
  for (const std::string& call : kerrowv2::HostCalls::All())
    std::printf("host %s\n", platform::text::GbkToUtf8(call).c_str());
  for (const auto& packet : sim.Sent())
    std::printf("sent %u (%zu bytes)\n", kerrowv2::server::HallPacketType(packet), packet.size());
  sim.Unload();
  return up ? 0 : 1;
}
