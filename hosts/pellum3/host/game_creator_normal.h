// Orvane2::GameCreator_Normal: Pellum3's creator of a game's table objects. A plug-in derives
// its creator from it (passing its version) and overrides the create and release operations
// of the server client and the game window; the host keeps what they make in the two slots
// below. The framework's boxes come through it: MessageBox_Time asks with a button set
// (0 one button, 2 yes and no) and answers 100 for the first button, 101 for the second;
// a box nobody answers within its seconds answers itself (no to a question).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/hall/kerrow25/game_server_client.h"

class CWnd;
class VGraph;

namespace Orvane2 {

class CDlgGame;
class CWndGame;

class GameCreator_Normal {
 public:
  // What the framework hands a plug-in's creator.
  struct _Param {
    HWND hMainWnd = nullptr;  // the framework's main window
    VGraph* pGraph = nullptr;  // the table's engine
    HINSTANCE hInstance = nullptr;
  };

  static constexpr int kYes = 100;
  static constexpr int kNo = 101;

  GameCreator_Normal(_Param& param, uint32_t version);
  virtual ~GameCreator_Normal();
  GameCreator_Normal(const GameCreator_Normal&) = delete;
  GameCreator_Normal& operator=(const GameCreator_Normal&) = delete;

  virtual void Release();
  virtual CWnd* CreateWndHall();
  virtual void ReleaseWndHall();
  virtual Sendra2::GameServerClient* CreateGameServerClient(HWND notifyWnd, UINT notifyMsg,
                                                            void* reserved1, void* reserved2);
  virtual void ReleaseGameServerClient();
  virtual BOOL StartGameDlg();
  virtual void CloseGameDlg();
  virtual void ActiveGameDlg();
  virtual LRESULT OnGSClientMsg(WPARAM code, LPARAM lParam);
  // The table frame: the game module's notify window and the game window's parent.
  virtual CDlgGame* CreateDlgGame(int width, int height);
  virtual void ReleaseDlgGame();
  virtual CWnd* CreateRightFrame();
  virtual void ReleaseRightFrame();
  virtual CWndGame* CreateWndGame(VGraph* graph);
  virtual void ReleaseWndGame();
  virtual void BuildExitGameNotify();
  // A line in the table's chat (GBK).
  virtual void AddGameChat(const char* text);
  virtual int MessageBoxA(const char* text, const char* caption, UINT type);
  virtual int MessageBoxExA(const char* text, const char* caption, UINT type, WORD language);
  virtual int MessageBox_Time(const char* text, int buttonSet, int seconds);

  _Param& GetParam() const { return m_Param; }
  uint32_t GetVersion() const { return m_Version; }
  const std::vector<std::string>& Calls() const { return m_Calls; }

  Sendra2::GameServerClient* m_pGameServerClient = nullptr;  // the host's slot
  CWndGame* m_pWndGame = nullptr;                            // the host's slot
  CDlgGame* m_pDlgGame = nullptr;                            // the table frame

 protected:
  void Note(const std::string& call) { m_Calls.push_back(call); }

 private:
  _Param& m_Param;
  uint32_t m_Version;
  std::vector<std::string> m_Calls;
};

}  // namespace Orvane2
