// The board scene's drawing: the table in the flat view, what the flat and the 3D view share
// (marks, panels, turn lights, clocks, the move counter, the chat input), the result
// animations over the controls, the clocks' digits, texts and the board cursor.
#include <array>
#include <string>

#include "engines/hge/hge_resource_manager.h"
#include "kv2/client/board_draw_values.h"
#include "kv2/client/board_scene.h"
#include "kv2/client/client_state.h"
#include "kv2/client/frame_loop.h"
#include "kv2/client/gfx_edit.h"
#include "kv2/client/glyph_font.h"
#include "kv2/client/gui_list_box.h"
#include "kv2/client/move_notation.h"

namespace {

// Paints the table every frame from the scene's state without changing the game. Render picks the
// flat or the 3D view by one flag; each view lays down the backgrounds, then marks and pieces,
// then the moving piece, and ends with the shared RenderTableInfo, RenderCheckMark and
// RenderChatInput, so later calls cover earlier ones. RenderOverlay is a separate pass for the
// result animations. Sprites and animations are looked up by name at each draw, and a missing one
// is skipped. MouseMove is the input side: it asks the board model about the square under the
// mouse and sets only the cursor.
hgeResourceManager* Resources() { return GetResourceManager(); }

hgeSprite* Sprite(const char* name) {
  hgeResourceManager* resources = Resources();
  return resources != nullptr ? resources->GetSprite(name) : nullptr;
}

hgeAnimation* Animation(const char* name) {
  hgeResourceManager* resources = Resources();
  return resources != nullptr ? resources->GetAnimation(name) : nullptr;
}

// Draws with the colour the sprite already has. The manager hands out the same sprite object each
// time, so a name once drawn through RenderColoured keeps that tint here.
void RenderAt(const char* name, float x, float y) {
  if (hgeSprite* sprite = Sprite(name)) sprite->Render(x, y);
}

// The colour stays in the shared sprite after the call, which is why a blinking mark must pass its
// colour on each draw, even when it is plain white.
void RenderColoured(const char* name, float x, float y, DWORD colour) {
  if (hgeSprite* sprite = Sprite(name)) {
    sprite->SetColor(colour);
    sprite->Render(x, y);
  }
}

}  // namespace

// The name table is built once, on the first call, and indexed by side and type; row 0 stays empty
// because sides start at 1. Returning a reference to static storage lets callers pass c_str()
// straight on and saves building a string per piece per frame. The range check must come before
// the indexing.
const std::string& CBoardScene::PieceSprite(int side, int type) {
  static const auto names = [] {
    std::array<std::array<std::string, 8>, 3> table;
    for (int s = SIDE_RED; s <= SIDE_BLACK; ++s)
      for (int t = PIECE_GENERAL; t <= PIECE_SOLDIER; ++t)
        table[s][t] = "sprChess_" + GetPieceSpriteName(s, t);
    return table;
  }();
  static const std::string none;
  return IsPlayingSide(side) && type >= PIECE_GENERAL && type <= PIECE_SOLDIER ? names[side][type]
                                                                               : none;
}

const MoveRecord* CBoardScene::ShownLastMove() const {
  const int position = m_Board.m_ReplayPos;
  // The replay position counts the moves shown, so position 1 means moves[0]. Position 0, the
  // start of a game, has no last move and gives null, and callers then draw no move marks.
  if (position < 1 || position > m_Board.GetMoveCount()) return nullptr;
  return &m_Board.GetGameState().moves[static_cast<size_t>(position - 1)];
}

void CBoardScene::Render() {
  if (HasFlag(SCENE_BOARD_3D)) {
    Render3D();
  } else {
    Render2D();
  }
}

