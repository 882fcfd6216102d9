/*
 * Runs several stacks on one thread by swapping ucontext records, with thread-local pointers to
 * the running fiber, the thread's own fiber and the one just left. A thread has to call
 * ConvertThreadToFiber before it can switch, because the swap needs a record to save the current
 * state in. A new fiber starts in Trampoline and a suspended one resumes inside SwitchTo; both
 * call FinishSwitch first, so the sanitizer bookkeeping is completed on the new stack.
 */
#include "platform/win/fiber.h"

#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstdint>

#include "platform/diag/diag.h"
#include "platform/win/last_error.h"

#if defined(__SANITIZE_ADDRESS__)
#define DRAVO_FIBER_ASAN 1
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif
#if defined(__SANITIZE_THREAD__)
#define DRAVO_FIBER_TSAN 1
#include <sanitizer/tsan_interface.h>
#endif

namespace {

struct Fiber {
  ucontext_t context{};
  LPFIBER_START_ROUTINE start = nullptr;
  LPVOID parameter = nullptr;
  bool isThreadFiber = false;
  bool finished = false;
  // Stays null for a thread's own fiber, which runs on the thread's existing stack; DeleteFiber
  // then has nothing to unmap.
  void* mapping = nullptr;  // guard page + stack
  size_t mappingSize = 0;
  const void* stackBottom = nullptr;  // lowest usable address, for the sanitizers
  size_t stackSize = 0;
  void* tsanFiber = nullptr;
};

// Null means that this thread has not been converted to a fiber.
thread_local Fiber* t_current = nullptr;
thread_local Fiber* t_threadFiber = nullptr;
thread_local Fiber* t_switchedFrom = nullptr;

constexpr size_t kDefaultStack = 1 << 20;

#if DRAVO_FIBER_ASAN
thread_local void* t_fakeStack = nullptr;
#endif

// Bookkeeping right after arriving on a fiber's stack.
void FinishSwitch() {
#if DRAVO_FIBER_ASAN
  const void* oldBottom = nullptr;
  size_t oldSize = 0;
  __sanitizer_finish_switch_fiber(t_fakeStack, &oldBottom, &oldSize);
  // ConvertThreadToFiber does not know the bounds of the thread's stack. AddressSanitizer reports
  // them on arrival from it, and they are kept for the switch back.
  if (t_switchedFrom != nullptr && t_switchedFrom->isThreadFiber) {
    t_switchedFrom->stackBottom = oldBottom;
    t_switchedFrom->stackSize = oldSize;
  }
#endif
}

// The pointers change before the swap because execution then continues on the other stack. For the
// fiber being left, this call returns when something switches back to it.
void SwitchTo(Fiber* to, bool leavingForGood) {
  Fiber* from = t_current;
  t_switchedFrom = from;
  t_current = to;
#if DRAVO_FIBER_ASAN
  // A null save slot tells AddressSanitizer that the stack being left will not be resumed, so its
  // fake stack can be released.
  __sanitizer_start_switch_fiber(leavingForGood ? nullptr : &t_fakeStack, to->stackBottom,
                                 to->stackSize);
#else
  (void)leavingForGood;
#endif
#if DRAVO_FIBER_TSAN
  __tsan_switch_to_fiber(to->tsanFiber, 0);
#endif
  swapcontext(&from->context, &to->context);
  FinishSwitch();
}

void Trampoline(unsigned high, unsigned low) {
  FinishSwitch();
  // makecontext passes int arguments, so the pointer arrives in halves: 0x7F12 and 0x34567890
  // rejoin as 0x7F1234567890.
  auto* self = reinterpret_cast<Fiber*>((static_cast<uintptr_t>(high) << 32) | low);
  self->start(self->parameter);
  DRAVO_WARN("win", "a fiber routine returned; back to the thread's fiber");
  // Set before leaving, since nothing after the switch below runs again; SwitchToFiber refuses the
  // fiber from now on.
  self->finished = true;
  if (t_threadFiber != nullptr) SwitchTo(t_threadFiber, true);
}

}  // namespace

LPVOID ConvertThreadToFiber(LPVOID parameter) {
  if (t_current != nullptr) {
    SetLastError(ERROR_ALREADY_FIBER);
    return nullptr;
  }
  auto* fiber = new Fiber;
  fiber->isThreadFiber = true;
  fiber->parameter = parameter;
#if DRAVO_FIBER_TSAN
  fiber->tsanFiber = __tsan_get_current_fiber();
#endif
  t_current = fiber;
  t_threadFiber = fiber;
  return fiber;
}

