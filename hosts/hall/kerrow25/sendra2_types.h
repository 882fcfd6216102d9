// The Kerrow25 records that the plug-ins receive and pass on without looking inside, and the
// arguments that come with every delivered message.
#pragma once

#include <cstdint>

#include "platform/win/win_types.h"

namespace VNet2 {
class TCPClient_Socks5;  // the host's socket; handed through, never used by the plug-ins
}  // namespace VNet2

namespace Sendra2 {

// The local user as the host knows it.
struct BaseUserData {
  uint32_t userId = 0;
  char name[32] = {};  // GBK, NUL-terminated
};

// The host's table of the users at the table (gsc_user_data_manage.h).
class GSC_UserDataManage;

// The room record: 64 bytes whose layout is in room_record.h (match stage at byte 61, flag
// word at 62). The host's network thread writes it through the game module's base.
struct GameServerInfo {
  uint8_t record[64] = {};
};

// Result of a handler that does not know the message.
constexpr HRESULT kNotRequestMessage = static_cast<HRESULT>(0x80000002u);

}  // namespace Sendra2