void CBoardScene::Render2D() {
  const float ox = m_Layout.Board_Offset_X, oy = m_Layout.Board_Offset_Y;
  RenderAt("sprChessBoard_Background", ox, oy);
  RenderAt("sprSelfBackGround", m_Layout.Board_self_BackGround_X, m_Layout.Board_self_BackGround_Y);
  RenderAt("sprOpponentBackGround", m_Layout.Board_Opponent_BackGround_X,
           m_Layout.Board_Opponent_BackGround_Y);
  RenderAt("sprSystemBackGround", m_Layout.Board_System_BackGround_X,
           m_Layout.Board_System_BackGround_Y);
  RenderAt("sprDaPuBackGround", m_Layout.Board_DaPu_BackGround_X, m_Layout.Board_DaPu_BackGround_Y);

  // Taken once per frame and handed on, so that the marks, turn lights, check mark and clock
  // warning pulse in step.
  const DWORD blink = kv2::BlinkColour(GetSceneTime());
  const MoveRecord* last = ShownLastMove();
  const float px = m_Layout.Chess_PingM_Offest_X, py = m_Layout.Chess_PingM_Offest_Y;
  for (int r = 0; r < kBoardRows; ++r) {
    for (int c = 0; c < kBoardColumns; ++c) {
      const float x = ColToX(c), y = RowToY(r);
      if (last != nullptr) {
        // Both marks go down before the piece of the same square, so the piece stands on them. The
        // target mark blinks only while nothing is selected; after a selection it turns steady and
        // the selected piece's mark blinks instead.
        if (last->from.row == r && last->from.column == c)
          RenderColoured("sprChessGrid_BeforeMove", x, y, kv2::kOpaqueWhite);
        if (last->to.row == r && last->to.column == c)
          RenderColoured("sprChessGrid_AfterMove", x, y,
                         m_PendingFrom != nullptr ? kv2::kOpaqueWhite : blink);
      }
      // Must stay a reference: the selected piece is recognised by comparing this cell's address
      // with m_PendingFrom, which points into m_Cells. A copy would never match.
      const BoardCell& cell = m_Board.m_Cells[r][c];
      if (cell.side == SIDE_NONE) continue;
      RenderAt("sprYQIziKuang_1", x, y);
      if (&cell == m_PendingFrom) RenderColoured("sprChessGrid_Selected", x, y, blink);
      RenderAt(PieceSprite(cell.side, cell.type).c_str(), x + px, y + py);
    }
  }

  // The moving piece, on its way; its origin square keeps it until the commit.
  if (HasFlag(SCENE_MOVE_ANIMATING) && m_PendingFrom != nullptr) {
    // Start point plus velocity times elapsed time: at velocity 200 and elapsed 0.25 the piece is
    // 50 pixels from its origin. The saved m_MovingPiece is read, not the board cell, so a
    // rewritten cell cannot change the piece in flight.
    const float x = ColToX(m_MovingPiece.column) + m_MoveVelocityX * m_MoveElapsed;
    const float y = RowToY(m_MovingPiece.row) + m_MoveVelocityY * m_MoveElapsed;
    RenderAt("sprYQIziKuang_1", x, y);
    RenderAt(PieceSprite(m_MovingPiece.side, m_MovingPiece.type).c_str(), x + px, y + py);
  }

  RenderTableInfo(blink);
  RenderCheckMark(m_Layout.CheckFlag_Offset_X, m_Layout.CheckFlag_Offset_Y, blink);
  RenderChatInput();
}

