/*
 * Hands a frame straight to the installed sink, without queueing it, so the caller gets either the
 * sink's own result or -1 for a refusal.
 */
#include "hosts/tolvic/library/game_link.h"

#include "platform/diag/diag.h"

int CGameLink::SendCmd(unsigned char command, const void* frame, int length) {
  if (!m_Sink) {
    DRAVO_WARN("host", "link command %u dropped: no link is connected", command);
    return -1;
  }
  if (length < 0 || (length > 0 && !frame)) {
    DRAVO_WARN("host", "link command %u dropped: malformed frame", command);
    return -1;
  }
  return m_Sink->OnLinkFrame(command, static_cast<const uint8_t*>(frame), length);
}
