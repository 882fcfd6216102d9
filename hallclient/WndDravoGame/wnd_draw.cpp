// Drawing, once per frame: board, pieces, marks, clocks and players (and dravo-pellum's back
// panel, move preview and check animation). Nothing is drawn while the pictures are not
// loaded. The module's rules state is read under its lock, so board, side and move list agree.
#include <algorithm>
#include <cstdio>

#include "engines/vantor/v_graph.h"
#include "engines/vantor/v_render_engine.h"
#include "engines/vantor/v_sprite.h"
#include "engines/vantor/v_wnd_back.h"
#include "hallclient/Common/Dravo_GameModule/dravo_game_module.h"
#include "hallclient/WndDravoGame/wnd_dravo_game.h"
#include "platform/text/gbk.h"

using hallclient::wnd::kOpp;
using hallclient::wnd::kOwn;
using hallclient::wnd::Pt;

namespace {

constexpr DWORD kWhite = 0xFFFFFFFF;
// A clock shows at most 99:59.
constexpr uint32_t kClockMax = 99 * 60 + 59;

}  // namespace

// Later calls paint over earlier ones, so the order is back to front: the panel first, the child
// controls last. The helpers use the module and the screen without testing them and rely on the
// check here, so they must not be called without it.
void CWndDravoGame::DrawGame() {
  if (!m_bResLoaded || !m_pGameModule || !m_pGraph || !m_pGraph->GetScreen()) return;
  if (m_T.build == hallclient::Build::Hall) {
    DrawBoard();
    DrawClock();
    DrawPlayers();
    return;
  }
  const POINT o = PanelOrigin();
  if (m_pBack && m_pBack->GetSprite()) m_pBack->GetSprite()->Draw(o.x, o.y);
  const Layout& l = L();
  if (VSprite* pu = m_sprPu[m_nLayout ? 1 : 0]) pu->Draw_ck(o.x + l.pu.x, o.y + l.pu.y);
  DrawBoard();
  if (m_nLayout == 1) {
    VSprite* screen = m_pGraph->GetScreen();
    const std::string read = GBK_TEXT("　读秒　　："), count = GBK_TEXT("倒计时　　：");
    // Fixed captions of the small layout, one per player at the lower and upper clock. They stay
    // visible between games, whereas DrawClock prints the digits only during one.
    for (int y : {406, 131}) screen->Printf(12, o.x + 9, o.y + y, kWhite, "%s", read.c_str());
    for (int y : {420, 145}) screen->Printf(12, o.x + 9, o.y + y, kWhite, "%s", count.c_str());
  }
  DrawClock();
  DrawMovePreview();
  DrawPlayers();
  DrawCheckAnimation();
  DrawChildren();
}

