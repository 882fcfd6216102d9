// Error returns and debug output of the Vantor engine as the plug-ins use them: `VRet` reports
// a failure with a code and a text and returns the code; `Debug` writes a diagnostic line.
// Every report also goes to the process-wide report sink, which the simulator and the tests
// read (the host's own error value, `GSC_GameModule::Error`, reports there too).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/win/win_types.h"

constexpr HRESULT E_FAIL_CODE = static_cast<HRESULT>(0x80004005u);

// Formats like printf (the format is always the caller's own text, never outside bytes).
HRESULT VRet(HRESULT code, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Debug(const char* format, ...) __attribute__((format(printf, 1, 2)));

namespace kerrow25 {

enum class ReportChannel { VRet, Debug, HostError };

struct Report {
  ReportChannel channel = ReportChannel::VRet;
  HRESULT code = 0;
  std::string text;       // GBK
  uintptr_t context = 0;  // the host argument of a `GSC_GameModule::Error`
};

using ReportSink = std::function<void(const Report&)>;

// Installs the sink for every later report (none: reports go to the diagnostics channel
// "host"). Returns the old one.
ReportSink SetReportSink(ReportSink sink);
void Emit(const Report& report);

}  // namespace kerrow25
