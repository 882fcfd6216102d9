// Dravo_GameModule: the game's protocol module. The host's network core hands it every
// message of the table on its network thread; it turns the game messages into changes of the
// rules state and the notation list and into notifications for the window, and it builds the
// messages the window sends. It owns the two handlers of the host's draw and undo exchanges.
//
// Every message is checked whole (size, then every seat, side, state and count) before
// anything of it is applied. State changes happen under the rules state's lock, which is
// released before each notification: dravo-hall's notification waits for the window, and
// the window takes the same lock.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "hallclient/Common/Dravo_GameModule/game_messages.h"
#include "hallclient/Common/Dravo_GameModule/window_notifier.h"
#include "hallclient/Common/Dravo_Logic/dravo_logic.h"
#include "hallclient/Common/Dravo_Logic/notation_list.h"
#include "hosts/hall/kerrow25/gsc_game_module.h"
#include "hosts/hall/kerrow25/user_request_msg_client.h"

class Dravo_GameModule;

// Shows a request's question (question true) or a refusal's notice through the window's host
// and returns the box's answer.
using RequestBox = std::function<int(const std::string& gbkText, bool question)>;

class DrawRequestMsg_Client : public Sendra2::UserRequestMsg_Client {
 public:
  bool CanRequest() override { return true; }
  int OnRequest() override;
  int OnRefused() override;

  Dravo_GameModule* m_pModule = nullptr;

 protected:
  int Ask(const std::string& question);
  void Inform(const std::string& notice);
};

class UndoRequestMsg_Client : public DrawRequestMsg_Client {
 public:
  int OnRequest() override;
  int OnRefused() override;
};

class Dravo_GameModule : public Sendra2::GSC_GameModule {
 public:
  Dravo_GameModule(const hallclient::Flavour& flavour, HWND notifyWnd, UINT notifyMsg,
                   VNet2::TCPClient_Socks5* socket, Sendra2::GSC_UserDataManage* users,
                   Sendra2::GameServerInfo* serverInfo);
  ~Dravo_GameModule() override;

  HRESULT HandleMessage(const uint8_t* data, uint32_t length, void* peer, uintptr_t context,
                        uintptr_t extra) override;
  void NotifyWindow(uint32_t code, LPARAM lParam) override;

  // Senders (the window, GUI thread).
  void SendEmptyMsg(uint8_t sub);
  void SendMove(int fromX, int fromY, int toX, int toY);
  void SendGiveUp();
  void SendTimeSetting(uint32_t gameTime, uint32_t stepTime, uint32_t readTime, uint32_t last);
  void SendTimeSettingCancel();
  void SendTimeSettingAgree();
  void SendTimeSettingRefuse();
  void SendRuleWarningReply(uint8_t insist, uint32_t kind);
  void ToggleFirstFlag();
  // dravo-pellum: the host's rule setting.
  void SetRule(uint8_t rule, uint8_t flag, uint32_t value);

  bool IsMyTurn() const;
  bool IsMyPiece(int x, int y) const;

  const hallclient::Flavour& GetFlavour() const { return *m_pFlavour; }
  // Test and host seams: how notifications reach the window, how request boxes are shown.
  void SetNotifier(hallclient::WindowNotifier notifier) { m_Notifier = std::move(notifier); }
  void SetRequestBox(RequestBox box) { m_RequestBox = std::move(box); }
  const RequestBox& GetRequestBox() const { return m_RequestBox; }

  hallclient::ScoreBlock m_ScoreBlock;  // dravo-hall
  Dravo_Logic m_Logic;
  uint8_t m_BlackFlag = 0;
  DrawRequestMsg_Client m_DrawRequest;
  UndoRequestMsg_Client m_UndoRequest;
  uint32_t m_BeginExtra = 0;    // dravo-pellum
  uint32_t m_EndValue[2] = {};  // dravo-pellum
  char m_DelayName[64] = {};    // dravo-pellum
  uint16_t m_DelayTail = 0;     // dravo-pellum
  NotationList m_Notation;
  uint8_t m_InfoSide = 0;    // dravo-hall
  uint32_t m_NeedReset = 1;  // dravo-hall

 private:
  HRESULT Refuse(uintptr_t context, HRESULT code, const std::string& text);
  HRESULT Dispatch(const hallclient::ServerMessageInfo& info, const uint8_t* data, uint32_t length,
                   uintptr_t context);
  HRESULT DispatchRequest(const uint8_t* data, uint32_t length, void* peer, uintptr_t context,
                          uintptr_t extra);
  void Notify(uint32_t code, LPARAM lParam = 0);
  void Send(const std::vector<uint8_t>& bytes);
  // Takes back the newest move and its notation entry; false when there is none.
  bool TakeBack(bool keepSide);

  bool OnGameBegin(const hallclient::MessageReader& r, std::string& why);
  bool OnPlayChess(const hallclient::MessageReader& r, std::string& why);
  bool OnGameEnd(const hallclient::MessageReader& r, std::string& why);
  bool OnUndo(const hallclient::MessageReader& r, std::string& why);
  bool OnGameInfo(const hallclient::MessageReader& r, std::string& why);
  bool OnGameData(const hallclient::MessageReader& r, std::string& why);
  bool OnDelayName(const hallclient::MessageReader& r, std::string& why);
  bool OnSetTime(uint8_t sub, const hallclient::MessageReader& r, std::string& why);
  bool OnGameBeginReal(const hallclient::MessageReader& r, std::string& why);
  bool OnGameEnd20(const hallclient::MessageReader& r, std::string& why);
  bool OnLongTimeDoIt(const hallclient::MessageReader& r, std::string& why);

  const hallclient::Flavour* m_pFlavour;
  hallclient::WindowNotifier m_Notifier;
  RequestBox m_RequestBox;
};