void CWndDravoGame::DrawBoard() {
  const Layout& l = L();
  const POINT o = PanelOrigin();
  const int layout = m_nLayout ? 1 : 0;
  if (VSprite* back = m_sprChessBack[layout]) back->Draw(o.x + l.back.x, o.y + l.back.y);
  const bool hall = m_T.build == hallclient::Build::Hall;

  if (hall && m_bStudyMode) {
    // The replay board belongs to the window, not the module, so it is drawn without the lock and
    // never turned.
    DrawPieces(m_ReplayLogic, false, false);
    return;
  }
  Dravo_Logic& logic = m_pGameModule->m_Logic;
  // Held until the function returns, so the side to move, the last move and the pieces below all
  // come from the same position.
  auto lock = logic.Lock();
  const bool turned = m_pGameModule->m_BlackFlag == 1;
  if (!IsPlaying()) {
    if (hall) {
      DrawPieces(logic, turned && m_T.turnedWhenIdle, false);
      return;
    }
    for (int side : {kOwn, kOpp}) {
      // Seats are translated to own and opponent, so each ready mark appears on the side where
      // that player is drawn.
      if (m_sprBegin && SeatReady(side == kOwn ? OwnSeat() : OppSeat())) {
        m_sprBegin->Draw_ck(o.x + l.ready[side].x, o.y + l.ready[side].y);
      }
    }
    // The idle or replay board, whichever is current, seen from red's side.
    if (m_pCurLogic) DrawPieces(*m_pCurLogic, false, false);
    return;
  }

  // A game is played.
  const bool redToMove = logic.IsRedToMove();
  const bool myTurn = m_pGameModule->IsMyTurn();
  if (hall) {
    if (logic.m_CheckFlag && m_sprCheck[layout]) {
      VSprite* check = m_sprCheck[layout];
      VRenderEngine::Blt_ck(m_pGraph->GetScreen(), l.check.x, l.check.y, check, 0, 0, check->GetWidth(),
                            check->GetHeight());
    }
    // The mark shows during the upper half of its phase, 128 to 255, which makes it blink.
    if (m_byTurnBlink > 127) {
      VSprite* icon = redToMove ? m_RedIcon[layout] : m_BlackIcon[layout];
      // Two separate choices: the picture tells which colour is to move, the position tells whose
      // turn it is. When black is to move and the own side plays black, the black icon stands at
      // the own mark.
      const Pt at = l.turnMark[myTurn ? kOwn : kOpp];
      if (icon) icon->Draw_alpha(at.x, at.y);
    }
  } else {
    if (m_bCheckShown && m_sprCheck[0]) m_sprCheck[0]->Draw(o.x + l.check.x, o.y + l.check.y);
    if (VSprite* logo = m_sprChessLogo) {
      const int half = logo->GetWidth() / 2;
      // One picture holds both marks, red in the left half and black in the right. At 61 wide,
      // half is 30 and black takes 30 to 60. The source rectangle stays on the sprite, so it is
      // reset after drawing.
      logo->SetSrcRect(redToMove ? 0 : half, 0, redToMove ? half : 2 * half, logo->GetHeight());
      const Pt at = l.turnMark[myTurn ? kOwn : kOpp];
      logo->Draw_ck(o.x + at.x, o.y + at.y);
      logo->ResetSrcRect();
    }
  }
  // Before the pieces, so that the mark on the target square lies under the piece that moved
  // there.
  DrawLastMove(logic);
  DrawPieces(logic, turned, true);
}

// Marks both ends of the last move, or nothing when there is none yet. The move is stored in board
// squares: with the board turned, square (7, 7) is drawn at cell (1, 2).
void CWndDravoGame::DrawLastMove(const Dravo_Logic& logic) {
  VSprite* mark = m_sprChessPoint[m_nLayout ? 1 : 0];
  int fx = 0, fy = 0, tx = 0, ty = 0;
  if (!mark || !logic.GetLastMove(fx, fy, tx, ty)) return;
  const Layout& l = L();
  const POINT o = PanelOrigin();
  for (auto [x, y] : {std::pair{fx, fy}, std::pair{tx, ty}}) {
    int c = 0, r = 0;
    CellToSquare(x, y, c, r);  // the turn is its own inverse
    const int px = o.x + l.origin.x + l.step.x * c, py = o.y + l.origin.y + l.step.y * r;
    if (m_T.build == hallclient::Build::Hall) {
      mark->Draw_alpha(px, py);
    } else {
      mark->Draw_ck(px, py);
    }
  }
}

// Walks screen cells and looks up the square under each. The caller decides about turning, because
// idle and study boards do not follow the module's colour flag.
void CWndDravoGame::DrawPieces(const Dravo_Logic& logic, bool turned, bool blinkSelection) {
  for (int r = 0; r < 10; ++r) {
    for (int c = 0; c < 9; ++c) {
      const int x = turned ? 8 - c : c, y = turned ? 9 - r : r;
      const int type = logic.GetPieceType(x, y);
      if (type == 0) continue;
      // The selection is kept as a screen cell, so it is compared with c and r, not with the board
      // square x, y.
      const bool selected = blinkSelection && c == m_nSelX && r == m_nSelY;
      DrawPiece(type, c, r, selected ? m_bySelBlink : 255);
    }
  }
}

