// CBoardWnd: the xiangqi board of dravo-tolvic as a window. It is the edit control 1057 of its
// owner's template (the game view or the playback panel), subclassed and placed by the owner.
// It owns the board core (squares, side to move, history, the rules), draws the board and the
// pieces with GDI from bitmaps, takes the local player's clicks (a button release is a click;
// presses are swallowed, so the edit control's own behaviour never runs), shows arriving
// moves, takes moves back and steps through a finished or loaded game.
//
// The rules' boxes are message boxes on the board; their draw question is the request dialog
// centred on the board. Sounds go to the host (IGameHost::PlaySound) when the owner has them on.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/gdi_classes.h"
#include "tolvic/board/board_core.h"

class IGameHost;

namespace tolvic {

// Where the board and its pieces lie in the window.
struct BoardGeometry {
  int boardBitmap;
  int originX, originY;
  int cellWidth, cellHeight;
  int pieceWidth, pieceHeight;
};
// The geometry for a maximised window's width and the board style (old: the classic board).
BoardGeometry GeometryFor(int maximizedWidth, bool oldBoard);

class CBoardWnd : public CEdit, public IBoardDisplay, public IRulePrompts {
 public:
  static constexpr UINT_PTR kBlinkTimer = 1;
  static constexpr UINT kBlinkMs = 300;
  static constexpr UINT kFlashMs = 300;
  static constexpr COLORREF kPieceKey = RGB(214, 165, 74);
  static constexpr COLORREF kMarkColour = RGB(50, 50, 200);
  static constexpr int kDigitBitmap = 311;
  static constexpr int kDigitWidth = 13, kDigitHeight = 23;

  CBoardWnd();
  ~CBoardWnd() override;

  // --- Set-up ------------------------------------------------------------------------------
  // Once the window exists: geometry and board bitmap, the owner's strips (not owned), the
  // off-screen size and the owner; empties the board, own side red, play mode free.
  int LoadBitmaps(HBITMAP redStrip, HBITMAP blackStrip, int width, int height, IBoardOwner* owner,
                  int oldBoard);
  // A change of board style: the same choice of geometry and bitmap; the game stays.
  int ChangeBitmaps(HBITMAP redStrip, HBITMAP blackStrip, int width, int height, int oldBoard);
  // The host the sounds go to (the module's IGameHost); null plays nothing.
  void SetGameHost(IGameHost* host) { m_Host = host; }

  // --- The game ------------------------------------------------------------------------------
  // Start position for the own side; no redraw (the caller redraws).
  void Reset();
  // Empty board, both turn notices, redrawn.
  void NewGame();
  // The whole board into `dc`, or into a DC of its own when none is given.
  void Redraw(CDC* dc = nullptr);
  void SetInputLock(int locked) { m_InputLocked = locked; }
  int InputLocked() const { return m_InputLocked; }
  void SetAnimate(int animate) { m_Animate = animate; }
  void SetReplayMode(int replay) { m_ReplayMode = replay; }
  // Replay from the end of the history.
  void EnterReplay();
  // The marks of the history entry at the replay index (none before the first).
  void ShowReplayMarks();
  int ApplyRemoteMove(uint8_t piece, int fromFile, int fromRank, int toFile, int toRank,
                      int replay);
  int TakeBack();
  int ReplayForward();
  int ReplayBack();
  void FinishGame(const char* recordName);
  // The server's data cannot be played on: tells the server (as the mode asks), empties the
  // board with a box, and offers to save the record.
  void StopOnDataError(const char* text, int len);
  // Digit 0..9 over the last moved piece.
  void ShowCountdownDigit(int digit);
  // The record file (board_wnd_record.cpp). WriteRecord: the history under `name` into the
  // record folder (autoPath 1) or where the save dialog says (0); `useRaw` changes nothing.
  // 1 written, 0 not (cancelled, or the file could not be written, which is shown).
  int WriteRecord(const char* name, int autoPath, int useRaw);
  // The save offer at the end of a game, as the setting "SaveOption" says: 0 ask (the save
  // dialog; "保存" writes through the save file dialog and into the record folder), 2 never,
  // any other value into the record folder without asking.
  virtual int PromptSaveRecord(const char* recordName);
  // The folder records go to: the host's, or "Record" when the host has none.
  std::string RecordFolder() const;

  // --- State the owners read and write --------------------------------------------------------
  CBoardCore& Core() { return m_Core; }
  const CBoardCore& Core() const { return m_Core; }
  const BoardGeometry& Geometry() const { return m_Geometry; }
  int m_ReplayIndex = 0;  // while replaying: the last applied entry, -1 none
  int m_ReplayMode = 0;

  // Selection and last move, for the owners and tests.
  bool HasSelection() const { return m_HasSelection != 0; }
  int SelectedFile() const { return m_SelFile; }
  int SelectedRank() const { return m_SelRank; }
  int BlinkShown() const { return m_BlinkShown; }
  bool LastMove(int& fromFile, int& fromRank, int& toFile, int& toRank) const;

  // --- IBoardDisplay / IRulePrompts (the core calls them) -------------------------------------
  void ShowLocalMove(const HistoryMove& move) override;
  void ShowArrivingMove(const HistoryMove& move, int replay) override;
  void PlaySound(const char* name) override;
  void ShowMessage(const std::string& text, const std::string& caption, unsigned icon) override;
  int AskRequest(const std::string& text) override;

 protected:
  void OnPaint();
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnRButtonDown(UINT flags, CPoint point);
  void OnTimer(UINT_PTR id);
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  DECLARE_MESSAGE_MAP()

 private:
  // Drawing (board_wnd_draw.cpp). Each takes the DC it draws on.
  void DrawPiece(HDC dc, uint8_t piece, int file, int rank);
  void EraseSquare(HDC dc, int file, int rank);
  void RedrawSquare(HDC dc, int file, int rank);  // the piece standing there, or the board
  void DrawMarks(HDC dc, int fromFile, int fromRank, int toFile, int toRank);
  void ClearLastMoveMarks(HDC dc);
  void DrawMove(const HistoryMove& move);
  void BlinkStep(HDC dc);
  void FlashMovingPiece(uint8_t piece, int file, int rank);
  int PieceX(int file) const;
  int PieceY(int rank) const;

  // Input (board_wnd.cpp).
  int CanSelect(int file, int rank) const;
  int SelectPiece(int file, int rank);
  void Deselect();
  int MoveSelectedTo(int toFile, int toRank);
  void EndSelection(HDC dc);
  void StopBlink();
  void PlayIfEnabled(const char* name);
  void ChooseGeometry(int oldBoard);
  void ClearLastMove();

  // Counters after a take-back (board_wnd_moves.cpp).
  void ShowCountersAfterTakeBack();

  CBoardCore m_Core;
  HBITMAP m_BoardBitmap = nullptr;
  HBITMAP m_RedPieces = nullptr;
  HBITMAP m_BlackPieces = nullptr;
  int m_BoardWidth = 0;
  int m_BoardHeight = 0;
  int m_LastFromFile = 9, m_LastFromRank = 10, m_LastToFile = 9, m_LastToRank = 10;
  int m_BlinkShown = 0;
  int m_HasSelection = 0;
  UINT_PTR m_BlinkTimer = 0;
  uint8_t m_SelPiece = kEmpty;
  int m_SelFile = 9, m_SelRank = 10;
  HCURSOR m_Cursor = nullptr;
  BoardGeometry m_Geometry{};
  IBoardOwner* m_Owner = nullptr;
  IGameHost* m_Host = nullptr;
  int m_InputLocked = 0;
  int m_Animate = 1;
};

}  // namespace tolvic
