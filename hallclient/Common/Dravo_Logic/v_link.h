// VLink: a pooled doubly linked list. Nodes are allocated in blocks (32 at first, 16 more
// when they run out) and stay allocated until destruction; the entries are the nodes from
// `head` up to, not including, `end`.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "hosts/hall/kerrow25/v_ret.h"

template <class T>
class VLink {
 public:
  struct Node {
    T value{};
    Node* prev = nullptr;
    Node* next = nullptr;
  };
  static constexpr int kFirst = 32;
  static constexpr int kGrowth = 16;

  VLink() {
    if (!AllocChunk(kFirst)) Debug("VLink<%d,%d>::VLink fail!", kFirst, kGrowth);
  }
  VLink(const VLink&) = delete;
  VLink& operator=(const VLink&) = delete;

  // Takes the node at end for a new entry and returns it (none when no node can be had).
  Node* Add() {
    if (!m_pHead && !AllocChunk(kFirst)) return Fail();
    if (m_pEnd == nullptr) return Fail();
    if (m_pEnd->next == nullptr && !AllocChunk(kGrowth)) return Fail();
    Node* node = m_pEnd;
    m_pEnd = node->next;
    ++m_Count;
    return node;
  }
  // The newest entry, or none.
  Node* Last() const { return m_Count ? m_pEnd->prev : nullptr; }
  // Gives the newest entry's node back to the pool; false when empty.
  bool RemoveLast() {
    if (m_Count == 0) return false;
    m_pEnd = m_pEnd->prev;
    --m_Count;
    return true;
  }
  void Reset() {
    m_pEnd = m_pHead;
    m_Count = 0;
  }
  // The walk over the entries: a cursor of none starts at the head; returns the entry and
  // moves the cursor on, none (cursor none) after the last.
  Node* Next(Node*& cursor) const {
    if (m_Count == 0) {
      cursor = nullptr;
      return nullptr;
    }
    Node* node = cursor ? cursor : m_pHead;
    if (node == m_pEnd) {
      cursor = nullptr;
      return nullptr;
    }
    cursor = node->next == m_pEnd ? nullptr : node->next;
    return node;
  }

  uint32_t GetCount() const { return m_Count; }
  uint32_t GetCapacity() const { return m_Capacity; }

 private:
  Node* Fail() {
    VRet(-1, "VLink::Add()");
    return nullptr;
  }

  bool AllocChunk(int n) {
    std::unique_ptr<Node[]> block(new (std::nothrow) Node[n]);
    if (!block) {
      Debug("VLink::alloc(%d) fail!", n);
      return false;
    }
    for (int i = 0; i < n; ++i) {
      block[i].prev = i ? &block[i - 1] : m_pTail;
      block[i].next = i + 1 < n ? &block[i + 1] : nullptr;
    }
    if (m_pTail) {
      m_pTail->next = &block[0];
    } else {
      m_pHead = &block[0];
    }
    if (m_pEnd == nullptr) m_pEnd = &block[0];
    m_pTail = &block[n - 1];
    m_Capacity += static_cast<uint32_t>(n);
    m_Chunks.push_back(std::move(block));
    return true;
  }

  Node* m_pHead = nullptr;
  Node* m_pEnd = nullptr;
  Node* m_pTail = nullptr;
  uint32_t m_Capacity = 0;
  uint32_t m_Count = 0;
  std::vector<std::unique_ptr<Node[]>> m_Chunks;
};
