// The test plug-in's window into its recording game client, found with dlsym by host-side
// tests that do not include the client's headers: the journal as lines, and a few switches.
#include <cstdlib>
#include <cstring>
#include <string>

#include "kv2/adapter/testing/fake_client_logic.h"

extern "C" __attribute__((visibility("default"))) const char* KV2FakeClientJournal() {
  static std::string text;
  text.clear();
  for (const std::string& line : kv2::testing::FakeJournal()) text += line + "\n";
  return text.c_str();
}

// "clear", "fail-create", "box-on-message N", "take-system-text 0|1", "flags N".
extern "C" __attribute__((visibility("default"))) void KV2FakeClientControl(const char* command) {
  const std::string text = command != nullptr ? command : "";
  auto& control = kv2::testing::FakeControl();
  auto number = [&text]() { return std::atoi(text.c_str() + text.find(' ') + 1); };
  if (text == "clear") {
    kv2::testing::ClearFakeJournal();
    control = kv2::testing::FakeClientControl{};
  } else if (text == "fail-create") {
    control.failCreate = true;
  } else if (text.rfind("box-on-message ", 0) == 0) {
    control.boxOnMessage = static_cast<uint32_t>(number());
  } else if (text.rfind("take-system-text ", 0) == 0) {
    control.takeSystemText = number() != 0;
  } else if (text.rfind("flags ", 0) == 0) {
    control.gameFlags = static_cast<uint32_t>(number());
  }
}
