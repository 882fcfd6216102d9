// Fuzzes the texts of the hall's view commands (window messages 11034 and 11035): the parser
// alone, then the message through the client's view with its log line. The first byte picks
// the message; the rest is the text (terminated, as the hall's texts are).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "kv2/client/simple_client_logic.h"
#include "kv2/client/testing/recording_game_services.h"
#include "kv2/client/view_command_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool four = (data[0] & 1) == 0;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  std::array<int, 4> numbers{};
  ParseViewCommandText(text.c_str(), four ? 4 : 3, numbers);
  if (!four && numbers[3] != 0) __builtin_trap();  // a fourth number for a three-number command

  static kv2::testing::RecordingGameServices services;
  static CSimpleClientLogic* logic = [] {
    auto* l = new CSimpleClientLogic();
    l->Init(&services);
    return l;
  }();
  services.calls.clear();
  services.log.clear();
  MSG msg{nullptr, four ? WM_VIEW_COMMAND4 : WM_VIEW_COMMAND3,
          reinterpret_cast<WPARAM>(text.c_str()), static_cast<LPARAM>(size), 0, {}};
  if (!logic->OnViewMessage(&msg)) __builtin_trap();
  if (services.log.size() != 1 || services.log[0].text.size() >= 260) __builtin_trap();
  return 0;
}
