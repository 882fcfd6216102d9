// Calling a seam object by slot, as a host built elsewhere does: the object starts with a
// pointer to its table of operations, and slot n is called with the object as its first
// argument (the C++ ABI of this platform). SlotOf reads the slot a virtual member function
// occupies from its member-pointer representation, so tests pin each interface's table
// order against the declared numbers.
#pragma once

#include <cstddef>
#include <cstring>

namespace tolvic {

template <class R, class... Args>
R CallSlot(const void* object, int slot, Args... args) {
  using Fn = R (*)(const void*, Args...);
  const void* const* table;
  std::memcpy(&table, object, sizeof table);
  Fn fn;
  std::memcpy(&fn, &table[slot], sizeof fn);
  return fn(object, args...);
}

// The table slot of a virtual member function; -1 for a non-virtual one.
template <class MemberFn>
int SlotOf(MemberFn member) {
  struct Representation {
    ptrdiff_t ptr;
    ptrdiff_t adjustment;
  } r;
  static_assert(sizeof(MemberFn) == sizeof(Representation));
  std::memcpy(&r, &member, sizeof r);
  if ((r.ptr & 1) == 0) return -1;
  return static_cast<int>((r.ptr - 1) / static_cast<ptrdiff_t>(sizeof(void*)));
}

}  // namespace tolvic
