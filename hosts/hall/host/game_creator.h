// GameCreator: the hall executable's creator of a game's table objects. A plug-in derives its
// creator from it and overrides the create and release operations of the server client and
// the game window; the host keeps what they make in the two slots below and reads them.
// The base's own releases only detach an object from the host (they never delete it); the
// plug-in deletes what it made. The creator also knows the hall's main window (the first
// host window) and the table frame it made, whose leave operation ends the player's visit.
#pragma once

#include <string>
#include <vector>

#include "hosts/hall/kerrow25/game_server_client.h"

class CWnd;
class CWndGame;
class CWndGameFrame;
class VGraph;

class GameCreator {
 public:
  // What the hall hands a plug-in's creator.
  struct _Param {
    HWND hHallWnd = nullptr;                // the hall's main window
    VGraph* pGraph = nullptr;               // the table's engine
    Sendra2::BaseUserData* pUser = nullptr;  // the local user
    DWORD themeColour = 0x3C3C24;           // COLORREF of the hall's skin
  };

  explicit GameCreator(_Param& param);
  virtual ~GameCreator();
  GameCreator(const GameCreator&) = delete;
  GameCreator& operator=(const GameCreator&) = delete;

  // The table frame: the game module's notify window and the game window's parent.
  virtual CWndGameFrame* CreateWndGameFrame(int width, int height);
  virtual void ReleaseWndGameFrame();
  virtual Sendra2::GameServerClient* CreateGameServerClient(HWND notifyWnd, UINT notifyMsg,
                                                            Sendra2::BaseUserData& user);
  virtual void ReleaseGameServerClient();
  virtual CWndGame* CreateWndGame();
  virtual void ReleaseWndGame();
  // The frame right of the table (chat and users): this host shows none.
  virtual CWnd* CreateWndGRFrame();
  virtual void ReleaseWndGaemRFrame();

  // The host's own release of what it made (the frame); the plug-in's destructor calls it.
  void Release();

  _Param& GetParam() const { return m_Param; }
  // Every operation of the base that ran, in order ("ReleaseWndGame: detached", ...).
  const std::vector<std::string>& Calls() const { return m_Calls; }

  Sendra2::GameServerClient* m_pGameServerClient = nullptr;  // the host's slot
  CWndGame* m_pWndGame = nullptr;                            // the host's slot
  HWND m_hFirstHostWnd = nullptr;                            // the hall's main window
  CWndGameFrame* m_pHostFrame = nullptr;                     // the table frame

 protected:
  void Note(const std::string& call) { m_Calls.push_back(call); }

 private:
  _Param& m_Param;
  std::vector<std::string> m_Calls;
};