// Works only while the thread's own fiber is running. Fibers from CreateFiber are not freed here
// and each still needs DeleteFiber.
BOOL ConvertFiberToThread() {
  if (t_current == nullptr || t_current != t_threadFiber) {
    SetLastError(ERROR_ALREADY_THREAD);
    return FALSE;
  }
  delete t_threadFiber;
  t_current = nullptr;
  t_threadFiber = nullptr;
  return TRUE;
}

LPVOID CreateFiber(SIZE_T stackSize, LPFIBER_START_ROUTINE start, LPVOID parameter) {
  if (start == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  size_t size = stackSize == 0 ? kDefaultStack : stackSize;
  if (size < 64 * 1024) size = 64 * 1024;
  // Rounds up to whole pages: with 4096-byte pages, a request for 100000 bytes becomes 102400. The
  // guard page is added on top of that.
  size = (size + page - 1) / page * page;
  void* mapping = mmap(nullptr, size + page, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
  if (mapping == MAP_FAILED) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  mprotect(mapping, page, PROT_NONE);  // guard page: an overflow faults instead of corrupting
  auto* fiber = new Fiber;
  fiber->start = start;
  fiber->parameter = parameter;
  fiber->mapping = mapping;
  fiber->mappingSize = size + page;
  fiber->stackBottom = static_cast<char*>(mapping) + page;
  fiber->stackSize = size;
  // makecontext needs a record already filled by getcontext, with the stack and successor set
  // beforehand.
  getcontext(&fiber->context);
  fiber->context.uc_stack.ss_sp = const_cast<void*>(fiber->stackBottom);
  fiber->context.uc_stack.ss_size = size;
  // With no successor, returning from Trampoline would end the thread, which is why it switches to
  // the thread's fiber when there is one.
  fiber->context.uc_link = nullptr;
  const auto address = reinterpret_cast<uintptr_t>(fiber);
  makecontext(&fiber->context, reinterpret_cast<void (*)()>(&Trampoline), 2,
              static_cast<unsigned>(address >> 32), static_cast<unsigned>(address & 0xFFFFFFFFu));
#if DRAVO_FIBER_TSAN
  fiber->tsanFiber = __tsan_create_fiber(0);
#endif
  return fiber;
}

void SwitchToFiber(LPVOID target) {
  auto* to = static_cast<Fiber*>(target);
  if (to == nullptr || t_current == nullptr) {
    DRAVO_ERROR("win", "SwitchToFiber %s",
                to == nullptr ? "to no fiber" : "from a thread that is not a fiber");
    return;
  }
  if (to == t_current) return;
  if (to->finished) {
    DRAVO_ERROR("win", "SwitchToFiber to a fiber whose routine returned");
    return;
  }
  SwitchTo(to, false);
}

// Frees the stack without unwinding it, so destructors of locals in a suspended routine do not
// run.
void DeleteFiber(LPVOID target) {
  auto* fiber = static_cast<Fiber*>(target);
  if (fiber == nullptr) return;
  if (fiber == t_current) {
    DRAVO_ERROR("win", "DeleteFiber of the running fiber refused");
    return;
  }
  // Keeps a routine that returns later from switching to freed memory.
  if (fiber == t_threadFiber) t_threadFiber = nullptr;
#if DRAVO_FIBER_TSAN
  // The thread fiber's handle belongs to the thread itself and was not created here, so it is left
  // alone.
  if (!fiber->isThreadFiber && fiber->tsanFiber != nullptr) __tsan_destroy_fiber(fiber->tsanFiber);
#endif
  if (fiber->mapping != nullptr) {
#if DRAVO_FIBER_ASAN
    // Frames abandoned on this stack may have left poisoned shadow memory, which could raise false
    // reports if the addresses are mapped again.
    __asan_unpoison_memory_region(fiber->mapping, fiber->mappingSize);
#endif
    munmap(fiber->mapping, fiber->mappingSize);
  }
  delete fiber;
}

LPVOID GetCurrentFiber() { return t_current; }
LPVOID GetFiberData() { return t_current != nullptr ? t_current->parameter : nullptr; }
