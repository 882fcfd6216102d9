// CMyRoomManager: the plug-in's room manager, handed to the host by LoadGame. It makes the
// network player, describes the game to the host, owns the hidden DlgCreator through which
// the game window is always made on the GUI thread, and makes (and replaces) the game window.
#pragma once

#include <memory>
#include <string>

#include "hosts/kerrowv2/room_manager.h"
#include "platform/ui/dialog.h"

class CMyRoomManager;

// The hidden dialog (template 7002) owned by the thread that started the game.
class DlgCreator : public CDialog {
  DECLARE_DYNAMIC(DlgCreator)

 public:
  explicit DlgCreator(CMyRoomManager* manager) : CDialog(7002, nullptr), m_pManager(manager) {}

 protected:
  LRESULT OnSetupGame(WPARAM wParam, LPARAM lParam);
  CMyRoomManager* m_pManager;

  DECLARE_MESSAGE_MAP()
};

class CMyRoomManager : public CRoomManager {
 public:
  CMyRoomManager(HWND hall, const std::string& s1, const std::string& s2, const std::string& s3);
  ~CMyRoomManager() override;

  bool StartGame() override;
  bool StopGame() override;
  int GetVersion() override { return 9010801; }
  void SetupGame() override;
  LRESULT RequestSetupGame() override;

 private:
  // Destroys the game window (its WM_DESTROY shuts the game client down), then deletes it.
  void DestroyGameWindow();

  DlgCreator* m_pDlgCreator = nullptr;
};
