// CPlaybackPanel: the modeless window "打谱" (template 415) in which a player goes through a
// game move by move: the one just played, the one in progress, or a loaded record. It holds a
// board of its own in free play and replay mode, the move list, the navigation buttons, an
// automatic playback every 2 seconds and the export of the list as text. A move clicked on
// its board cuts the list at the position shown and goes on from there. It sends nothing to
// the server; its owner (the view) hears of its closing (WM_USER + 5) and of a refresh
// (WM_USER + 10, answered by RebuildMoveList).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "tolvic/board/board_owner.h"
#include "tolvic/board/board_wnd.h"
#include "tolvic/controls/image_button.h"

namespace tolvic {

class CPlaybackPanel : public CDialog, public IBoardOwner {
 public:
  static constexpr UINT kTemplateId = 415;
  static constexpr UINT kClosedNotice = WM_USER + 5;
  static constexpr UINT kRefreshNotice = WM_USER + 10;
  static constexpr UINT_PTR kAutoplayTimer = 1;
  static constexpr UINT kAutoplayMs = 2000;
  enum Control : int {
    kBoard = 1057,
    kList = 1064,
    kFirst = 1092,
    kBack = 1022,
    kPlay = 1096,
    kForward = 1021,
    kLast = 1093,
    kRefresh = 1113,
    kExit = 1000,
    kExport = 1138,
  };

  CPlaybackPanel();
  ~CPlaybackPanel() override;

  // Before the window is made.
  void SetNewBoard(int newBoard) { m_NewBoard = newBoard; }
  // Makes and shows the window, owned by `owner`, which receives the notices.
  BOOL Open(CWnd* owner);
  bool IsOpen() const { return m_hWnd != nullptr; }
  // Loads a game: the board from the start position with `ownSide` at the bottom, the list
  // line by line (the list is not cleared first), the last move shown. `position` is not
  // used.
  void RebuildMoveList(const BoardSquares& position, const std::vector<HistoryMove>& history,
                       int ownSide);

  CBoardWnd& Board() { return m_Board; }
  bool Autoplaying() const { return m_Autoplay; }
  // The list's lines (GBK), in order.
  std::vector<std::string> Lines() const;

  // --- IBoardOwner -------------------------------------------------------------------------
  void SendLinkCmd(int, const void*, int) override {}
  void SendSiteCmd(int, const void*, int) override {}
  void ShowCounters(int, int, int) override {}
  void OnTurnChanged(int, int, int) override {}
  void OnMoveMade() override {}
  int IsSoundEnabled() override;
  void OnBoardNotify(int kind, const void* data) override;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override {}      // Enter: nothing
  void OnCancel() override {}  // Esc: nothing
  void PostNcDestroy() override;
  void OnPaint();
  BOOL OnEraseBkgnd(CDC* dc);
  void OnTimer(UINT_PTR id);
  void OnClose();
  void OnFirst();
  void OnBack();
  void OnPlay();
  void OnForward();
  void OnLast();
  void OnRefresh();
  void OnExit();
  void OnExport();
  void OnSelectLine();
  DECLARE_MESSAGE_MAP()

 private:
  void StopAutoplay();
  void EnableNavigation(bool enable);
  void PlaceControls();

  CWnd* m_Owner = nullptr;
  CBoardWnd m_Board;
  CListBox m_List;
  std::array<CImageButton, 8> m_Buttons;
  std::vector<HistoryMove> m_History;
  HBITMAP m_RedStrip = nullptr, m_BlackStrip = nullptr;
  HBITMAP m_Tile = nullptr, m_ButtonBack = nullptr;
  int m_BoardWidth = 390, m_BoardHeight = 432;
  int m_NewBoard = 1;
  bool m_Autoplay = false;
};

}  // namespace tolvic
