// CBoardScene: the game table window ("Background"), the one window at the bottom of the
// window stack while a skin is loaded. It owns the table as the user sees it: the board
// model, the move list, the chat and system lines, the chat input, the clocks, the result
// animations, the music and a task scheduler for timed sounds.
//
// The class is defined across files by concern:
//   board_scene.cpp           construction, destruction, the small operations
//   board_scene_layout.cpp    LoadLayout (the skin's table layout), SelectBoardRect,
//                             PlaceChatButtons
//   board_scene_setup.cpp     LoadSetup, the system line, the dialog openers
//   board_scene_play*.cpp     clicks, moves, animation, Update, game start and take-back
//   board_scene_draw*.cpp     Render2D, Render3D, RenderOverlay, clocks, cursor
//   board_scene_results*.cpp  game over, result dialog, sounds, music, chat, keys, commands
//
// The table's state is public: the message handlers, the seat refresh, the dialogs and the
// commands read and write it (the flag bits of board_scene_flags.h above all).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engines/hge/hge.h"
#include "engines/hge/hge_rect.h"
#include "engines/hge/hge_sprite.h"
#include "kv2/client/board_geometry.h"
#include "kv2/client/board_layout.h"
#include "kv2/client/board_model.h"
#include "kv2/client/board_scene_flags.h"
#include "kv2/client/board_types.h"
#include "kv2/client/elapsed_clock.h"
#include "kv2/client/skin_window.h"
#include "kv2/client/task_scheduler.h"

struct GameRecordFacts;
class GfxEdit;
class GlyphFont;
class GuiListBox;
class GuiTextBox;
class IGameServices;
class hgeResourceManager;
class hgeSprite;

class CBoardScene : public CSkinWindow {
 public:
  // The client logic's callbacks: a move to send, a board holding a result (every frame
  // while it does), a chat text to send. Null means offline play.
  using SendMoveFn = void (*)(const BoardCell* from, const BoardCell* to);
  using SendResultReachedFn = void (*)(const CBoardModel* board);
  using SendChatFn = void (*)(const std::string* text);

  // The resource manager is not kept (the scene asks the process-wide one).
  CBoardScene(hgeResourceManager* resources, IGameServices* services);
  // Stops the scheduler (1000 ms, then joined), frees the chat input and the own font.
  ~CBoardScene() override;

  // --- CSkinWindow ---
  // The skin's table layout, the controls of the table and the scheduler start; false
  // fails the scene load (a log line names what was missing).
  bool LoadLayout() override;
  void Release() override;
  void Render() override;
  void RenderOverlay() override;
  void Update(float mouseX, float mouseY, float dt) override;
  bool MouseMove(float x, float y) override;
  bool LButtonDown(float x, float y) override;
  bool KeyClick(int key) override;
  bool OnCommand(int id) override;

  // --- the scene's own, in their order ---
  virtual void Render2D();
  virtual void StartMoveAnimation(BoardCell* from, BoardCell* to);
  virtual void GetGameState(GameStateRecord* state);
  virtual void Load3DGrid();
  virtual void Compute3DColumnAngles();
  virtual void Compute3DRowScales();
  virtual float Get3DGridX(int row, int col);
  virtual float Get3DGridY(int row, int col);
  virtual void GetPieceAngle(float* angle, int side);
  virtual bool LButtonDown3D(float x, float y);
  virtual void Render3D();
  virtual void ShowResultDialog(int type, int redScore, int blackScore);
  // activeBoardRect from the 3D or the flat board rectangle.
  virtual void SelectBoardRect();
  // SelectBoardRect; then the move list, its four buttons, the text box, ChatSend and
  // Screenshots to their skin places.
  virtual void PlaceChatButtons();

