// Views: CView (a child window that draws in OnDraw and deletes itself when its window
// goes), CScrollView (sizes kept for callers; windows here do not scroll) and CFormView (a
// view on a dialog template whose controls are made with it; OnInitialUpdate loads the data
// exchange, which is where member controls are bound to the template's controls).
#pragma once

#include "platform/ui/ddx.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/wnd.h"

class CFrameWnd;

struct CCreateContext {
  const CRuntimeClass* m_pNewViewClass = nullptr;
  void* m_pCurrentDoc = nullptr;
  CWnd* m_pLastView = nullptr;
  CFrameWnd* m_pCurrentFrame = nullptr;
};

constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;
constexpr UINT AFX_IDW_PANE_LAST = 0xE9FF;

class CView : public CWnd {
  DECLARE_DYNAMIC(CView)

 public:
  BOOL Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
              UINT id, void* context = nullptr) override;
  virtual void OnInitialUpdate();
  virtual void OnDraw(CDC* dc);
  CFrameWnd* GetParentFrame() const;

 protected:
  void PostNcDestroy() override;
  void OnPaint();
  LRESULT HandleInitialUpdate(WPARAM, LPARAM);

  DECLARE_MESSAGE_MAP()
};

constexpr int MM_TEXT_MODE = 1;

class CScrollView : public CView {
  DECLARE_DYNAMIC(CScrollView)

 public:
  void SetScrollSizes(int mapMode, SIZE total, const SIZE& page = SIZE{0, 0},
                      const SIZE& line = SIZE{0, 0});
  // The view shows its logical size scaled to the window (kept; drawing is not scaled).
  void SetScaleToFitSize(SIZE logical);
  CSize GetTotalSize() const { return m_TotalSize; }
  bool IsScaledToFit() const { return m_ScaleToFit; }

 protected:
  CSize m_TotalSize;
  bool m_ScaleToFit = false;

  DECLARE_MESSAGE_MAP()
};

class CFormView : public CScrollView {
  DECLARE_DYNAMIC(CFormView)

 public:
  explicit CFormView(UINT templateId) : m_nIDHelp(templateId) {}
  BOOL Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
              UINT id, void* context = nullptr) override;
  void OnInitialUpdate() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  UINT GetTemplateId() const { return m_nIDHelp; }

 protected:
  UINT m_nIDHelp;

  DECLARE_MESSAGE_MAP()
};
