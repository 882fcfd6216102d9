// The command handlers of the game client: one class per command id, each with one instance,
// registered in the command map by RegisterCommandHandlers (called once when the client is
// made; a static library would drop handlers that registered themselves, since nothing
// names them). A handler gets the window the command arose on; one that closes it reads its
// controls first and touches it no more after.
#pragma once

#include "kv2/client/command_map.h"

// 2 Start: own ready mark, the start request
class CStartCommand : public CCommandHandler {
 public:
  void Invoke(CSkinWindow* window) override;
};

// 3 Repent: asks the opponent to take a move back
class CRepentCommand : public CCommandHandler {
 public:
  void Invoke(CSkinWindow* window) override;
};

// 6 ViewHistory: the game record to the record viewer
class CViewHistoryCommand : public CCommandHandler {
 public:
  void Invoke(CSkinWindow* window) override;
};

// 9 GameShop: the shop page
class CGameShopCommand : public CCommandHandler {
 public:
  void Invoke(CSkinWindow* window) override;
};

// 10 MinimizeWindow: the game window minimised
class CMinimizeWindowCommand : public CCommandHandler {
 public:
  void Invoke(CSkinWindow* window) override;
};

// 11 (no button) the engine window and its parent maximised
class CMaximizeCommand : public CCommandHandler {
 public:
  void Invoke(CSkinWindow* window) override;
};

// 12 (no button) the engine window and its parent restored
class CRestoreCommand : public CCommandHandler {
 public:
  void Invoke(CSkinWindow* window) override;
};

// 13 CloseWindow, GameOption_QuitGame: the game closes
class CCloseWindowCommand : public CCommandHandler {
 public:
  void Invoke(CSkinWindow* window) override;
};

// 14 OK: the game closes (the room was dissolved)
class COKCommand : public CCommandHandler {
 public:
  void Invoke(CSkinWindow* window) override;
};

// 15 ChangeSkin: the flat/3D switch
class CChangeSkinCommand : public CCommandHandler {
 public:
  void Invoke(CSkinWindow* window) override;
};

// 16 Help: the help page in the browser
class CHelpCommand : public CCommandHandler {
 public:
  void Invoke(CSkinWindow* window) override;
};

// 17 Options: the options dialog
class COptionsCommand : public CCommandHandler {
 public:
  void Invoke(CSkinWindow* window) override;
};

// 20 OptionOK: sound and music switches kept
class COptionOKCommand : public CCommandHandler {
 public:
  void Invoke(CSkinWindow* window) override;
};

// 21 Producer: the producer text
class CProducerCommand : public CCommandHandler {
 public:
  void Invoke(CSkinWindow* window) override;
};

// 22 SetGameType (and the question's time-out): the game type answered
class CSetGameTypeCommand : public CCommandHandler {
 public:
  void Invoke(CSkinWindow* window) override;
};

// 23 QuickGame: the quick-game radio button
class CQuickGameCommand : public CCommandHandler {
 public:
  void Invoke(CSkinWindow* window) override;
};

// 24 NormalGame: the normal-game radio button
class CNormalGameCommand : public CCommandHandler {
 public:
  void Invoke(CSkinWindow* window) override;
};

// 25 OK3: the game-type notice seen, the start request
class COK3Command : public CCommandHandler {
 public:
  void Invoke(CSkinWindow* window) override;
};

// 26 Cancel, OptionCancel, OK2: the dialog closes
class CCancelCommand : public CCommandHandler {
 public:
  void Invoke(CSkinWindow* window) override;
};

// 27 OkResult: the table reset for the next game
class COkResultCommand : public CCommandHandler {
 public:
  void Invoke(CSkinWindow* window) override;
};

// 28 SaveResult: the record saved, then the reset
class CSaveResultCommand : public CCommandHandler {
 public:
  void Invoke(CSkinWindow* window) override;
};

// 29 WantResign: the game resigned
class CWantResignCommand : public CCommandHandler {
 public:
  void Invoke(CSkinWindow* window) override;
};

// 30 WantDraw: a draw offered
class CWantDrawCommand : public CCommandHandler {
 public:
  void Invoke(CSkinWindow* window) override;
};

// 31 AgreeDraw of the draw question: agreed
class CAgreeDrawCommand : public CCommandHandler {
 public:
  void Invoke(CSkinWindow* window) override;
};

// 32 DisagreeDraw of the draw question: refused
class CDisagreeDrawCommand : public CCommandHandler {
 public:
  void Invoke(CSkinWindow* window) override;
};

// 34 AgreeDraw of the take-back question: agreed
class CAgreeRepentCommand : public CCommandHandler {
 public:
  void Invoke(CSkinWindow* window) override;
};

// 35 DisagreeDraw of the take-back question: refused
class CDisagreeRepentCommand : public CCommandHandler {
 public:
  void Invoke(CSkinWindow* window) override;
};

// 46 Screenshots: the picture saved and its folder shown
class CScreenshotsCommand : public CCommandHandler {
 public:
  void Invoke(CSkinWindow* window) override;
};

// 47 (no button) a normal game asked for, no window closed
class CNormalGameStartCommand : public CCommandHandler {
 public:
  void Invoke(CSkinWindow* window) override;
};

// Puts the 29 handlers into the command map (again: the same entries).
void RegisterCommandHandlers();
