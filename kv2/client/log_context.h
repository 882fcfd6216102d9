// A log line of the game client, sent to the hall through IGameServices::WriteLog with its
// place ("function:line") and level. Level 0 logs nothing on the hall side; level 3 is also
// reported to the server.
#pragma once

class CSimpleClientLogic;

class LogContext {
 public:
  // Without a logic object: the current game client.
  LogContext(const char* function, int line, int level);
  LogContext(const char* function, int line, int level, const CSimpleClientLogic* logic);

  // The location and the text are each formatted into 260 bytes. Does nothing without a
  // logic object or services.
  void Log(const char* format, ...) const __attribute__((format(printf, 2, 3)));

 private:
  const char* m_Function;
  int m_Line;
  int m_Level;
  const CSimpleClientLogic* m_Logic;
};