  // --- operations of the game flow ---
  void SetSelfInfo(const std::string& name, const std::string& grade, const std::string& face,
                   const std::string& scoreText);
  void SetOpponentInfo(const std::string& name, const std::string& grade,
                       const std::string& face, const std::string& scoreText);
  void ApplyRemoteMove(const BoardCell* from, const BoardCell* to);
  void StartGame(int ownSide, int firstSide, bool playSound);
  void RestoreGame(int ownSide, const GameStateRecord& state);
  void SetTimeRule(const float game[3], const float step[3], const float limit[3]);
  void SetDrawOffer(bool on);
  void UndoMoves(int keep);
  void OnGameOver(int type, int redScore, int blackScore);
  // "[系统]" + text (prefixed) or the text alone, as one red line of the text box.
  void AddSystemText(const char* text, bool prefixed);
  void AddSelfChat(const char* text);
  void AddOpponentChat(const char* text);
  HCHANNEL PlaySound(int index);
  void PlayMusic(bool on);
  // Resets board, move list and every flag, then reads the three settings of Setup.ini.
  void LoadSetup();
  void ShowProducerInfo();
  bool IsTopWindow();
  float ColToX(int col);
  float RowToY(int row);
  int XToCol(float x);
  int YToRow(float y);
  void Pick3DSquare(float x, float y, int* row, int* col);
  void DrawClock(float x, float y, float seconds, DWORD color);
  void DrawText(GlyphFont* font, float x, float y, const char* text, DWORD color);
  void CommitMove();
  // The game record as a file; false only when an existing file cannot be replaced.
  bool WriteGameRecord(const char* path);

  // --- dialogs opened by the game messages (each does nothing while its kind is open) ---
  void ShowAskDrawDialog();
  void ShowAskRepentDialog();
  void ShowDisagreeDrawDialog();
  void ShowDisagreeRepentDialog();
  void ShowAskGameTypeDialog();
  void ShowGameTypeNotice(int gameType);

  // --- the end of a game, the table's own commands and keys, the record ---
  // A result arrived and its animation or dialog has not gone yet.
  bool IsResultPendingOrShown();
  // The win or loss animation with its sound, by the winning side.
  void ShowWinner(int winner);
  // Results 4 and 5: the loss sound, the box and the game closed (once).
  void CloseDissolvedTable(int type);
  void AddChatLine(const std::string& name, const char* text, DWORD color);
  // "dlgDraw" or "dlgResign", closable, with the buttons of `group`.
  void OpenRequestDialog(const char* name, int group);
  // The chat input's first line to the chat callback.
  void SendChatInput();
  // Draw (4), Resign (5) and ChatSend (45); false for other ids.
  bool OnTableCommand(int id);
  // Enter (ChatSend) and Esc (leave the game); false for other keys.
  bool OnTableKey(int key);
  // What the record file keeps of the game on the board.
  GameRecordFacts RecordFacts();

  // --- scheduler task bodies ---
  int CaptureSoundTask(CFiberTask* task, int id, const char* name, int value);
  int RedWinTask(CFiberTask* task, int id, const char* name, int value);
  int BlackWinTask(CFiberTask* task, int id, const char* name, int value);

  // --- flag helpers ---
  bool HasFlag(uint32_t bits) const { return (m_Flags & bits) != 0; }
  void SetFlag(uint32_t bits) { m_Flags |= bits; }
  void ClearFlag(uint32_t bits) { m_Flags &= ~bits; }

  // --- the two parts of the layout load that can fail outside the skin ---
  // The chat input of the given width; null when it cannot be made.
  virtual std::unique_ptr<GfxEdit> CreateChatInput(float width);
  // The scheduler's worker; false when it did not start.
  virtual bool StartScheduler();

