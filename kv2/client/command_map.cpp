/*
 * Maps control ids to handlers in one static map, built on first use; dispatch looks ids up
 * without inserting, so unknown ones leave no trace.
 */
#include "kv2/client/command_map.h"

std::map<int, CCommandHandler*>& GetCommandMap() {
  static std::map<int, CCommandHandler*> map;
  return map;
}

void SetCommandHandler(int id, CCommandHandler* handler) {
  if (handler == nullptr) {
    GetCommandMap().erase(id);
  } else {
    GetCommandMap()[id] = handler;
  }
}

void DispatchCommand(int id, CSkinWindow* window) {
  auto& map = GetCommandMap();
  auto it = map.find(id);
  if (it != map.end() && it->second != nullptr) it->second->Invoke(window);
}