void CBoardScene::RenderTableInfo(DWORD blink) {
  // True only while red or black is to move. It hides the ready marks during play and is needed
  // for the turn lights, the clock warning and the move counter.
  const bool hasSideToMove = IsPlayingSide(m_Board.m_SideToMove);
  // Ready and option marks.
  if (m_ReadyMarksShown != 0 && !HasFlag(SCENE_ASKING_GAME_TYPE) && !hasSideToMove) {
    if (HasFlag(SCENE_SELF_READY))
      RenderAt("sprGame_Ready", m_Layout.SelfReady_Offset_X, m_Layout.SelfReady_Offset_Y);
    if (HasFlag(SCENE_OPPONENT_READY))
      RenderAt("sprGame_Ready", m_Layout.OpponentReady_Offset_X, m_Layout.OpponentReady_Offset_Y);
  }
  // Independent of m_ReadyMarksShown and of the side to move; only the opponent's ready flag
  // suppresses it.
  if (HasFlag(SCENE_OPTION_NOT_SET) && !HasFlag(SCENE_OPPONENT_READY))
    RenderAt("sprGame_OptionNotSet", m_Layout.OptionNotSet_Offset_X, m_Layout.OptionNotSet_Offset_Y);

  // The players' panels; name, grade and score show only with a face.
  GlyphFont* font = GetGlyphFont();
  const BoardLayout& l = m_Layout;
  if (!m_SelfFace.empty()) {
    RenderFace(m_SelfFace, l.Self_Image_Offset_X, l.Self_Image_Offset_Y);
    DrawText(font, l.Self_NickName_Offset_X, l.Self_NickName_Offset_Y, m_SelfName.c_str(),
             kv2::kTextBlack);
    DrawText(font, l.Self_Grade_Offset_X, l.Self_Grade_Offset_Y + 2, m_SelfGrade.c_str(),
             kv2::kTextBlack);
    DrawText(font, l.Self_Score_Offset.x, l.Self_Score_Offset.y + 4, m_SelfScoreText.c_str(),
             kv2::kTextBlack);
  }
  if (!m_OpponentFace.empty()) {
    RenderFace(m_OpponentFace, l.Opponent_Image_Offset_X, l.Opponent_Image_Offset_Y);
    DrawText(font, l.Opponent_NickName_Offset_X, l.Opponent_NickName_Offset_Y,
             m_OpponentName.c_str(), kv2::kTextBlack);
    DrawText(font, l.Opponent_Grade_Offset_X, l.Opponent_Grade_Offset_Y + 2,
             m_OpponentGrade.c_str(), kv2::kTextBlack);
    DrawText(font, l.Opponent_Score_Offset.x, l.Opponent_Score_Offset.y + 4,
             m_OpponentScoreText.c_str(), kv2::kTextBlack);
  }

  // Turn lights: the side to move's blinks, the other is dim.
  if (m_Board.GetGameState().firstSide != SIDE_NONE && hasSideToMove) {
    const int toMove = m_Board.m_SideToMove;
    const DWORD red = toMove == SIDE_RED ? blink : kv2::kDimWhite;
    const DWORD black = toMove == SIDE_BLACK ? blink : kv2::kDimWhite;
    // The own side's light sits at the lower sprite and the Self place, the opponent's at the
    // upper one. With own side 0 neither branch runs and no light is drawn.
    if (m_OwnSide == SIDE_RED) {
      RenderColoured("sprRedOpFlash_Down", l.Self_Flash_Offset_X, l.Self_Flash_Offset_Y, red);
      RenderColoured("sprBlackOpFlash_Up", l.Opponent_Flash_Offset_X, l.Opponent_Flash_Offset_Y,
                     black);
    } else if (m_OwnSide == SIDE_BLACK) {
      RenderColoured("sprRedOpFlash_Up", l.Opponent_Flash_Offset_X, l.Opponent_Flash_Offset_Y, red);
      RenderColoured("sprBlackOpFlash_Down", l.Self_Flash_Offset_X, l.Self_Flash_Offset_Y, black);
    }
  }

  // The rule's three times, then each side's running clocks.
  DrawClock(l.GameTime_Offset_X, l.GameTime_Offset_Y, m_GameTime, kv2::kOpaqueWhite);
  DrawClock(l.StepTime_Offset_X, l.StepTime_Offset_Y, m_StepTime, kv2::kOpaqueWhite);
  DrawClock(l.LimitTime_Offset_X, l.LimitTime_Offset_Y, m_LimitTime, kv2::kOpaqueWhite);
  // One flat array holds all running clocks: each kind has a base index, and the side is added to
  // it. For own side 1 the own game time is at CLOCK_GAME + 1 and the opponent's at CLOCK_GAME +
  // 2.
  const float* clocks = m_Board.GetGameState().clocks;
  const bool played = IsPlayingSide(m_OwnSide);
  // Before the first game there is no own side, so both panels read slot 0 of each kind; this also
  // keeps OpponentOf from being asked about side 0.
  const int own = played ? m_OwnSide : 0;
  const int other = played ? OpponentOf(m_OwnSide) : 0;
  // Strictly below 10: a remaining time of 10 is still white, 9.9 warns.
  const bool warn = hasSideToMove && m_Board.GetRemainTime() < 10;
  struct Clocks {
    int side;
    float gameX, gameY, stepX, stepY, limitX, limitY;
  } const sides[] = {
      {own, l.Self_GameTime_Offset_X, l.Self_GameTime_Offset_Y, l.Self_StepTime_Offset_X,
       l.Self_StepTime_Offset_Y, l.Self_LimitTime_Offset_X, l.Self_LimitTime_Offset_Y},
      {other, l.Opponent_GameTime_Offset_X, l.Opponent_GameTime_Offset_Y,
       l.Opponent_StepTime_Offset_X, l.Opponent_StepTime_Offset_Y, l.Opponent_LimitTime_Offset_X,
       l.Opponent_LimitTime_Offset_Y},
  };
  for (const Clocks& s : sides) {
    DrawClock(s.gameX, s.gameY, clocks[CLOCK_GAME + s.side], kv2::kOpaqueWhite);
    DrawClock(s.stepX, s.stepY, clocks[CLOCK_STEP + s.side], kv2::kOpaqueWhite);
    // Only the limit clock of the side to move takes the warning colour. Slot 0 cannot match,
    // since warn already requires side 1 or 2.
    const bool red = warn && s.side == m_Board.m_SideToMove;
    DrawClock(s.limitX, s.limitY, clocks[CLOCK_LIMIT + s.side],
              red ? kv2::WarningColour(blink) : kv2::kOpaqueWhite);
  }

  // The move counter: the row the list shows, counted from 1.
  if (hasSideToMove) {
    // Follows the list's selection, not the number of moves played: with row 0 chosen in a list of
    // twelve the counter shows 1. An empty or absent list gives 0.
    const int step = m_HistoryList != nullptr && m_HistoryList->GetNumItems() > 0
                         ? m_HistoryList->GetSelectedItem() + 1
                         : 0;
    const std::string text = FormatStepCounter(m_Layout.CurrSteps_Format, step);
    DrawText(font, l.CurrSteps_Offset.x, l.CurrSteps_Offset.y, text.c_str(), kv2::kTextBlack);
  }
}

