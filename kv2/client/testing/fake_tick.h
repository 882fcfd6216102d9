// A hand-stepped model tick for tests: install it, then advance it between calls.
#pragma once

#include <cstdint>

#include "kv2/client/tick_source.h"

namespace kv2::testing {

class FakeTick {
 public:
  explicit FakeTick(uint32_t start = 1000000) {
    Now() = start;
    SetModelTickSource(&Read);
  }
  ~FakeTick() { SetModelTickSource(nullptr); }
  FakeTick(const FakeTick&) = delete;
  FakeTick& operator=(const FakeTick&) = delete;

  void Advance(uint32_t ms) { Now() += ms; }

 private:
  static uint32_t& Now() {
    static uint32_t now = 0;
    return now;
  }
  static uint32_t Read() { return Now(); }
};

}  // namespace kv2::testing
