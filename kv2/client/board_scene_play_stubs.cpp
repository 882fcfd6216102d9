// Play operations of the board scene not built yet: placeholders that keep the table still
// (no clicks, no moves). The few with a body are complete.
#include "kv2/client/board_scene.h"

// Most bodies here do nothing and return a neutral value, so callers still link and run while
// clicks, keys and commands come back as not handled. A few do real work: they copy the game state
// out, store the players' texts and pass a draw offer to the board. A program may hold only one
// definition of each member, so a body has to leave this file once another linked file defines the
// same one.
void CBoardScene::Update(float, float, float) {}
bool CBoardScene::LButtonDown(float, float) { return false; }
bool CBoardScene::KeyClick(int) { return false; }
bool CBoardScene::OnCommand(int) { return false; }
void CBoardScene::StartMoveAnimation(BoardCell*, BoardCell*) {}
// The caller's record is overwritten as a whole, and a null pointer is ignored.
void CBoardScene::GetGameState(GameStateRecord* state) {
  if (state != nullptr) *state = m_Board.GetGameState();
}
void CBoardScene::Load3DGrid() {}
float CBoardScene::Get3DGridX(int, int) { return 0; }
float CBoardScene::Get3DGridY(int, int) { return 0; }
bool CBoardScene::LButtonDown3D(float, float) { return false; }

void CBoardScene::SetSelfInfo(const std::string& name, const std::string& grade,
                              const std::string& face, const std::string& scoreText) {
  m_SelfName = name;
  m_SelfGrade = grade;
  m_SelfFace = face;
  m_SelfScoreText = scoreText;
}

void CBoardScene::SetOpponentInfo(const std::string& name, const std::string& grade,
                                  const std::string& face, const std::string& scoreText) {
  m_OpponentName = name;
  m_OpponentGrade = grade;
  m_OpponentFace = face;
  m_OpponentScoreText = scoreText;
}

void CBoardScene::ApplyRemoteMove(const BoardCell*, const BoardCell*) {}
void CBoardScene::StartGame(int, int, bool) {}
void CBoardScene::RestoreGame(int, const GameStateRecord&) {}
void CBoardScene::SetTimeRule(const float*, const float*, const float*) {}

void CBoardScene::SetDrawOffer(bool on) { m_Board.SetDrawAgree(on ? m_Board.m_SideToMove : 0); }

void CBoardScene::UndoMoves(int) {}
HCHANNEL CBoardScene::PlaySound(int) { return 0; }
bool CBoardScene::IsTopWindow() { return false; }
float CBoardScene::ColToX(int) { return 0; }
float CBoardScene::RowToY(int) { return 0; }
// Squares count from 0, so -1 can't be mistaken for a real column or row.
int CBoardScene::XToCol(float) { return -1; }
int CBoardScene::YToRow(float) { return -1; }
// Each output is checked on its own, so a caller may pass null for one it doesn't need.
void CBoardScene::Pick3DSquare(float, float, int* row, int* col) {
  if (row != nullptr) *row = -1;
  if (col != nullptr) *col = -1;
}
void CBoardScene::CommitMove() {}
int CBoardScene::CaptureSoundTask(CFiberTask*, int, const char*, int) { return 0; }
