/*
 * Holds the process's one application record, made on first use.
 */
#include "hosts/pellum3/host/app_core.h"

namespace Orvane2 {

AppCore& GetAppCore() {
  static AppCore core;
  return core;
}

}  // namespace Orvane2
