// CTraceLog: the module-wide holder of the host's trace sink and of what the sink's first
// operation answered when it was attached. Nothing in the client writes to the sink.
#pragma once

#include "hosts/tolvic/seam/host_objects.h"

namespace tolvic {

class CTraceLog {
 public:
  // A null sink is refused (E_INVALIDARG) and the held one kept. Otherwise the held sink is
  // released once, the new one kept and connected; answers 1.
  HRESULT Attach(ITraceSink* sink);
  ITraceSink* Sink() const { return m_Sink; }
  int ConnectResult() const { return m_ConnectResult; }

 private:
  ITraceSink* m_Sink = nullptr;
  int m_ConnectResult = 0;
};

// The module's one trace log.
CTraceLog& TheTraceLog();

}  // namespace tolvic
