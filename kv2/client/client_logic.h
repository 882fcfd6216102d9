// The game client object of a table: it creates the engine as a child window of the hosting
// window, loads the skin and the scene, runs one frame per tick of the hosting window's
// 40 ms timer (after the pending game messages) and keeps the table's seats.
//
// Its parts: life, engine start, scene load and timer (client_logic.cpp); the view, seats and
// window operations (client_logic_view.cpp); room chat, system lines and the player panels
// (client_logic_scene.cpp); the game messages (client_logic_messages.cpp); the scene's three
// callbacks (client_logic_callbacks.cpp).
#pragma once

#include "engines/hge/hge.h"
#include "kv2/client/game_messages.h"
#include "kv2/client/key_sequence.h"
#include "kv2/client/simple_client_logic.h"

class CBoardModel;
class CBoardScene;
struct BoardCell;

class CClientLogic : public CSimpleClientLogic {
 public:
  static constexpr int kViewWidth = 1024;
  static constexpr int kViewHeight = 654;

  CClientLogic();
  ~CClientLogic() override;

  // IClientLogic
  void Init(IGameServices* services) override;
  void Shutdown() override;
  void OnGameMessage(uint32_t subType, const void* data, int length) override;
  bool OnRoomChat(int seat, int userId, const char* userName, const char* text1,
                  const char* text2) override;
  bool OnSystemText(const char* text) override;
  void RefreshSeats() override;

  // IClientView
  void OnCreate() override;
  void OnDestroy() override;
  void OnSize(int width, int height) override;
  void OnPaint(HDC dc) override;
  void OnTimer(unsigned id) override;
  bool OnCommand(int id) override;
  bool OnNcHitTest(int x, int y, LRESULT* result) override;
  bool OnViewMessage(MSG* message) override;

  // Seats: every answer is -1 while the table has no seats.
  virtual int SeatToView(int seat);
  virtual int ViewToSeat(int view);
  // A seat below 0 means the own chair.
  virtual int NextSeat(int seat, int step);
  // The next seat after `seat` with a user; -1 when none or the table has one seat at most.
  virtual int NextOccupiedSeat(int seat);
  virtual bool IsFullWindow();
  virtual int GetViewWidth() { return m_ViewWidth; }
  virtual int GetViewHeight() { return m_ViewHeight; }
  virtual void Maximize();
  virtual void Restore();
  virtual void Minimize();
  virtual bool HitTestTitleBar(int x, int y);
  virtual bool OnViewCreated() { return true; }
  virtual void OnViewDestroyed() {}
  virtual bool OnFrame();
  virtual bool OnRender();
  virtual bool OnGfxRestore() { return true; }
  virtual bool OnFocusLost();
  virtual bool OnFocusGain();

  // The producer text file of a skin: "Skin\<name>\Billing.<name>.dat".
  static std::string GetBillingFilePath(const char* shortName);

  // The producer text box (an outside program) over the engine window; while one still
  // shows, no second one is started. The client keeps and finally closes its handle.
  void ShowProducerText();

  // The board scene's callbacks, on the current client: a move to send (308, input locked
  // until the server answers), a board holding a result (320 at most once in 5000 ms), a chat
  // text for the table (a watcher sends nothing; one send per 1500 ms, one notice per 1500 ms
  // for refused ones; more than 100 bytes are cut to at most 99 on a character boundary).
  static void SendMove(const BoardCell* from, const BoardCell* to);
  static void SendResultReached(const CBoardModel* board);
  static void SendChat(const std::string* text);
  // The three send times start at 0 and live as long as the process; tests put them back.
  static void ResetSendTimes();

  HGE* Engine() const { return m_Hge; }
  bool IsActive() const { return m_Active; }

 private:
  bool LoadScene();
  void FreeScene();
  void ReadTitleBars();
  void UpdatePlayerPanels();
  // Decodes the message (a refused one throws) and runs its handler.
  void DispatchGameMessage(uint32_t subType, const void* data, int length);
  void OnGameStateMsg(const MsgGameState& msg);
  void OnGameStartMsg(const MsgGameStart& msg);
  void OnGameOverMsg(const MsgGameOver& msg);
  void OnTimeRule(const MsgTimeRule& msg);
  void OnMoveNotify(const MsgMoveNotify& msg);
  void OnUndoMsg(const MsgCount& msg);
  // The voice bytes of seats 0 and 1 to the scene's own and opponent's voice.
  void ReadVoices(CBoardScene* scene);
  void CloseProducerText();
  void ReleaseEngine();
  void ResizeView(bool maximise);

  HGE* m_Hge = nullptr;
  bool m_Active = true;
  bool m_InTimer = false;  // a tick inside a modal loop of a tick returns at once
  KeySequenceDetector m_Keys;
  HANDLE m_ProducerText = nullptr;  // the process showing the producer text, owned
};
