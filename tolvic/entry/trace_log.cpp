/*
 * Attach takes over the caller's reference without an AddRef; the next Attach releases it before
 * connecting its own.
 */
#include "tolvic/entry/trace_log.h"

namespace tolvic {

HRESULT CTraceLog::Attach(ITraceSink* sink) {
  if (!sink) return E_INVALIDARG;
  if (m_Sink) m_Sink->Release();
  m_Sink = sink;
  m_ConnectResult = sink->Connect();
  return 1;
}

CTraceLog& TheTraceLog() {
  static CTraceLog log;
  return log;
}

}  // namespace tolvic
