// CDlgGame: the host's game-window base, a frame window. The plug-in derives its game window
// from it; the host's message map routes WM_CREATE, WM_SIZE, WM_CLOSE and WM_ERASEBKGND to the
// virtual slots below, so a subclass overrides them as virtual functions. The room manager
// owns the object: it is not deleted when its window goes (PostNcDestroy does nothing).
//
// CloseGame(false) and the base OnClose close the table's window (DestroyWindow); GameStartReq
// sends the player's ready request to the server (ptHostGameStartReq); the host's operations
// otherwise only record themselves (kerrowv2::HostCalls).
#pragma once

#include <string>

#include "platform/ui/frame.h"
#include "platform/ui/splitter.h"

class CRoomManager;
class CGameTopView;
class CUserListView;
class CMyChatView;

class CDlgGame : public CFrameWnd {
  DECLARE_DYNAMIC(CDlgGame)

 public:
  explicit CDlgGame(CRoomManager* manager);
  ~CDlgGame() override;

  // The host's slots, in order.
  virtual void InsertChatMessage(const char* who, const char* text, bool system);
  virtual void CloseGame(bool quiet);
  virtual BOOL CanSkinWindow();
  virtual void OnSize(UINT type, int cx, int cy);
  virtual BOOL OnEraseBkgnd(CDC* dc);
  virtual int OnCreate(LPCREATESTRUCT cs);
  virtual void OnGameOption();
  virtual void OnShowSetup();
  virtual void OnClose();
  virtual void ShowGameSetup();

  void GameQuickStart(int value);
  void CloseGameInfo();
  void GameStartReq();
  int PlayEffect(int a, int b, int c, const std::string& name, float value);
  void Active();
  void DisableWindowSkin(HWND window);
  void ShowPlayerMenu(int seat);
  void KickOutPlayer(int seat);
  void PresentGift(int seat, const char* text);
  void OnTimer(UINT_PTR id);
  void OnSkinInitGameView();
  void ChangeCursor(HCURSOR cursor, bool keep);
  void InitRightFrame();
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void OnDestroy();

  CRoomManager* m_pRoomManager;
  CGameTopView* m_pTopView = nullptr;
  CUserListView* m_pUserListView = nullptr;
  CMyChatView* m_pChatView = nullptr;
  CSplitterWnd m_wndSplitter;       // outer: one row, two columns
  CSplitterWnd m_wndRightSplitter;  // nested: three rows, one column
  uint8_t m_bClosing = 0;           // set before the table closes
  uint32_t m_nCloseValue = 1;       // 0: closing leaves no game behind
  int m_nFrameStyle = 0;            // the hall-layout frame's two settings
  int m_nFrameColumns = 0;
  HICON m_hBigIcon = nullptr;       // what WM_SETICON gave
  HICON m_hSmallIcon = nullptr;

 protected:
  void PostNcDestroy() override {}
  LRESULT OnSetIconMessage(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()
};
