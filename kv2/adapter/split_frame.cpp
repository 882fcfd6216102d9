/*
 * Builds the game window as two nested splitters: the game view on the left and a column of top,
 * user list and chat views on the right. The window's creation triggers OnCreate, which makes the
 * panes, hands them the frame, skin and player they need, and registers the game view's host.
 * Later size changes refit the outer splitter and recompute the game pane's width from the desktop
 * and client widths.
 */
#include "kv2/adapter/split_frame.h"

#include <algorithm>

#include "hosts/kerrowv2/hall_views.h"
#include "kv2/adapter/frame_sizing.h"
#include "kv2/adapter/game_view.h"
#include "kv2/adapter/network_player.h"

IMPLEMENT_DYNAMIC(CMyDlgGameSplit, CMyDlgGame)

BEGIN_MESSAGE_MAP(CMyDlgGameSplit, CMyDlgGame)
ON_WM_SIZING()
END_MESSAGE_MAP()

CMyDlgGameSplit::CMyDlgGameSplit(CRoomManager* manager, CClientSkin* skin)
    : CMyDlgGame(manager, skin) {}

bool CMyDlgGameSplit::CreateGameWindow() {
  if (!Create(nullptr, "", WS_OVERLAPPEDWINDOW, rectDefault, nullptr)) return false;
  // The panes already exist here, because OnCreate runs inside Create; the resize from maximising
  // can therefore lay them out.
  ShowWindow(SW_MAXIMIZE);
  m_nFrameStyle = 1;
  m_nFrameColumns = 3;
  return true;
}

int CMyDlgGameSplit::OnCreate(LPCREATESTRUCT cs) {
  if (CDlgGame::OnCreate(cs) == -1) return -1;
  RECT client{};
  GetClientRect(&client);
  RECT desktop{};
  ::GetWindowRect(GetDesktopWindow(), &desktop);
  const int desktopWidth = desktop.right;
  const int clientHeight = client.bottom - client.top;
  CCreateContext context;
  context.m_pCurrentFrame = this;
  if (!m_wndSplitter.CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST)) return -1;
  m_wndSplitter.ModifyStyle(WS_HSCROLL | WS_VSCROLL, 0);
  // On a desktop 1280 wide the game pane starts at 960 and the right column at 320.
  m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(CGameView), SIZE{desktopWidth * 3 / 4, clientHeight},
                           &context);
  // The inner splitter takes the child id of the outer one's cell (0, 1); the outer splitter finds
  // its panes by id and so treats it as that pane.
  m_wndRightSplitter.CreateStatic(&m_wndSplitter, 3, 1, WS_CHILD | WS_VISIBLE,
                                  static_cast<UINT>(m_wndSplitter.IdFromRowCol(0, 1)));
  m_wndRightSplitter.CreateView(0, 0, RUNTIME_CLASS(CGameTopView), SIZE{desktopWidth / 4, 160},
                                &context);
  m_wndRightSplitter.CreateView(1, 0, RUNTIME_CLASS(CUserListView), SIZE{desktopWidth / 4, 180},
                                &context);
  m_wndRightSplitter.CreateView(2, 0, RUNTIME_CLASS(CMyChatView),
                                SIZE{desktopWidth / 4, clientHeight / 2}, &context);
  m_wndRightSplitter.RecalcLayout();
  // The panes are fetched back by position, and each is checked for null before use because the
  // CreateView results are not tested.
  m_pTopView = static_cast<CGameTopView*>(m_wndRightSplitter.GetPane(0, 0));
  m_pUserListView = static_cast<CUserListView*>(m_wndRightSplitter.GetPane(1, 0));
  m_pChatView = static_cast<CMyChatView*>(m_wndRightSplitter.GetPane(2, 0));
  if (m_pTopView != nullptr) m_pTopView->OnInit(m_pRoomManager, this);
  if (m_pUserListView != nullptr) {
    m_pUserListView->Init(this, m_pSkin, m_pPlayer, 1);
    // Needs m_pTopView, so the top view is fetched and initialised before the user list.
    m_pUserListView->SetTopView(m_pTopView);
  }
  if (m_pChatView != nullptr) {
    m_pChatView->OnInit(this, true, m_pSkin, m_pPlayer);
    m_pChatView->m_nHostValue = 1;
  }
  m_pGameView = static_cast<CGameView*>(m_wndSplitter.GetPane(0, 0));
  if (m_pGameView != nullptr) {
    m_pGameView->Init(this, m_pSkin, m_pPlayer);
    SetWindowHost(m_pGameView->GetHost());
    DisableWindowSkin(m_pGameView->GetSafeHwnd());
  }
  CDlgGame::InitRightFrame();
  return 0;
}

int CMyDlgGameSplit::GamePaneWidth(int desktopWidth, int cx) {
  // On a desktop 1280 wide, a client width of 1280 leaves 212 for the right column and gives 1068,
  // while 800 gives 796 and leaves the column almost no room. On a desktop 800 wide, 800 gives
  // 588.
  const int width = desktopWidth > 900 && cx <= 900 ? cx - 4 : cx - 212;
  // A client 250 wide would give 38, which is raised to 100, the same minimum OnSize passes to the
  // splitter.
  return std::max(width, 100);
}

void CMyDlgGameSplit::OnSize(UINT type, int cx, int cy) {
  // A zero width or height, as when minimised, leaves the last layout untouched.
  if (cx == 0 || cy == 0) return;
  CDlgGame::ChangeCursor(nullptr, false);
  CDlgGame::OnSize(type, cx, cy);
  // Size messages can arrive before OnCreate has made the splitters; there is nothing to lay out
  // then.
  if (m_wndSplitter.GetSafeHwnd() == nullptr || m_wndRightSplitter.GetSafeHwnd() == nullptr) return;
  m_wndSplitter.MoveWindow(0, 0, cx, cy);
  RECT desktop{};
  ::GetWindowRect(GetDesktopWindow(), &desktop);
  m_wndSplitter.SetColumnInfo(0, GamePaneWidth(desktop.right, cx), 100);
  m_wndSplitter.RecalcLayout();
}

void CMyDlgGameSplit::OnSizing(UINT edge, LPRECT rect) {
  CWnd::OnSizing(edge, rect);
  // Passes 800 by 600 as the smallest size for the dragged rectangle, which is changed in place.
  if (rect != nullptr) KeepMinimumSize(edge, *rect, 800, 600);
}
