// VArray: a growing array of fixed-size, trivially copyable elements with its own lock. It
// holds 64 elements at first and grows by 64 whenever an append finds it full. The lock is
// recursive (a Windows critical section), so an owner may hold it across several calls.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <type_traits>
#include <vector>

#include "hosts/hall/kerrow25/v_ret.h"

template <class T>
class VArray {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  static constexpr uint32_t kGrowth = 64;
  static constexpr uint32_t kOwnsMemory = 1;

  VArray() { Alloc(); }
  ~VArray() {
    if (m_Flags & kOwnsMemory) std::free(m_pData);
    m_pData = nullptr;
    m_Capacity = 0;
    m_Flags = 0;
  }
  VArray(const VArray&) = delete;
  VArray& operator=(const VArray&) = delete;

  // The first 64 elements; on failure the array has capacity 0.
  HRESULT Alloc() {
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    void* p = std::malloc(sizeof(T) * kGrowth);
    if (!p) {
      m_Capacity = 0;
      return VRet(E_FAIL_CODE, "VArray::Alloc(%d) fail!", static_cast<int>(kGrowth));
    }
    m_pData = static_cast<T*>(p);
    m_Capacity = kGrowth;
    m_Flags = kOwnsMemory;
    return 0;
  }

  // Resizes to `n` elements (the count is kept when it fits). 0 on success.
  HRESULT Realloc(uint32_t n) {
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (n == m_Capacity) {
      return VRet(E_FAIL_CODE, "VArray::Realloc(%d) require size == cur size!",
                  static_cast<int>(n));
    }
    void* p = n ? std::realloc(m_pData, sizeof(T) * n) : nullptr;
    if (n && !p) return VRet(E_FAIL_CODE, "VArray::Realloc(%d) fail!", static_cast<int>(n));
    if (!n) std::free(m_pData);
    m_pData = static_cast<T*>(p);
    m_Capacity = n;
    m_Flags |= kOwnsMemory;
    if (m_Count > n) m_Count = n;
    return 0;
  }

  void Clear() {
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    m_Count = 0;
  }

  // Appends one element, growing by 64 when full; false (reported) when no slot can be had.
  bool Append(const T& value) {
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (m_Count == m_Capacity && Realloc(m_Capacity + kGrowth) != 0) return false;
    std::memcpy(static_cast<void*>(m_pData + m_Count), &value, sizeof(T));
    ++m_Count;
    return true;
  }

  // Removes the newest element into `out`; false when empty.
  bool PopBack(T& out) {
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (m_Count == 0) return false;
    --m_Count;
    std::memcpy(&out, m_pData + m_Count, sizeof(T));
    return true;
  }

  // Element `i` (copied under the lock); false when `i` is not below the count.
  bool Get(uint32_t i, T& out) const {
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (i >= m_Count) return false;
    std::memcpy(&out, m_pData + i, sizeof(T));
    return true;
  }

  // A copy of the elements, taken under the lock.
  std::vector<T> Snapshot() const {
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    return std::vector<T>(m_pData, m_pData + m_Count);
  }

  // Replaces the contents with `values` under the lock; false when memory runs out.
  bool Assign(const std::vector<T>& values) {
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    m_Count = 0;
    for (const T& v : values) {
      if (!Append(v)) return false;
    }
    return true;
  }

  uint32_t GetCount() const {
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    return m_Count;
  }
  uint32_t GetCapacity() const {
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    return m_Capacity;
  }

  // The array's critical section, for owners that change related state together with it.
  std::recursive_mutex& Mutex() const { return m_Lock; }

 private:
  T* m_pData = nullptr;
  uint32_t m_Capacity = 0;
  uint32_t m_Flags = 0;
  uint32_t m_Count = 0;
  mutable std::recursive_mutex m_Lock;
};
