// Commands of the game at the table: ready and start, the game type, requests and answers.
#include "kv2/client/board_scene.h"
#include "kv2/client/client_state.h"
#include "kv2/client/command_handlers.h"
#include "kv2/client/command_support.h"
#include "kv2/client/game_msg_senders.h"
#include "kv2/client/game_services.h"

namespace {

constexpr int kQuickGame = 258;
constexpr int kNormalGame = 257;
// These ids serve both as the radio buttons' control ids and as the ids of the commands they fire.
constexpr int kQuickGameButton = 23;
constexpr int kNormalGameButton = 24;

// Own ready: set by the start and game-type commands.
void MarkSelfReady(CBoardScene* scene) {
  // The scene is null while no board is loaded; the callers then still send their messages.
  if (scene == nullptr) return;
  scene->SetFlag(SCENE_SELF_READY);
  scene->m_ReadyMarksShown = 1;
}

void RequestStart() {
  if (IGameServices* services = GetGameServices()) services->GameStartReq();
}

}  // namespace

void CStartCommand::Invoke(CSkinWindow*) {
  CBoardScene* scene = GetBoardScene();
  // The flag is already set when GameStartReq runs; the visible mark follows after the call.
  if (scene != nullptr) scene->SetFlag(SCENE_SELF_READY);
  RequestStart();
  if (scene != nullptr) scene->m_ReadyMarksShown = 1;
}

void CRepentCommand::Invoke(CSkinWindow*) {
  if (CBoardScene* scene = GetBoardScene()) scene->SetFlag(SCENE_UNDO_PENDING);
  SendRepentRequest(GetGameServices());
}

void CSetGameTypeCommand::Invoke(CSkinWindow* window) {
  // The choice must be read before CloseCommandWindow, which deletes the window and its buttons.
  // With neither button pressed, or no such button, the normal game is sent.
  const int type = IsButtonPressed(window, kQuickGameButton) ? kQuickGame : kNormalGame;
  SendGameType(GetGameServices(), type);
  RequestStart();
  CloseCommandWindow(window, "CSetGameTypeCommand::Invoke");
  CBoardScene* scene = GetBoardScene();
  MarkSelfReady(scene);
  if (scene != nullptr) scene->ClearFlag(SCENE_ASKING_GAME_TYPE);
}

// The two radio commands each set both buttons, so exactly one stays pressed whatever the state
// was before.
void CQuickGameCommand::Invoke(CSkinWindow* window) {
  SetButtonPressed(window, kQuickGameButton, true);
  SetButtonPressed(window, kNormalGameButton, false);
}

void CNormalGameCommand::Invoke(CSkinWindow* window) {
  SetButtonPressed(window, kNormalGameButton, true);
  SetButtonPressed(window, kQuickGameButton, false);
}

void COK3Command::Invoke(CSkinWindow* window) {
  // The window is gone after this line; the rest works on the scene and the services only.
  CloseCommandWindow(window, "COK3Command::Invoke");
  RequestStart();
  CBoardScene* scene = GetBoardScene();
  if (scene != nullptr) scene->ClearFlag(SCENE_TYPE_NOTICE);
  MarkSelfReady(scene);
}

// Unlike CSetGameTypeCommand, this sends the type without a GameStartReq, and the window it is
// given is not used.
void CNormalGameStartCommand::Invoke(CSkinWindow*) {
  SendGameType(GetGameServices(), kNormalGame);
  CBoardScene* scene = GetBoardScene();
  MarkSelfReady(scene);
  if (scene != nullptr) scene->ClearFlag(SCENE_ASKING_GAME_TYPE);
}

void CCancelCommand::Invoke(CSkinWindow* window) {
  CloseCommandWindow(window, "CCancelCommand::Invoke");
}

void CWantResignCommand::Invoke(CSkinWindow* window) {
  // If the command arose on the board scene, the close is refused and the resignation is still
  // sent.
  CloseCommandWindow(window, "CWantResignCommand::Invoke");
  SendResign(GetGameServices());
}

void CWantDrawCommand::Invoke(CSkinWindow* window) {
  CloseCommandWindow(window, "CWantDrawCommand::Invoke");
  // Marks the own offer as pending before the request goes out; ResetTableAfterResult does not
  // carry this flag over to the next game.
  if (CBoardScene* scene = GetBoardScene()) scene->SetFlag(SCENE_DRAW_PENDING);
  SendDrawRequest(GetGameServices());
}

namespace {

// The draw question's answers: both sides' agreement cleared before the answer goes.
void AnswerDraw(CSkinWindow* window, bool agree) {
  CloseCommandWindow(window, "AnswerDraw");
  if (CBoardScene* scene = GetBoardScene()) {
    scene->SetDrawOffer(false);
    scene->ClearFlag(SCENE_DRAW_QUESTION);
  }
  SendDrawAnswer(GetGameServices(), agree);
}

// Follows the same order as AnswerDraw, but there is no offer to withdraw, only the question flag.
void AnswerRepent(CSkinWindow* window, bool agree) {
  CloseCommandWindow(window, "AnswerRepent");
  if (CBoardScene* scene = GetBoardScene()) scene->ClearFlag(SCENE_UNDO_QUESTION);
  SendRepentAnswer(GetGameServices(), agree);
}

}  // namespace

void CAgreeDrawCommand::Invoke(CSkinWindow* window) { AnswerDraw(window, true); }
void CDisagreeDrawCommand::Invoke(CSkinWindow* window) { AnswerDraw(window, false); }
void CAgreeRepentCommand::Invoke(CSkinWindow* window) { AnswerRepent(window, true); }
void CDisagreeRepentCommand::Invoke(CSkinWindow* window) { AnswerRepent(window, false); }
