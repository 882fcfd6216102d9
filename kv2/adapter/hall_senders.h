// The adapter's senders: each builds a fresh host buffer, writes one packet into it and hands
// it to the peer. A packet that cannot be built or sent is logged on the host logger (never
// reported to the server) and answered false.
#pragma once

#include <cstdint>
#include <string>

class CPeer;

bool SendGameLogic(CPeer* peer, uint32_t table, uint32_t subType, const void* data, int length);
bool SendEnableWatch(CPeer* peer, bool enabled);
// 135 (chat) and 602 (client log): two packet strings.
bool SendTextPacket(CPeer* peer, uint32_t type, const std::string& first,
                    const std::string& second);
bool SendGameText(CPeer* peer, char value, const std::string& text, const std::string& extra);
bool SendGameEnterReq(CPeer* peer, uint32_t table);
