// The creator the host gets from GetGameCreator: one static object of the module, through
// which the host creates the table window and reaches the game client. CXiangqiCreatorBase
// holds the slots with the fixed 710 x 716 window; CXiangqiCreator, the one made, asks the
// view for the size.
#pragma once

#include "hosts/tolvic/seam/game_creator.h"

namespace tolvic {

class CGameView;

class CXiangqiCreatorBase : public IGameCreator {
 public:
  CXiangqiCreatorBase() = default;
  CXiangqiCreatorBase(const CXiangqiCreatorBase&) = delete;
  CXiangqiCreatorBase& operator=(const CXiangqiCreatorBase&) = delete;

  void SetHost(IGameHost* host) override;
  int GetKind() override { return 3; }
  int GetFlags() override { return 256; }
  HWND CreateGameWindow(HWND parent) override;
  HRESULT GetWindowSize(int* width, int* height) override;
  HRESULT GetGameClient(IGameClient** out) override;
  HRESULT GetExtra(void** out) override;
  HRESULT GetTitles(char* first, int firstSize, char* second, int secondSize) override;
  HRESULT ConnectTraceSink() override;
  void CreatorSlot9() override {}
  HRESULT CreatorSlot10(int, int) override { return E_NOTIMPL; }
  // The creator is a static of the module: Destroy never deletes it, whatever the flags.
  void Destroy(unsigned flags) override;

  CGameView* View() const { return m_View; }

 protected:
  ~CXiangqiCreatorBase() = default;
  // The window's size for CreateGameWindow.
  virtual void WindowSize(int* width, int* height);

  HINSTANCE m_ResourceInstance = nullptr;
  CGameView* m_View = nullptr;
  IGameHost* m_Host = nullptr;
};

class CXiangqiCreator final : public CXiangqiCreatorBase {
 public:
  HRESULT GetWindowSize(int* width, int* height) override;

 protected:
  void WindowSize(int* width, int* height) override;
};

// The module's creator.
CXiangqiCreator& TheCreator();

}  // namespace tolvic
