// The one process-wide command map: a triggered control id that the top window does not take
// itself goes to the handler registered for it, with the window it arose on. Handlers are
// registered explicitly (objects of a static library that nothing names would be dropped).
#pragma once

#include <map>

class CSkinWindow;

class CCommandHandler {
 public:
  // A handler that closes `window` reads its controls first and touches it no more after.
  virtual void Invoke(CSkinWindow* window) = 0;
  virtual ~CCommandHandler() = default;
};

std::map<int, CCommandHandler*>& GetCommandMap();
// The map does not own its handlers. Null removes the entry.
void SetCommandHandler(int id, CCommandHandler* handler);
// Calls the handler of `id`; an id without one (0 when nothing fired) is ignored.
void DispatchCommand(int id, CSkinWindow* window);
