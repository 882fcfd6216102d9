// Feeds a sequence of messages to a game module of either build, with the window's reads and
// the request boxes in between. Input: one byte of set-up (bit 0 the build, bit 1 the own
// seat, bit 2 watcher), then chunks of [length][flags][bytes]; flag bit 0 gives the chunk a
// header of the build's main type and its true size, so the handlers are reached.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "hallclient/Common/Dravo_GameModule/dravo_game_module.h"
#include "hosts/hall/kerrow25/v_ret.h"

using namespace hallclient;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    kerrow25::SetReportSink([](const kerrow25::Report&) {});
    return true;
  }();
  (void)quiet;
  if (size < 1) return 0;
  const Flavour& flavour = (data[0] & 1) ? kPellumFlavour : kHallFlavour;
  Dravo_GameModule module(flavour, reinterpret_cast<HWND>(static_cast<uintptr_t>(1)), 0x4D5,
                          nullptr, nullptr, nullptr);
  module.SetMySeat((data[0] & 2) ? 2 : 1);
  module.SetWatcher((data[0] & 4) != 0);
  std::vector<std::pair<WPARAM, LPARAM>> raised;
  module.SetNotifier([&](HWND, UINT, WPARAM code, LPARAM lParam) {
    raised.push_back({code, lParam});
  });
  module.SetSendSink([](const uint8_t*, uint32_t) {});
  module.SetRequestBox(
      [&](const std::string& text, bool) { return static_cast<int>(text.size() & 1); });

  size_t i = 1;
  while (i + 2 <= size) {
    const size_t length = data[i];
    const uint8_t flags = data[i + 1];
    i += 2;
    const size_t n = length < size - i ? length : size - i;
    std::vector<uint8_t> msg(data + i, data + i + n);
    i += n;
    if ((flags & 1) && msg.size() >= 4) {
      msg[0] = static_cast<uint8_t>(msg.size());
      msg[1] = static_cast<uint8_t>(msg.size() >> 8);
      msg[2] = static_cast<uint8_t>((flavour.mainType << 2) | (msg[2] & 3));
    }
    module.HandleMessage(msg.data(), static_cast<uint32_t>(msg.size()), nullptr, 0, 0);

    // What the window does with each notification.
    for (const auto& [code, lParam] : raised) {
      module.m_DrawRequest.OnClientMsg(static_cast<uint32_t>(code), lParam);
      module.m_UndoRequest.OnClientMsg(static_cast<uint32_t>(code), lParam);
    }
    raised.clear();
    NotationList::Cursor cursor = nullptr;
    std::string line;
    int guard = 0;
    do {
      if (!module.m_Notation.GetNext(line, cursor)) break;
    } while (cursor != nullptr && ++guard < 1000);
    int fx, fy, tx, ty;
    module.m_Logic.GetLastMove(fx, fy, tx, ty);
    module.m_Logic.TickClock(module.m_Logic.m_Side);
    (void)module.IsMyTurn();
    if (flags & 2) module.SendRuleWarningReply(0, flags);
    if (flags & 4) module.ToggleFirstFlag();
  }
  return 0;
}
