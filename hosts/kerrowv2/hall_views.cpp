/*
 * Turns the set-up calls and chat lines of the hall panes into recorded lines; the object pointers
 * passed in are neither used nor kept.
 */
#include "hosts/kerrowv2/hall_views.h"

#include <cstdio>

#include "hosts/kerrowv2/host_calls.h"

using kerrowv2::HostCalls;

IMPLEMENT_DYNCREATE(CGameTopView, CView)
IMPLEMENT_DYNCREATE(CUserListView, CView)
IMPLEMENT_DYNCREATE(CMyChatView, CView)

void CGameTopView::OnInit(CRoomManager*, CFrameWnd*) { HostCalls::Record("CGameTopView::OnInit"); }

void CUserListView::Init(CFrameWnd*, CClientSkin*, CPlayer*, int mode) {
  HostCalls::Record("CUserListView::Init " + std::to_string(mode));
}

void CUserListView::SetTopView(CGameTopView*) { HostCalls::Record("CUserListView::SetTopView"); }

void CMyChatView::OnInit(CFrameWnd*, bool inGame, CClientSkin*, CPlayer*) {
  HostCalls::Record(std::string("CMyChatView::OnInit ") + (inGame ? "1" : "0"));
}

void CMyChatView::data_InsertMsg(const char* text, bool flag, COLORREF colour) {
  char hex[16];
  // COLORREF holds red in its lowest byte, so RGB(255, 0, 0) prints as 0000FF, and ("hi", true) in
  // that colour gives "data_InsertMsg hi|1|0000FF".
  std::snprintf(hex, sizeof hex, "%06X", static_cast<unsigned>(colour));
  HostCalls::Record(std::string("data_InsertMsg ") + (text ? text : "") + (flag ? "|1|" : "|0|") +
                    hex);
}