// Takes a screen cell, already turned. A visibility of 255 is fully drawn; the builds treat lower
// values differently, one as a blink phase, the other as a blending strength where 0 hides the
// piece.
void CWndDravoGame::DrawPiece(int type, int c, int r, int visibility) {
  VSprite* sheet = m_sprChess[m_nLayout ? 1 : 0];
  const int column = hallclient::wnd::SheetColumn(type);
  if (!sheet || column < 0) return;
  const Layout& l = L();
  const POINT o = PanelOrigin();
  // The sheet is one row of pieces: with cells 50 wide, column 3 is cut from 150 to 200. Types
  // without a column were turned away above.
  sheet->SetSrcRect(column * l.cell.x, 0, column * l.cell.x + l.cell.x, l.cell.y);
  const int x = o.x + l.origin.x + c * l.step.x, y = o.y + l.origin.y + r * l.step.y;
  if (m_T.build == hallclient::Build::Hall) {
    // The selected piece blinks: hidden while its phase is 128-254.
    if (visibility == 255 || visibility < 128) sheet->Draw_alpha(x, y);
  } else if (visibility == 255) {
    sheet->Draw_ck(x, y);
  } else if (visibility > 0) {
    sheet->Draw_alpha_ck(x, y, static_cast<uint8_t>(visibility));
  }
  sheet->ResetSrcRect();
}

void CWndDravoGame::DrawPlayers() {
  const Layout& l = L();
  const POINT o = PanelOrigin();
  VSprite* screen = m_pGraph->GetScreen();
  for (int side : {kOwn, kOpp}) {
    const int seat = side == kOwn ? OwnSeat() : OppSeat();
    const bool user = SeatHasUser(seat);
    const std::string name = SeatName(seat);
    // The hall prints a name only for a seated user. The other build also prints the opponent's
    // name without one, provided it is not empty.
    const bool printName = m_T.build == hallclient::Build::Hall ? user : (!name.empty() && (side == kOpp || user));
    // A user's name is text from outside: always an argument, never the format.
    if (printName) screen->Printf(12, o.x + l.name[side].x, o.y + l.name[side].y, kWhite, "%s", name.c_str());
    if (user) DrawSeatUser(seat, l.picture[side]);
  }
}

// Nothing is shown outside a game. The lock spans all reads, so a tick cannot change one clock
// while another is being printed.
void CWndDravoGame::DrawClock() {
  if (!IsPlaying()) return;
  const Layout& l = L();
  Dravo_Logic& logic = m_pGameModule->m_Logic;
  auto lock = logic.Lock();
  const hallclient::Flavour& f = *m_T.flavour;
  // The clock arrays are indexed by the side-to-move value, whose coding differs between builds,
  // so the own index comes from the flavour. The opponent is 1 - own, which requires the two
  // values to be 0 and 1.
  const int own = m_pGameModule->m_BlackFlag ? f.BlackToMove() : f.redToMove;
  const int opp = 1 - own;
  if (m_T.build == hallclient::Build::Pellum) {
    DrawPellumClock(static_cast<int>(logic.m_StepLeft[own]), l.clockA);
    DrawPellumClock(static_cast<int>(logic.m_StepLeft[opp]), l.clockB);
    DrawPellumClock(static_cast<int>(logic.m_GameLeft[own]), l.clockC);
    DrawPellumClock(static_cast<int>(logic.m_GameLeft[opp]), l.clockD);
    return;
  }
  VSprite* screen = m_pGraph->GetScreen();
  auto print = [&](uint32_t seconds, int y) {
    // Keeps the text at five characters, which fit the buffer with their terminator: 6000 seconds
    // become 5999 and print as 99:59.
    seconds = std::min(seconds, kClockMax);
    char text[8];
    std::snprintf(text, sizeof text, "%02u:%02u", seconds / 60, seconds % 60);
    screen->Printf(12, l.clockX, y, 0xFFFFFF, "%s", text);
  };
  print(logic.m_GameTime, l.settingsY[0]);
  print(logic.m_StepTime, l.settingsY[1]);
  print(logic.m_ReadTime, l.settingsY[2]);
  const int index[2] = {own, opp};
  for (int side : {kOwn, kOpp}) {
    const int i = index[side];
    print(logic.m_UsedTime[i], l.clockY[side][0]);
    print(logic.m_StepLeft[i], l.clockY[side][1]);
    print(logic.m_ReadLeft[i], l.clockY[side][2]);
  }
}

