/*
 * Keeps the client's windows in one vector, the last element being the top. Pushing and closing
 * both end in a renumbering, so the index stored in a window can tell whether it is stacked.
 * Closing by index is the single way out, and closing everything repeats it from the top.
 */
#include "kv2/client/dialog_stack.h"

#include <algorithm>
#include <cstring>
#include <new>

std::vector<CSkinWindow*>& GetDialogStack() {
  using Stack = std::vector<CSkinWindow*>;
  alignas(Stack) static unsigned char storage[sizeof(Stack)];
  static Stack* stack = new (storage) Stack();
  return *stack;
}

void RenumberDialogs() {
  auto& stack = GetDialogStack();
  for (size_t i = 0; i < stack.size(); ++i) stack[i]->m_StackIndex = static_cast<int>(i);
}

bool PushDialog(CSkinWindow* window) {
  if (window == nullptr || window->GetStackIndex() >= 0) return false;
  GetDialogStack().push_back(window);
  RenumberDialogs();
  return true;
}

void CloseDialog(int index) {
  auto& stack = GetDialogStack();
  if (index >= 0 && index < static_cast<int>(stack.size())) {
    CSkinWindow* window = stack[static_cast<size_t>(index)];
    // Taken off the stack before Release and delete, so a lookup made during either no longer
    // finds it.
    stack.erase(stack.begin() + index);
    // Erasing keeps the vector's capacity; swapping with an empty one gives it back.
    if (stack.empty()) std::vector<CSkinWindow*>().swap(stack);
    window->Release();
    delete window;
  }
  RenumberDialogs();
}

int GetTopDialogIndex() { return static_cast<int>(GetDialogStack().size()) - 1; }

CSkinWindow* GetTopDialog() {
  auto& stack = GetDialogStack();
  return stack.empty() ? nullptr : stack.back();
}

CSkinWindow* FindDialogByName(const char* name) {
  if (name == nullptr) return nullptr;
  for (CSkinWindow* window : GetDialogStack()) {
    if (window->GetName() == name) return window;
  }
  return nullptr;
}

void CloseAllDialogs() {
  while (!GetDialogStack().empty()) CloseDialog(GetTopDialogIndex());
}

bool IsDialogStacked(const CSkinWindow* window, uint64_t serial) {
  const auto& stack = GetDialogStack();
  // The serial is read only once the address is found on the stack, so a pointer to a deleted
  // window is never followed. The serial then tells apart a new window that got the same address.
  return window != nullptr &&
         std::find(stack.begin(), stack.end(), window) != stack.end() && window->Serial() == serial;
}
