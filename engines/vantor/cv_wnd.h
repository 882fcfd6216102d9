// CVWnd: the bridge between a class-layer window and the Vantor engine. It owns the root
// container of its Vantor children and routes the mouse to them (the pointer's child gets
// hover, a press captures the mouse until the release), sizes the root and the screen of
// its graph with the client area, and leaves its client pixels to the engine's Present (it
// paints and erases nothing itself). Derived windows call these handlers after their own.
#pragma once

#include "engines/vantor/vantor_wnd.h"
#include "platform/ui/wnd.h"

class VGraph;

class CVWnd : public CWnd {
 public:
  CVWnd() = default;
  ~CVWnd() override;

  VantorWnd& GetChildContainer() { return m_Child; }
  void SetVGraph(VGraph* graph) { m_pVGraph = graph; }
  VGraph* GetVGraph() const { return m_pVGraph; }
  // Draws every visible Vantor child onto the graph's render target.
  void DrawChildren() { m_Child.DrawAll(); }

  void OnSize(UINT type, int cx, int cy);
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnRButtonDown(UINT flags, CPoint point);
  LRESULT OnMouseLeave(WPARAM, LPARAM);
  void OnPaint();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }

  VantorWnd m_Child;  // the root container of the Vantor children

 protected:
  VGraph* m_pVGraph = nullptr;

 private:
  void SetHover(VantorWnd* child);

  DECLARE_MESSAGE_MAP()
};
