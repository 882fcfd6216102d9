/*
 * Divides a window into a fixed grid of panes and keeps them fitted to its client area.
 * CreateStatic sets up the tracks and the window, then CreateView fills one cell at a time from a
 * class record. Panes are found by child id, worked out from row and column, rather than stored.
 * Each resize runs RecalcLayout, which turns ideal sizes into current ones and moves the panes.
 */
#include "platform/ui/splitter.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CSplitterWnd::CreateStatic(CWnd* parent, int rows, int cols, DWORD style, UINT id) {
  if (!parent || rows < 1 || cols < 1 || rows > 16 || cols > 16 || m_hWnd) return FALSE;
  // The tracks are ready before the window exists, since size messages can arrive during its
  // creation and lead to RecalcLayout.
  m_Rows.assign(static_cast<size_t>(rows), Track{});
  m_Cols.assign(static_cast<size_t>(cols), Track{});
  CRect client;
  parent->GetClientRect(&client);
  return CreateEx(0, nullptr, "", style | WS_CHILD, client, parent, id);
}

BOOL CSplitterWnd::CreateView(int row, int col, const CRuntimeClass* viewClass, SIZE initSize,
                              CCreateContext* context) {
  if (row < 0 || col < 0 || row >= GetRowCount() || col >= GetColumnCount() || !viewClass)
    return FALSE;
  if (GetPane(row, col)) return FALSE;
  CObject* obj = viewClass->CreateObject();
  // A record can create an object that is not a window; that one is deleted and the call fails.
  auto* view = dynamic_cast<CWnd*>(obj);
  if (!view) {
    delete obj;
    return FALSE;
  }
  // Sizes belong to the whole column and row, so the last view created in either one sets its
  // ideal.
  m_Cols[static_cast<size_t>(col)].ideal = initSize.cx;
  m_Rows[static_cast<size_t>(row)].ideal = initSize.cy;
  CRect r(0, 0, initSize.cx, initSize.cy);
  if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, r, this,
                    static_cast<UINT>(IdFromRowCol(row, col)), context)) {
    return FALSE;  // a view that failed to be made has deleted itself
  }
  return TRUE;
}

CWnd* CSplitterWnd::GetPane(int row, int col) const {
  HWND h = ::GetDlgItem(m_hWnd, IdFromRowCol(row, col));
  return h ? FromHandle(h) : nullptr;
}

// Stores the wish without moving anything; the new size shows after the next RecalcLayout.
void CSplitterWnd::SetColumnInfo(int col, int ideal, int min) {
  if (col < 0 || col >= GetColumnCount()) return;
  m_Cols[static_cast<size_t>(col)].ideal = std::max(ideal, 0);
  m_Cols[static_cast<size_t>(col)].min = std::max(min, 0);
}

void CSplitterWnd::GetColumnInfo(int col, int& current, int& min) const {
  // Both outputs are zero for a column out of range.
  current = min = 0;
  if (col < 0 || col >= GetColumnCount()) return;
  current = m_Cols[static_cast<size_t>(col)].current;
  min = m_Cols[static_cast<size_t>(col)].min;
}

void CSplitterWnd::SetRowInfo(int row, int ideal, int min) {
  if (row < 0 || row >= GetRowCount()) return;
  m_Rows[static_cast<size_t>(row)].ideal = std::max(ideal, 0);
  m_Rows[static_cast<size_t>(row)].min = std::max(min, 0);
}

void CSplitterWnd::GetRowInfo(int row, int& current, int& min) const {
  current = min = 0;
  if (row < 0 || row >= GetRowCount()) return;
  current = m_Rows[static_cast<size_t>(row)].current;
  min = m_Rows[static_cast<size_t>(row)].min;
}

// Tracks take their ideal size in order while space lasts, and the last takes what remains. With
// 300 pixels after gaps, ideals of 100 and 250 and a third track get 100, 200 and 0. Sizes never
// go negative.
void CSplitterWnd::Distribute(std::vector<Track>& tracks, int total) {
  int left = total - kSplitterGap * static_cast<int>(tracks.size() - 1);
  for (size_t i = 0; i < tracks.size(); ++i) {
    int size = i + 1 == tracks.size() ? left : std::min(tracks[i].ideal, left);
    tracks[i].current = std::max(size, 0);
    left = std::max(left - tracks[i].current, 0);
  }
}

void CSplitterWnd::RecalcLayout() {
  if (!m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  Distribute(m_Cols, client.Width());
  Distribute(m_Rows, client.Height());
  int y = 0;
  for (int r = 0; r < GetRowCount(); ++r) {
    int x = 0;
    const Track& row = m_Rows[static_cast<size_t>(r)];
    for (int c = 0; c < GetColumnCount(); ++c) {
      const Track& col = m_Cols[static_cast<size_t>(c)];
      if (HWND pane = ::GetDlgItem(m_hWnd, IdFromRowCol(r, c))) {
        ::MoveWindow(pane, x, y, col.current, row.current, TRUE);
      }
      // The position moves on even when the cell has no pane, so an empty cell keeps its place.
      x += col.current + kSplitterGap;
    }
    y += row.current + kSplitterGap;
  }
}

void CSplitterWnd::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  RecalcLayout();
}
