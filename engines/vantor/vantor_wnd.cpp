/*
 * Maintains a tree of windows through unowned pointers in both directions, which AddToChild and
 * RemoveChild keep in step. DrawAll paints a parent before its children, and ChildAt searches the
 * other way round, so what was painted last is found first. The destructor unlinks both ways, so
 * parent and children may be destroyed in either order.
 */
#include "engines/vantor/vantor_wnd.h"

#include <algorithm>

VantorWnd::~VantorWnd() {
  if (m_pParentV) m_pParentV->RemoveChild(this);
  for (VantorWnd* child : m_Children) child->m_pParentV = nullptr;
}

void VantorWnd::AddToChild(VantorWnd* child) {
  if (!child || child == this || child->m_pParentV == this) return;
  if (child->m_pParentV) child->m_pParentV->RemoveChild(child);
  child->m_pParentV = this;
  m_Children.push_back(child);
}

VantorWnd* VantorWnd::Root() {
  VantorWnd* w = this;
  while (w->m_pParentV) w = w->m_pParentV;
  return w;
}

bool VantorWnd::Contains(const VantorWnd* w) const {
  for (; w; w = w->m_pParentV) {
    if (w == this) return true;
  }
  return false;
}

void VantorWnd::RemoveChild(VantorWnd* child) {
  auto it = std::find(m_Children.begin(), m_Children.end(), child);
  if (it == m_Children.end()) return;
  VantorWnd* root = Root();
  // Must come before the parent link is cut: Root and Contains climb those links, and a hovered or
  // pressed grandchild has to be forgotten too.
  if (child->Contains(root->m_pHover)) root->m_pHover = nullptr;
  if (child->Contains(root->m_pPressed)) root->m_pPressed = nullptr;
  m_Children.erase(it);
  child->m_pParentV = nullptr;
}

void VantorWnd::Enable() { m_bEnabled = true; }
void VantorWnd::Disable() { m_bEnabled = false; }

void VantorWnd::MoveWindow(int x, int y, int width, int height) {
  m_Rect = {x, y, x + width, y + height};
}

void VantorWnd::DrawAll() {
  OnDraw();
  for (VantorWnd* child : m_Children) {
    if (child->m_bVisible) child->DrawAll();
  }
}

VantorWnd* VantorWnd::ChildAt(POINT point) {
  for (auto it = m_Children.rbegin(); it != m_Children.rend(); ++it) {
    VantorWnd* child = *it;
    if (!child->m_bVisible) continue;
    // Asked before the child's own rectangle is tested, so a grandchild lying outside its parent
    // is still found.
    if (VantorWnd* inner = child->ChildAt(point)) return inner;
    const RECT& r = child->m_Rect;
    if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom) {
      return child;
    }
  }
  return nullptr;
}
