// CWndGame: the hall executable's game window, from which a plug-in derives its table
// window. It is a Vantor window (CVWnd) on the host's engine: the host calls RenderGameWnd
// once per frame, which clears the screen, lets the window draw (DrawGame), draws the Vantor
// children and presents the screen inside the redraw area. The base also gives the window
// the users of the table, the seat pictures, the hall's boxes, its chat pane and theme.
#pragma once

#include <string>
#include <vector>

#include "engines/vantor/cv_wnd.h"
#include "engines/vantor/v_area.h"
#include "hosts/hall/kerrow25/game_user_data.h"

class CDialog;
class GameCreator;
class VGraph;

namespace Sendra2 {
class GSC_GameModule;
}

class CWndGame : public CVWnd {
 public:
  static constexpr UINT kNotifyMsg = 0x4D5;

  explicit CWndGame(GameCreator* creator);
  ~CWndGame() override;
  // Game windows alive in the process (tests).
  static int Live();

  int OnCreate(LPCREATESTRUCT cs);  // -1 without a creator or an engine
  void OnDestroy();
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonDown(UINT flags, CPoint point);
  // The host's handling of a notification (after the window's own); answers 0.
  virtual LRESULT OnClientMsg(WPARAM code, LPARAM lParam);

  virtual void DrawGame() {}
  virtual void RenderGameWnd();
  virtual BOOL CanClose() { return TRUE; }
  virtual BOOL LoadRes();
  virtual void ReleaseRes();
  virtual void ShowSetupDlg() {}

  // The user on a seat (1-8) as the host knows them now, or null for an empty seat; the
  // record stays valid until the next call for that seat.
  const GameUserData* GetUserData(int seat);
  // The seat's picture, width x height at (x, y), with the ready badge at (x + badgeX,
  // y + badgeY) while the user is ready; nothing for an empty seat.
  void DrawUser(int seat, int x, int y, int badgeX, int badgeY, int width, int height);
  DWORD GetThemeColor() const;
  // The hall's box (ZID::BBMessage) over this window: buttons 17 one, 18 two; 1 is the first.
  int BBMessage(const char* text, const char* title, int seconds, int buttons, int defaultButton);
  // A line in the table's chat pane: GBK text from `seat` (0: the game), COLORREF colour.
  void AddChat(const char* text, int seat, int kind, COLORREF colour);
  // The game module of the creator's server client (null before it exists).
  Sendra2::GSC_GameModule* GetHostModule() const;
  // Codes that reached OnClientMsg, in order (tests and the simulator).
  const std::vector<WPARAM>& ClientMsgs() const { return m_ClientMsgs; }

  VGraph* m_pGraph = nullptr;
  VArea m_Area;                     // where the screen is presented
  GameCreator* m_pCreator = nullptr;
  char m_szUserName[3][32] = {};    // the names on seats 1 and 2 (GBK)
  BOOL m_bResLoaded = FALSE;
  CDialog* m_pOpenDialog = nullptr;  // a dialog the window has open (ended with 0 by the host)

 protected:
  LRESULT OnNotifyMessage(WPARAM code, LPARAM lParam) { return OnClientMsg(code, lParam); }

  DECLARE_MESSAGE_MAP()

 private:
  GameUserData m_SeatCopy[9];
  std::vector<WPARAM> m_ClientMsgs;
};
