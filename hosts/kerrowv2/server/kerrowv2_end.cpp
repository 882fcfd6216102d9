/*
 * Opens a session for a connection from its context and this end's settings, and caps frames at
 * the largest hall packet.
 */
#include "hosts/kerrowv2/server/kerrowv2_end.h"

#include "hosts/kerrowv2/server/end_session.h"

namespace kerrowv2::server {

EndSettings DefaultEndSettings() { return EndSettings{}; }

std::uint32_t KerrowV2End::MaxFrame() const { return static_cast<std::uint32_t>(kMaxHallPacket); }

std::unique_ptr<table::EndSession> KerrowV2End::Open(const table::EndContext& context) {
  return std::make_unique<EndSession>(context, m_Settings);
}

}  // namespace kerrowv2::server
