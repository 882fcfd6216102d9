// VantorWnd: a window of the Vantor engine inside a class-layer window (CVWnd): a rectangle
// in the owner's client coordinates, enabled and visible flags, and children drawn after it.
// Children are not owned; one that is destroyed leaves its parent's list by itself.
// The owner's root container also keeps which child the pointer is over and which one was
// pressed, for the mouse routing of CVWnd.
#pragma once

#include <vector>

#include "platform/win/win_types.h"

class VantorWnd {
 public:
  VantorWnd() = default;
  virtual ~VantorWnd();
  VantorWnd(const VantorWnd&) = delete;
  VantorWnd& operator=(const VantorWnd&) = delete;

  void AddToChild(VantorWnd* child);
  void RemoveChild(VantorWnd* child);
  const std::vector<VantorWnd*>& Children() const { return m_Children; }
  VantorWnd* GetParentV() const { return m_pParentV; }

  virtual void Enable();
  virtual void Disable();
  bool IsEnabled() const { return m_bEnabled; }
  void Show(bool visible) { m_bVisible = visible; }
  bool IsVisible() const { return m_bVisible; }
  void MoveWindow(int x, int y, int width, int height);
  RECT GetRect() const { return m_Rect; }
  UINT GetID() const { return m_nID; }

  // Draws itself, then its visible children in the order they were added.
  void DrawAll();
  // The last added visible child (deepest first) under the point, or null.
  VantorWnd* ChildAt(POINT point);

  // Mouse routing (from CVWnd).
  virtual void OnMouseEnter() {}
  virtual void OnMouseLeave() {}
  virtual void OnLButtonDown(POINT) {}
  virtual void OnLButtonUp(POINT, bool inside) { (void)inside; }

  // Root container only: the child under the pointer and the pressed one.
  VantorWnd* m_pHover = nullptr;
  VantorWnd* m_pPressed = nullptr;

 protected:
  virtual void OnDraw() {}

  RECT m_Rect{};
  bool m_bEnabled = true;
  bool m_bVisible = true;
  UINT m_nID = 0;

 private:
  VantorWnd* Root();
  bool Contains(const VantorWnd* w) const;

  VantorWnd* m_pParentV = nullptr;
  std::vector<VantorWnd*> m_Children;
};
