// The board scene on the 3D table: its fixed points, the lean of its files and the scale of
// its ranks, and the table drawn with every sprite scaled and turned to stand on it.
#include <cmath>
#include <numbers>

#include "engines/hge/hge_resource_manager.h"
#include "kv2/client/board_draw_values.h"
#include "kv2/client/board_scene.h"
#include "kv2/client/client_state.h"
#include "kv2/client/frame_loop.h"

namespace {

// Prepares the geometry of the 3D table and draws the table with it. Load3DGrid must run first,
// since the column angles and row scales are computed from its points; Render3D then reads all
// three for every piece. Points are asked for by board row and column and turned to the player's
// side, while the row scales are stored by screen rank and reached through ScreenRow3D. The moving
// piece, panels, check mark and chat input follow the standing pieces.
hgeSprite* Sprite(const char* name) {
  hgeResourceManager* resources = GetResourceManager();
  return resources != nullptr ? resources->GetSprite(name) : nullptr;
}

void RenderAt(const char* name, float x, float y) {
  if (hgeSprite* sprite = Sprite(name)) sprite->Render(x, y);
}

// Angle in radians, then horizontal and vertical scale. The sprite keeps whatever colour was set
// last; the overload below sets one.
void RenderTurned(const char* name, float x, float y, float angle, float hs, float vs) {
  if (hgeSprite* sprite = Sprite(name)) sprite->RenderEx(x, y, angle, hs, vs);
}

void RenderTurned(const char* name, float x, float y, float angle, float hs, float vs,
                  DWORD colour) {
  if (hgeSprite* sprite = Sprite(name)) {
    sprite->SetColor(colour);
    sprite->RenderEx(x, y, angle, hs, vs);
  }
}

}  // namespace

// Points and rectangle are replaced together so that they agree. Clicks test m_ActiveBoardRect, a
// copy, which keeps its old value until SelectBoardRect runs.
void CBoardScene::Load3DGrid() {
  m_Grid3D = kv2::Fixed3DGrid();
  m_BoardRect3D = kv2::Board3DRect(m_Grid3D);
}

void CBoardScene::Compute3DColumnAngles() {
  const std::array<float, 9> angles = kv2::Compute3DColumnAngles(m_Grid3D);
  for (size_t c = 0; c < angles.size(); ++c) m_ColumnAngles3D[c] = angles[c];
}

// One pair of scales per rank, by screen row from the top, so a change of own side needs no new
// computation.
void CBoardScene::Compute3DRowScales() {
  std::array<float, 10> sx{}, sy{};
  kv2::Compute3DRowScales(m_Grid3D, sx, sy);
  for (size_t r = 0; r < sx.size(); ++r) {
    m_RowScaleX3D[r] = sx[r];
    m_RowScaleY3D[r] = sy[r];
  }
}

// Takes board coordinates, not screen ones: for own side 2, row 9, column 8 is the top-left point
// of the table.
float CBoardScene::Get3DGridX(int row, int col) {
  return kv2::Grid3DPoint(m_Grid3D, m_OwnSide, row, col).x;
}

float CBoardScene::Get3DGridY(int row, int col) {
  return kv2::Grid3DPoint(m_Grid3D, m_OwnSide, row, col).y;
}

// The angle is both input and output: the caller puts the file's lean in, and the result for that
// side replaces it.
void CBoardScene::GetPieceAngle(float* angle, int side) {
  if (angle != nullptr) *angle = kv2::PieceAngle(*angle, m_OwnSide, side);
}

// For black the ranks are mirrored, so board row 2 is screen row 7; otherwise the row is
// unchanged. A row off the board gives 0, which keeps the scale arrays from being read out of
// range.
int CBoardScene::ScreenRow3D(int row) const {
  if (row < 0 || row >= kBoardRows) return 0;
  return m_OwnSide == SIDE_BLACK ? kBoardRows - 1 - row : row;
}