  // --- the table's state ---
  IGameServices* m_Services = nullptr;
  SendMoveFn m_SendMove = nullptr;
  SendResultReachedFn m_SendResultReached = nullptr;
  SendChatFn m_SendChat = nullptr;
  std::unique_ptr<GlyphFont> m_OwnFont;  // the text box's font ("宋体", 13)
  uint32_t m_Flags = 0;
  CBoardModel m_Board;
  // 1 red or 2 black: decides the board's orientation; 0 before the first game.
  int m_OwnSide = 0;
  std::unique_ptr<GfxEdit> m_ChatInput;
  GuiTextBox* m_TextBox = nullptr;      // control 48 of the window GUI (which owns it)
  GuiListBox* m_HistoryList = nullptr;  // control 1; row i holds move i + 1
  HCHANNEL m_MusicChannel = 0;
  // The rule times StartGame hands to the board model.
  float m_GameTime = 0;
  float m_StepTime = 0;
  float m_LimitTime = 0;
  // Clicks count only inside m_ActiveBoardRect (a copy of the 3D or the flat rectangle).
  hgeRect m_ActiveBoardRect;
  hgeRect m_BoardRect2D;
  hgeRect m_BoardRect3D;
  float m_MoveElapsed = 0;
  float m_MoveVelocityX = 0;
  float m_MoveVelocityY = 0;
  // Cells of m_Board: the selected piece (and the animated move's origin), the animated
  // move's target; null when none.
  BoardCell* m_PendingFrom = nullptr;
  BoardCell* m_PendingTo = nullptr;
  std::string m_SelfFace;
  std::string m_OpponentFace;
  std::string m_SelfName;
  std::string m_OpponentName;
  std::string m_SelfGrade;
  std::string m_OpponentGrade;
  std::string m_SelfScoreText;
  std::string m_OpponentScoreText;
  std::string m_StartOpponentName;  // the result dialog's fallback for m_OpponentName
  hgeSprite* m_ClockDigits[10] = {};  // "sprClockNumber_0" .. "_9", the resource manager's
  // The 3D view's board points, row-major (row * 9 + column, red at the bottom).
  kv2::Grid3D m_Grid3D{};
  float m_ColumnAngles3D[9] = {};
  float m_RowScaleX3D[10] = {};
  float m_RowScaleY3D[10] = {};
  // Nonzero selects the male check voice.
  uint8_t m_VoiceSelf = 0;
  uint8_t m_VoiceOpponent = 0;
  // The last OnGameOver and how long its animation has run.
  int m_ResultType = 0;
  int m_RedScore = 0;
  int m_BlackScore = 0;
  float m_ResultTimer = 0;
  HCHANNEL m_MoveSoundChannel = 0;
  CElapsedClock m_SceneClock;
  CTaskScheduler m_Scheduler;
  double m_LastClockTime = 0;
  // The ready marks are drawn only while set.
  uint8_t m_ReadyMarksShown = 0;
  // A win or loss waits for its task (1.5 s) to start the animation.
  bool m_ResultPending = false;
  // The room was dissolved or the opponent left: the table is closing.
  bool m_TableClosing = false;

  // The skin's table layout (LoadLayout). After the load Board_Grids_Offset_X/_Y hold the
  // grid origin on screen (Board_Offset added once).
  BoardLayout m_Layout;

  // --- play and drawing, inside the scene ---
  // The flat grid's origin on screen (the window position added) and its cell size.
  kv2::FlatGrid FlatGridOnScreen() const;
  // Whether a click at (x, y) may reach the board: on top, inside the board, no animation,
  // lock or watching, and the list on its last row.
  bool TakesBoardClick(float x, float y);
  bool ShowsEarlierPosition() const;
  // A click on a square: selects a piece of the side to move, or sends the move to it.
  void ClickSquare(int row, int col);
  bool IsGameRunning() const;
  void UpdateTableButtons();
  // The move list: one row appended (and selected), the last row selected and shown, and
  // every row made again from the board's records.
  void AddHistoryRow(const std::string& text);
  void SelectLastHistoryRow();
  void RebuildHistoryList();
  // Commands 1 and 38-41 of the move list and its buttons.
  bool OnListCommand(int id);
  // "sprChess_" and the piece's sprite name; empty for no piece.
  static const std::string& PieceSprite(int side, int type);
  // The record of the move the board shows last, or null.
  const MoveRecord* ShownLastMove() const;
  // What both views draw after the pieces: marks, panels, turn lights, clocks, counter.
  void RenderTableInfo(DWORD blink);
  void RenderFace(const std::string& path, float x, float y);
  void RenderCheckMark(float x, float y, DWORD blink);
  void RenderChatInput();
  // The rank on screen of a board row in the 3D view.
  int ScreenRow3D(int row) const;

  // The animated move as it was when it started (the cells may be rewritten meanwhile).
  BoardCell m_MovingPiece{};
  BoardCell m_MovingTarget{};
  // The players' faces are drawn through this one sprite.
  std::unique_ptr<hgeSprite> m_FaceSprite;
};
