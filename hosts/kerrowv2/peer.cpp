/*
 * Sends a buffer's content through the link, loaded once so that check and send use the same
 * pointer.
 */
#include "hosts/kerrowv2/peer.h"

bool CPeer::SendPacket(CSerBuffer& buffer) {
  kerrowv2::IHallLink* link = m_Link.load();
  if (link == nullptr || buffer.GetSize() == 0) return false;
  return link->Send(buffer.GetData(), buffer.GetSize());
}
