/*
 * Both walks copy the dialog's direct children and their styles into a vector, find the starting
 * control in it and let Step search circularly for an acceptable one. The group walk first cuts
 * the vector down to one group, while the tab walk searches all the children and also asks for
 * WS_TABSTOP.
 */
#include "platform/win/dialog_walk.h"

#include <algorithm>
#include <vector>

#include "platform/win/window.h"

namespace {

struct Control {
  HWND hwnd;
  DWORD style;
};

std::vector<Control> ControlsOf(HWND dialog) {
  std::vector<Control> controls;
  for (HWND c = GetWindow(dialog, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT))
    controls.push_back({c, static_cast<DWORD>(GetWindowLongPtrA(c, GWL_STYLE))});
  return controls;
}

bool Usable(const Control& c) { return (c.style & WS_VISIBLE) && !(c.style & WS_DISABLED); }

// Steps from `start` (an index into `order`) one at a time in the given direction, wrapping,
// until `accept` holds; the start itself when nothing else does.
template <typename Accept>
HWND Step(const std::vector<Control>& order, size_t start, bool previous, Accept accept) {
  const size_t n = order.size();
  for (size_t k = 1; k < n; ++k) {
    // Adding n before subtracting keeps the unsigned index from wrapping below zero: with n = 4,
    // start = 0 and k = 1, going back gives 3.
    const size_t i = previous ? (start + n - k) % n : (start + k) % n;
    if (accept(order[i])) return order[i].hwnd;
  }
  return order[start].hwnd;
}

}  // namespace

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  const auto all = ControlsOf(dialog);
  if (all.empty()) return nullptr;
  auto it =
      std::find_if(all.begin(), all.end(), [&](const Control& c) { return c.hwnd == control; });
  // A control that is not among the children is treated as the first child.
  const size_t at = it == all.end() ? 0 : static_cast<size_t>(it - all.begin());
  size_t first = at;
  while (first > 0 && !(all[first].style & WS_GROUP)) --first;
  // Starts one past the control, so its own WS_GROUP does not end its group.
  size_t last = at + 1;
  while (last < all.size() && !(all[last].style & WS_GROUP)) ++last;
  const std::vector<Control> group(all.begin() + static_cast<long>(first),
                                   all.begin() + static_cast<long>(last));
  return Step(group, at - first, previous != FALSE, Usable);
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  const auto all = ControlsOf(dialog);
  if (all.empty()) return nullptr;
  auto it =
      std::find_if(all.begin(), all.end(), [&](const Control& c) { return c.hwnd == control; });
  // For an unknown control the start is chosen so that the first step lands on the first child
  // going forward, or on the last going back.
  const size_t at =
      it == all.end() ? (previous ? 0 : all.size() - 1) : static_cast<size_t>(it - all.begin());
  auto tabStop = [](const Control& c) { return Usable(c) && (c.style & WS_TABSTOP); };
  HWND next = Step(all, at, previous != FALSE, tabStop);
  // Step also answers the start when it finds nothing, so the start must itself qualify before it
  // counts as a result.
  if (next == all[at].hwnd && !tabStop(all[at])) return nullptr;
  return next;
}
