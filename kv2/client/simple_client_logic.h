// The engine-less part of the game client: the services, the table's seats, the timers and
// the default answers of both interfaces. CClientLogic builds the engine and the scene on it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "kv2/client/client_interfaces.h"
#include "kv2/client/game_services.h"

// Window messages of the hall's view commands: wParam points to a "n$n$..." text.
constexpr UINT WM_VIEW_COMMAND4 = 11034;
constexpr UINT WM_VIEW_COMMAND3 = 11035;

class CSimpleClientLogic : public IClientLogic, public IClientView {
 public:
  // Tables bigger than this are taken to have this many seats.
  static constexpr int kMaxSeats = 16;
  static constexpr unsigned kGameTimer = 100;

  CSimpleClientLogic();
  virtual ~CSimpleClientLogic();
  CSimpleClientLogic(const CSimpleClientLogic&) = delete;
  CSimpleClientLogic& operator=(const CSimpleClientLogic&) = delete;

  // IClientLogic
  void Init(IGameServices* services) override;
  void Shutdown() override;
  void OnGameMessage(uint32_t subType, const void* data, int length) override;
  bool OnRoomChat(int seat, int userId, const char* userName, const char* text1,
                  const char* text2) override;
  bool OnSystemText(const char* text) override;
  void RefreshSeats() override;
  int OnWindowMessage11024(WPARAM wParam, LPARAM lParam) override;
  void OnWindowMessage11027(WPARAM wParam, LPARAM lParam) override;
  void OnStartNotice() override;
  bool Reserved9(int a, int b) override;
  bool Reserved10(int a, int b) override;
  bool Reserved11(int a, int b) override;
  bool OnViewCommand4(int a, int b, int c, int d) override;
  bool OnViewCommand3(int a, int b, int c) override;
  int GetVersion() override;
  bool OnUserInfo(int chair, int otherChair, const char* text1, const char* text2,
                  const char* text3) override;
  // A seat outside the table is ignored.
  void SetSeatProperty(int seat, const char* name, int value) override;

  // IClientView
  void OnCreate() override;
  void OnDestroy() override;
  void OnHostNotify() override;
  void OnSize(int width, int height) override;
  void OnPaint(HDC dc) override;
  void OnTimer(unsigned id) override;
  bool OnCommand(int id) override;
  bool OnNcHitTest(int x, int y, LRESULT* result) override;
  bool OnViewMessage(MSG* message) override;
  void OnMouseMove(int x, int y, unsigned flags) override;
  void OnMouseWheel(int x, int y, int delta, unsigned flags) override;
  void OnLButtonDown(int x, int y, unsigned flags) override;
  void OnLButtonUp(int x, int y, unsigned flags) override;
  void OnLButtonDblClk(int x, int y, unsigned flags) override;
  void OnRButtonDown(int x, int y, unsigned flags) override;
  void OnRButtonUp(int x, int y, unsigned flags) override;
  void OnRButtonDblClk(int x, int y, unsigned flags) override;

  IGameServices* Services() const { return m_Services; }
  HWND HostWindow() const { return m_HostWindow; }
  int OwnChair() const { return m_OwnChair; }
  const std::vector<SeatUserInfo>& Seats() const { return m_Seats; }
  // The seat's property, or `fallback` when it has none.
  int SeatProperty(int seat, const std::string& name, int fallback = 0) const;
  size_t SeatPropertyMaps() const { return m_SeatProperties.size(); }

 protected:
  // The services' seat count within 0 .. kMaxSeats (0 without services).
  int SeatCount() const;
  // Bit 0 of the game flags: the game draws its own full-window frame.
  bool FullWindowFlag() const;
  // Re-reads every seat record (size 132, user id -1 until the hall fills it).
  void ReadSeats();

  HWND m_HostWindow = nullptr;
  IGameServices* m_Services = nullptr;
  int m_OwnChair = -1;
  std::vector<SeatUserInfo> m_Seats;
  bool m_Pump = true;  // game messages are pulled on every tick; never cleared
  int m_ViewWidth = 800;
  int m_ViewHeight = 600;
  std::vector<std::map<std::string, int>> m_SeatProperties;
};
