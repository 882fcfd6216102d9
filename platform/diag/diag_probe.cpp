// A program that writes a known set of lines to the diagnostics channel, for the test that
// shows DRAVO_DEBUG read from the environment of a fresh process.
#include "platform/diag/diag.h"

int main() {
  for (int i = 0; i < 4; ++i) {
    DRAVO_FIXME("probe", 7, "case %d is not built", 7);
    DRAVO_FIXME("probe", i % 2, "value %d is not built", i % 2);
  }
  DRAVO_TRACE("probe", "a step");
  DRAVO_WARN("probe", "a warning");
  DRAVO_ERROR("probe", "a failure");
  DRAVO_WARN("other", "a warning elsewhere");
  DRAVO_TRACE("other", "a step elsewhere");
  return 0;
}
