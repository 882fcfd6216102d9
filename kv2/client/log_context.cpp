/*
 * Formats a log line on the stack and hands it, with its place and level, to the services of the
 * chosen logic object.
 */
#include "kv2/client/log_context.h"

#include <cstdarg>
#include <cstdio>

#include "kv2/client/client_logic.h"
#include "kv2/client/client_state.h"
#include "kv2/client/game_services.h"

namespace {
constexpr size_t kLogBufferSize = 260;
}  // namespace

LogContext::LogContext(const char* function, int line, int level)
    : LogContext(function, line, level, GetCurrentClient()) {}

// The function name is kept as a pointer, so the string must outlive this object.
LogContext::LogContext(const char* function, int line, int level, const CSimpleClientLogic* logic)
    : m_Function(function != nullptr ? function : ""), m_Line(line), m_Level(level), m_Logic(logic) {}

void LogContext::Log(const char* format, ...) const {
  if (m_Logic == nullptr || m_Logic->Services() == nullptr || format == nullptr) return;
  char where[kLogBufferSize];
  std::snprintf(where, sizeof where, "%s:%d", m_Function, m_Line);
  char text[kLogBufferSize];
  va_list args;
  va_start(args, format);
  // Longer text is cut to 259 characters plus the terminating zero.
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  m_Logic->Services()->WriteLog(where, m_Level, text);
}
