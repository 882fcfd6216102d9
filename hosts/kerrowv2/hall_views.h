// The host's panes of the hall-layout game frame: the top view, the user list and the chat
// view. The splitter makes them by runtime class; their set-up and the chat lines they are
// given are recorded (kerrowv2::HostCalls).
#pragma once

#include "platform/ui/frame.h"
#include "platform/ui/view.h"

class CClientSkin;
class CPlayer;
class CRoomManager;

class CGameTopView : public CView {
  DECLARE_DYNCREATE(CGameTopView)

 public:
  void OnInit(CRoomManager* manager, CFrameWnd* frame);
};

class CUserListView : public CView {
  DECLARE_DYNCREATE(CUserListView)

 public:
  void Init(CFrameWnd* frame, CClientSkin* skin, CPlayer* player, int mode);
  void SetTopView(CGameTopView* view);
};

class CMyChatView : public CView {
  DECLARE_DYNCREATE(CMyChatView)

 public:
  void OnInit(CFrameWnd* frame, bool inGame, CClientSkin* skin, CPlayer* player);
  void data_InsertMsg(const char* text, bool flag, COLORREF colour);
  int m_nHostValue = 0;
};
