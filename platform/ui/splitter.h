// CSplitterWnd: a static grid of panes (rows x columns, up to 16 each). Each pane is a view
// made by its runtime class; rows and columns take their ideal sizes in order, the last one
// takes what is left, and panes are kSplitterGap pixels apart.
#pragma once

#include <vector>

#include "platform/ui/view.h"
#include "platform/ui/wnd.h"

class CSplitterWnd : public CWnd {
  DECLARE_DYNAMIC(CSplitterWnd)

 public:
  static constexpr int kSplitterGap = 4;

  BOOL CreateStatic(CWnd* parent, int rows, int cols, DWORD style = WS_CHILD | WS_VISIBLE,
                    UINT id = AFX_IDW_PANE_FIRST);
  virtual BOOL CreateView(int row, int col, const CRuntimeClass* viewClass, SIZE initSize,
                          CCreateContext* context);
  CWnd* GetPane(int row, int col) const;
  int IdFromRowCol(int row, int col) const {
    return static_cast<int>(AFX_IDW_PANE_FIRST) + row * 16 + col;
  }
  int GetRowCount() const { return static_cast<int>(m_Rows.size()); }
  int GetColumnCount() const { return static_cast<int>(m_Cols.size()); }
  void SetColumnInfo(int col, int ideal, int min);
  void GetColumnInfo(int col, int& current, int& min) const;
  void SetRowInfo(int row, int ideal, int min);
  void GetRowInfo(int row, int& current, int& min) const;
  virtual void RecalcLayout();

 protected:
  struct Track {
    int ideal = 0;
    int min = 0;
    int current = 0;
  };
  void OnSize(UINT type, int cx, int cy);
  static void Distribute(std::vector<Track>& tracks, int total);

  std::vector<Track> m_Rows;
  std::vector<Track> m_Cols;

  DECLARE_MESSAGE_MAP()
};
