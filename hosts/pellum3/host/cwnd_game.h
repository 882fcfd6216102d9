// Orvane2::CWndGame: Pellum3's game window, from which a plug-in derives its table window. A
// Vantor window (CVWnd) on the framework's engine: each frame the host clears the screen and
// calls DrawGame, which draws everything, the Vantor children included (DrawChildren), and
// presents the screen inside the redraw area. Positions inside the window are relative to a
// panel origin ((0, 0) unless the framework sets another).
#pragma once

#include <string>
#include <vector>

#include "engines/vantor/cv_wnd.h"
#include "engines/vantor/v_area.h"
#include "hosts/hall/kerrow25/game_user_data.h"

class VGraph;
class VSprite;

namespace Orvane2 {

class GameCreator_Normal;

class CWndGame : public CVWnd {
 public:
  static constexpr UINT kNotifyMsg = 0x414;

  CWndGame(HINSTANCE instance, VGraph* graph, GameCreator_Normal* creator);
  ~CWndGame() override;
  // Game windows alive in the process (tests).
  static int Live();

  int OnCreate(LPCREATESTRUCT cs);  // -1 without a creator or an engine
  // The host's handling of a notification (after the window's own); answers 0.
  virtual LRESULT OnClientMsg(WPARAM code, LPARAM lParam);

  virtual void DrawGame() {}
  virtual BOOL LoadRes();
  virtual void ReleaseRes();
  virtual void ShowSetupDlg() {}
  // One frame as the host runs it.
  void Render();

  // The table comes to the front.
  void Active();
  // Plays a sound file (a Windows-style name), always, replacing one that plays.
  BOOL PlaySoundEx(const char* path);
  // The name on a seat (GBK; "" for an empty seat), and the user (null for an empty seat;
  // valid until the next call for that seat).
  const char* GetUserNameA(int seat);
  const GameUserData* GetUserData(int seat);
  // The seat's picture in the rectangle (l, t, r, b) relative to (x, y), at `alpha`;
  // `mirrored` and `frame` (a frame sprite, null: none) are the framework's own.
  void DrawUser(int seat, int x, int y, int left, int top, int right, int bottom, int alpha,
                bool mirrored, VSprite* frame);

  void SetPanelOrigin(POINT origin) { m_ptPanel = origin; }
  POINT GetPanelOrigin() const { return m_ptPanel; }
  const std::vector<WPARAM>& ClientMsgs() const { return m_ClientMsgs; }

  HINSTANCE m_hInstance;
  VGraph* m_pGraph;
  GameCreator_Normal* m_pCreator;
  VArea m_Area;
  POINT m_ptPanel{0, 0};
  BOOL m_bResLoaded = FALSE;

 protected:
  LRESULT OnNotifyMessage(WPARAM code, LPARAM lParam) { return OnClientMsg(code, lParam); }

  DECLARE_MESSAGE_MAP()

 private:
  GameUserData m_SeatCopy[9];
  std::vector<WPARAM> m_ClientMsgs;
};

}  // namespace Orvane2
