// Orvane2's application record: what the Pellum3 framework knows of the running program,
// above all the local user. One per process.
#pragma once

#include "hosts/hall/kerrow25/sendra2_types.h"

namespace Orvane2 {

// The local user as Pellum3 keeps it (the Kerrow25 record the server client is made with).
struct BaseUserData : Sendra2::BaseUserData {};

struct AppCore {
  BaseUserData m_User;
  HINSTANCE m_hInstance = nullptr;
};

AppCore& GetAppCore();

}  // namespace Orvane2