// Both players share one sprite, made on first use, so texture and rectangle are set again before
// each draw. The rectangle comes after the texture because HGE turns it into texture coordinates
// by the current texture's size. Without a texture the face is left out, while the caller still
// prints the name, grade and score.
void CBoardScene::RenderFace(const std::string& path, float x, float y) {
  hgeResourceManager* resources = Resources();
  if (resources == nullptr) return;
  const HTEXTURE texture = resources->GetTexture(path.c_str());
  if (texture == 0) return;
  if (m_FaceSprite == nullptr)
    m_FaceSprite = std::make_unique<hgeSprite>(0, 0, 0, m_Layout.Image_Width, m_Layout.Image_Height);
  m_FaceSprite->SetTexture(texture);
  m_FaceSprite->SetTextureRect(0, 0, m_Layout.Image_Width, m_Layout.Image_Height);
  m_FaceSprite->Render(x, y);
}

void CBoardScene::RenderCheckMark(float x, float y, DWORD blink) {
  if (!HasFlag(SCENE_IN_CHECK)) return;
  if (hgeAnimation* check = Animation("Anim_BeenChecked")) {
    // Plays in full white first; once the animation has stopped, its remaining frame blinks for as
    // long as the check flag is set.
    check->SetColor(check->bPlaying ? kv2::kOpaqueWhite : blink);
    check->Render(x, y);
  }
}

void CBoardScene::RenderChatInput() {
  if (m_ChatInput != nullptr) m_ChatInput->Render(m_Layout.ChatInput_Rect.x1, m_Layout.ChatInput_Rect.y1);
}

void CBoardScene::RenderOverlay() {
  static constexpr struct {
    uint32_t flag;
    const char* name;
  } kResults[] = {{SCENE_ANIM_WIN, "Anim_Win"},
                  {SCENE_ANIM_LOSE, "Anim_Lose"},
                  {SCENE_ANIM_DRAW, "Anim_Draw"}};
  for (const auto& result : kResults) {
    // Flags are tested one by one, so two set together would draw over each other at the same
    // place. Nothing here advances or clears an animation.
    if (!HasFlag(result.flag)) continue;
    if (hgeAnimation* animation = Animation(result.name))
      animation->Render(m_Layout.Result_Offset_X, m_Layout.Result_Offset_Y);
  }
}

// Each digit's place comes from its index, so a missing sprite leaves a gap and the others do not
// shift. The ten digit sprites serve every clock, so the colour is set per digit; otherwise one
// clock's warning colour would carry over to the next.
void CBoardScene::DrawClock(float x, float y, float seconds, DWORD color) {
  const std::array<int, 4> digits = kv2::ClockDigits(seconds);
  for (int i = 0; i < 4; ++i) {
    hgeSprite* digit = m_ClockDigits[digits[static_cast<size_t>(i)]];
    if (digit == nullptr) continue;
    digit->SetColor(color);
    digit->Render(kv2::ClockDigitX(x, i, m_Layout.ClockNumber_Width,
                                   m_Layout.ClockNumber_Splitter_Width),
                  y);
  }
}

void CBoardScene::DrawText(GlyphFont* font, float x, float y, const char* text, DWORD color) {
  if (font == nullptr || text == nullptr) return;
  font->SetColor(color);
  // The text goes in as an argument, not as the format, so a percent sign in a nickname is printed
  // as it is.
  font->Print(x, y, "%s", text);
}

bool CBoardScene::MouseMove(float x, float y) {
  // False leaves the cursor untouched: outside the active rectangle, or while input is locked.
  if (!m_ActiveBoardRect.TestPoint(x, y) || HasFlag(SCENE_INPUT_LOCKED)) return false;
  int row = -1, col = -1;
  if (HasFlag(SCENE_BOARD_3D)) {
    Pick3DSquare(x, y, &row, &col);
  } else {
    row = YToRow(y);
    col = XToCol(x);
  }
  const char* cursor = "curChessBoard";
  // Tested before any move, because a click on a piece of the side to move selects it, even when
  // another piece is already selected.
  if (m_Board.IsSideToMovePiece(row, col)) {
    cursor = "curChess_Select";
  } else if (m_PendingFrom != nullptr) {
    // Needs a selected piece as the origin. A verdict not listed here keeps the plain board
    // cursor, as does an empty square with nothing selected.
    switch (m_Board.CheckMove(m_PendingFrom->row, m_PendingFrom->column, row, col)) {
      case MOVE_QUIET:
        cursor = "curChess_Move";
        break;
      case MOVE_CAPTURE:
        cursor = "curChess_Kill";
        break;
      case MOVE_REFUSED:
      case MOVE_GENERALS_FACING:
        cursor = "curChess_Disabled";
        break;
      default:
        break;
    }
  }
  GetGUI()->SetCursor(Sprite(cursor));
  return true;
}