// dravo-pellum: minutes and seconds of a clock as two two-digit numbers.
void CWndDravoGame::DrawPellumClock(int value, Pt at) {
  // Negative values are raised to 0 before the cast; otherwise -1 would turn into a huge unsigned
  // number and show as 99:59. A value of 125 gives the pairs 02 and 05.
  const uint32_t seconds = std::min(static_cast<uint32_t>(std::max(value, 0)), kClockMax);
  const POINT o = PanelOrigin();
  const int x = o.x + at.x, y = o.y + at.y;
  DrawPellumTwoDigits(static_cast<int>(seconds / 60), x, y);
  DrawPellumTwoDigits(static_cast<int>(seconds % 60), x + L().secondsOffset, y);
}

// The clamp guarantees two single digits, so no source column outside the ten digits can be asked
// for.
void CWndDravoGame::DrawPellumTwoDigits(int number, int x, int y) {
  number = std::clamp(number, 0, 99);
  const int digits[2] = {number / 10, number % 10};
  if (m_nLayout == 0) {
    if (!m_sprTime) return;
    for (int i = 0; i < 2; ++i) {
      const int d = digits[i];
      // Digits stand side by side in the picture, each 12 wide and 15 high: 7 is cut from 84 to
      // 96. The second digit goes 12 pixels to the right of the first.
      VRenderEngine::Blt_ck(m_pGraph->GetScreen(), x + 12 * i, y, m_sprTime, 12 * d, 0, 12 * d + 12, 15);
    }
    return;
  }
  VSprite* screen = m_pGraph->GetScreen();
  // The small layout prints the digits as text, 6 pixels apart, and needs no picture.
  for (int i = 0; i < 2; ++i) screen->Printf(12, x + 6 * i, y, kWhite, "%d", digits[i]);
}

void CWndDravoGame::DrawMovePreview() {
  // Needs a selected piece, a cell under the mouse and a running game; -1 in either x means there
  // is none.
  if (m_nHoverX < 0 || m_nSelX < 0 || !IsPlaying()) return;
  int fx = 0, fy = 0, tx = 0, ty = 0;
  CellToSquare(m_nSelX, m_nSelY, fx, fy);
  CellToSquare(m_nHoverX, m_nHoverY, tx, ty);
  Dravo_Logic& logic = m_pGameModule->m_Logic;
  auto lock = logic.Lock();
  // The rules work on board squares, hence the two conversions above. The lock covers both this
  // test and the piece lookup, so the piece drawn is the one that was tested.
  if (!logic.IsValidMove(fx, fy, tx, ty)) return;
  // Drawn at the hovered cell, which is still in screen terms, at 127 of 255: about half
  // transparent, so it differs from a real piece.
  DrawPiece(logic.GetPieceType(fx, fy), m_nHoverX, m_nHoverY, 127);
}

void CWndDravoGame::DrawCheckAnimation() {
  const POINT o = PanelOrigin();
  const Pt at = L().checkAnim;
  for (int i = 0; i < 3; ++i) {
    // The fade value only decides whether a picture is drawn; the blending comes from the mask
    // built in LoadRes, so both sprites must be there. Several pictures may show at once, all at
    // the same place.
    if (m_DeadFade[i] > 0.0f && m_sprDead[i] && m_sprDeadAlpha[i]) {
      m_sprDead[i]->Draw_alpha(o.x + at.x, o.y + at.y, m_sprDeadAlpha[i]);
    }
  }
}