void CBoardScene::Render3D() {
  RenderAt("sprChessBoard_3DBackground", m_Layout.Board_Offset_X, m_Layout.Board_Offset_Y);
  RenderAt("sprSelfBackGround_3D", m_Layout.Board_self_BackGround_X,
           m_Layout.Board_self_BackGround_Y);
  RenderAt("sprOpponentBackGround_3D", m_Layout.Board_Opponent_BackGround_X,
           m_Layout.Board_Opponent_BackGround_Y);
  RenderAt("sprSystemBackGround", m_Layout.Board_System_BackGround_X,
           m_Layout.Board_System_BackGround_Y);
  RenderAt("sprDaPuBackGround_3D", m_Layout.Board_DaPu_BackGround_X,
           m_Layout.Board_DaPu_BackGround_Y);

  const DWORD blink = kv2::BlinkColour(GetSceneTime());
  const MoveRecord* last = ShownLastMove();
  const float dx = m_Layout.Chess_D3_Offest_X, dy = m_Layout.Chess_D3_Offest_Y;
  for (int r = 0; r < kBoardRows; ++r) {
    const float hs = m_RowScaleX3D[ScreenRow3D(r)], vs = m_RowScaleY3D[ScreenRow3D(r)];
    for (int c = 0; c < kBoardColumns; ++c) {
      const float x = Get3DGridX(r, c), y = Get3DGridY(r, c);
      if (last != nullptr) {
        if (last->from.row == r && last->from.column == c)
          RenderTurned("sprChessGrid_BeforeMove", x, y, 0, hs, vs, kv2::kOpaqueWhite);
        if (last->to.row == r && last->to.column == c)
          RenderTurned("sprChessGrid_AfterMove", x, y, 0, hs, vs,
                       m_PendingFrom != nullptr ? kv2::kOpaqueWhite : blink);
      }
      const BoardCell& cell = m_Board.m_Cells[r][c];
      if (cell.side == SIDE_NONE) continue;
      // The frame under the piece is stretched beyond the rank's own scale: at hs and vs 0.5 it is
      // drawn at 0.85 by 0.7. It takes the plain lean of the file, while the piece's angle also
      // depends on its side.
      RenderTurned("sprYQIziKuang_2", x, y, m_ColumnAngles3D[c], 1.7f * hs, 1.4f * vs);
      float angle = m_ColumnAngles3D[c];
      GetPieceAngle(&angle, cell.side);
      if (&cell == m_PendingFrom) RenderTurned("sprChessGrid_Selected", x, y, angle, hs, vs, blink);
      // The opponent's pieces sit a little up and to the right on the slanted table.
      const bool own = cell.side == m_OwnSide;
      RenderTurned(PieceSprite(cell.side, cell.type).c_str(), own ? x + dx : x + dx + 1,
                   own ? y + dy : y + dy - 1.5f, angle, hs, vs);
    }
  }

  if (HasFlag(SCENE_MOVE_ANIMATING) && m_PendingFrom != nullptr) {
    const int fr = m_MovingPiece.row, fc = m_MovingPiece.column;
    const float x = Get3DGridX(fr, fc) + m_MoveVelocityX * m_MoveElapsed;
    const float y = Get3DGridY(fr, fc) + m_MoveVelocityY * m_MoveElapsed;
    // The origin rank's scales are kept for the whole way, so the piece does not change size until
    // it stands on its new square.
    const float hs = m_RowScaleX3D[ScreenRow3D(fr)], vs = m_RowScaleY3D[ScreenRow3D(fr)];
    // The file index is checked here because, unlike the row in ScreenRow3D, nothing else guards
    // it.
    const float lean = IsOnBoard(fr, fc) ? m_ColumnAngles3D[fc] : 0.0f;
    RenderTurned("sprYQIziKuang_2", x, y, lean, 1.7f * hs, 1.6f * vs);
    RenderTurned(PieceSprite(m_MovingPiece.side, m_MovingPiece.type).c_str(), x + dx, y + dy, lean,
                 hs, vs);
    if (hgeResourceManager* resources = GetResourceManager()) {
      if (hgeAnimation* take = resources->GetAnimation("Anim_TakeChess")) {
        // Drawn at the moving piece during any animated move, quiet or capturing, and turned by
        // half a circle when the side to move is not the player's own.
        const bool ownTurn = m_Board.m_SideToMove == m_OwnSide;
        take->RenderEx(x, y, ownTurn ? 0.0f : std::numbers::pi_v<float>, 1.0f, 1.0f);
      }
    }
  }

  RenderTableInfo(blink);
  // Same mark as in the flat view, but at the skin's separate 3D place.
  RenderCheckMark(m_Layout.CheckFlag_Offset_X_3D, m_Layout.CheckFlag_Offset_Y_3D, blink);
  RenderChatInput();
}
