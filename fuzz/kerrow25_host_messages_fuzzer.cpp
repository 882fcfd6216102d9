// Reads host messages: what is accepted, written by the encoder the table server uses, has
// the header that was read and reads back to the same message (written again it gives the
// same bytes), and the game module base applies every chunk to a table's users and room
// without crashing. Input: chunks of [length][bytes].
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "hosts/hall/kerrow25/gsc_game_module.h"
#include "hosts/hall/kerrow25/gsc_user_data_manage.h"
#include "hosts/hall/kerrow25/host_messages.h"
#include "platform/diag/diag.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    platform::diag::SetSink([](const platform::diag::Line&) {});
    return true;
  }();
  (void)quiet;
  Sendra2::GSC_UserDataManage users;
  Sendra2::GameServerInfo room;
  Sendra2::GSC_GameModule module(nullptr, 0x4D5, nullptr, &users, &room);
  size_t i = 0;
  while (i < size) {
    const size_t length = data[i++];
    const size_t n = length < size - i ? length : size - i;
    const uint8_t* msg = data + i;
    i += n;
    kerrow25::HostMessage m;
    std::string why;
    if (kerrow25::DecodeHostMessage(msg, n, m, why)) {
      const std::vector<uint8_t> written = kerrow25::EncodeHostMessage(m);
      kerrow25::HostMessage back;
      if (written.size() != n || !std::equal(written.begin(), written.begin() + 4, msg) ||
          !kerrow25::DecodeHostMessage(written.data(), written.size(), back, why) ||
          kerrow25::EncodeHostMessage(back) != written) {
        std::abort();
      }
    } else if (why.empty()) {
      std::abort();
    }
    module.HandleMessage(msg, static_cast<uint32_t>(n), nullptr, 0, 0);
  }
  for (int seat = 1; seat <= 8; ++seat) {
    if (auto u = users.Get(seat)) {
      if (u->GetUserName()[GameUserData::kNameBytes - 1] != 0) std::abort();
    }
  }
  module.GetMoneyName();
  return 0;
}
