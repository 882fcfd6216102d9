/*
 * Gives each close reason a fixed text for messages, with "?" for a value outside the enumerators.
 */
#include "hosts/table/transport/connection.h"

namespace table {

std::string_view ToString(CloseReason reason) {
  switch (reason) {
    case CloseReason::PeerClosed: return "peer closed";
    case CloseReason::CutMidFrame: return "cut mid-frame";
    case CloseReason::BadFrame: return "bad frame";
    case CloseReason::QueueFull: return "queue full";
    case CloseReason::Closed: return "closed";
    case CloseReason::Error: return "error";
  }
  return "?";
}

}  // namespace table
