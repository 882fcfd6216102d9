// The board window's drawing: the whole board off-screen in one blit, single squares, pieces
// through a one-bit mask of the key colour, the last move's corner brackets, the blink of the
// selection, the flash of an arriving piece and the countdown digit.
#include <algorithm>

#include "hosts/tolvic/library/image.h"
#include "platform/clock/clock.h"
#include "tolvic/board/board_wnd.h"
#include "tolvic/controls/resource_module.h"

namespace tolvic {

namespace {

// A memory DC holding `bitmap`, given back at the end of the scope.
class SelectedBitmap {
 public:
  // The DC starts with the system's own stock bitmap; m_Old keeps that one, and stays null when no
  // bitmap was handed in.
  SelectedBitmap(HDC like, HBITMAP bitmap) : m_Dc(::CreateCompatibleDC(like)) {
    m_Old = bitmap != nullptr ? ::SelectObject(m_Dc, bitmap) : nullptr;
  }
  ~SelectedBitmap() {
    // GDI cannot delete a bitmap that is still selected, so the old one goes back first. Callers
    // close the scope of this object before they call DeleteObject on their bitmap.
    if (m_Old != nullptr) ::SelectObject(m_Dc, m_Old);
    ::DeleteDC(m_Dc);
  }
  // A copy would delete the same DC a second time.
  SelectedBitmap(const SelectedBitmap&) = delete;
  SelectedBitmap& operator=(const SelectedBitmap&) = delete;
  operator HDC() const { return m_Dc; }  // NOLINT

 private:
  HDC m_Dc;
  HGDIOBJ m_Old = nullptr;
};

constexpr int kBracket = 6;  // stroke length of a last-move bracket
constexpr int kBracketPen = 2;

}  // namespace

// Left edge of the piece's rectangle, centred in its cell. With originX 10 and cell and piece both
// 51 wide, file 7 gives 10 + 357 + 0 = 367.
int CBoardWnd::PieceX(int file) const {
  const BoardGeometry& g = m_Geometry;
  return g.originX + file * g.cellWidth + (g.cellWidth - g.pieceWidth) / 2;
}

int CBoardWnd::PieceY(int rank) const {
  const BoardGeometry& g = m_Geometry;
  return g.originY + rank * g.cellHeight + (g.cellHeight - g.pieceHeight) / 2;
}

// Draws from the core's board, so the core must be up to date first. A DC handed in is used and
// left to the caller; with null the window's own DC is taken and released at the end.
void CBoardWnd::Redraw(CDC* given) {
  if (m_hWnd == nullptr) return;
  CDC* dc = given != nullptr ? given : GetDC();
  if (dc == nullptr) return;
  HDC target = dc->GetSafeHdc();
  HBITMAP picture = ::CreateDiscardableBitmap(target, m_BoardWidth, m_BoardHeight);
  {
    // This scope ends before the picture is deleted, which takes the bitmap out of its DC in time.
    SelectedBitmap off(target, picture);
    {
      SelectedBitmap board(target, m_BoardBitmap);
      // Without a board picture the copy is skipped, and the pieces are still drawn.
      if (m_BoardBitmap != nullptr)
        ::BitBlt(off, 0, 0, m_BoardWidth, m_BoardHeight, board, 0, 0, SRCCOPY);
    }
    for (int file = 0; file < kFiles; ++file) {
      for (int rank = 0; rank < kRanks; ++rank) {
        const uint8_t code = m_Core.At(file, rank);
        if (code != kEmpty) DrawPiece(off, code, file, rank);
      }
    }
    ::BitBlt(target, 0, 0, m_BoardWidth, m_BoardHeight, off, 0, 0, SRCCOPY);
  }
  ::DeleteObject(picture);
  // The brackets go straight onto the target after the blit, which would otherwise cover them.
  // Off-board coordinates mean there is no last move to mark.
  if (OnBoard(m_LastFromFile, m_LastFromRank) && OnBoard(m_LastToFile, m_LastToRank)) {
    DrawMarks(target, m_LastFromFile, m_LastFromRank, m_LastToFile, m_LastToRank);
  }
  if (given == nullptr) ReleaseDC(dc);
}

// Copies the board picture back over the piece's rectangle. The brackets start 2 pixels inside
// that rectangle, so they vanish with it where cell and piece are the same size.
void CBoardWnd::EraseSquare(HDC dc, int file, int rank) {
  if (!OnBoard(file, rank) || m_BoardBitmap == nullptr) return;
  SelectedBitmap board(dc, m_BoardBitmap);
  ::BitBlt(dc, PieceX(file), PieceY(rank), m_Geometry.pieceWidth, m_Geometry.pieceHeight, board,
           PieceX(file), PieceY(rank), SRCCOPY);
}

// Erases first because the key pixels keep whatever lies below: without that, an older piece or
// bracket would show through the corners.
void CBoardWnd::DrawPiece(HDC dc, uint8_t piece, int file, int rank) {
  if (!IsPiece(piece) || !OnBoard(file, rank)) return;
  EraseSquare(dc, file, rank);
  HBITMAP strip = ColourOf(piece) == 0 ? m_RedPieces : m_BlackPieces;
  if (strip == nullptr) return;
  const int w = m_Geometry.pieceWidth, h = m_Geometry.pieceHeight;
  // The strip holds its pieces side by side in order of kind: kind 2 at 51 pixels wide starts at
  // 102.
  const int sx = KindOf(piece) * w, x = PieceX(file), y = PieceY(rank);
  SelectedBitmap source(dc, strip);
  // A one-bit mask: 1 where the source shows the key colour (the board stays there).
  HBITMAP maskBitmap = ::CreateBitmap(w, h, 1, 1, nullptr);
  {
    SelectedBitmap mask(dc, maskBitmap);
    // A blit from colour to one bit writes 1 where the source equals its DC's background colour
    // and 0 elsewhere, so that colour has to be the key here.
    const COLORREF oldBk = ::SetBkColor(source, kPieceKey);
    ::BitBlt(mask, 0, 0, w, h, source, sx, 0, SRCCOPY);
    ::SetBkColor(source, oldBk);
    // dst ^ src, then the key's pixels keep it and the piece's become 0, then ^ src again.
    const COLORREF oldText = ::SetTextColor(dc, RGB(0, 0, 0));
    // Blitting one bit to colour turns 0 into the text colour and 1 into the background colour.
    // Black and white make the AND clear the piece's pixels and keep the key's: D ^ S ^ S = D on
    // the key, 0 ^ S = S on the piece.
    const COLORREF oldBack = ::SetBkColor(dc, RGB(255, 255, 255));
    ::BitBlt(dc, x, y, w, h, source, sx, 0, SRCINVERT);
    ::BitBlt(dc, x, y, w, h, mask, 0, 0, SRCAND);
    ::BitBlt(dc, x, y, w, h, source, sx, 0, SRCINVERT);
    ::SetTextColor(dc, oldText);
    ::SetBkColor(dc, oldBack);
  }
  ::DeleteObject(maskBitmap);
}

// Brings one square back to what the core holds, brackets removed. Off-board squares are ignored,
// so callers may pass the coordinates of a missing last move.
void CBoardWnd::RedrawSquare(HDC dc, int file, int rank) {
  if (!OnBoard(file, rank)) return;
  const uint8_t code = m_Core.At(file, rank);
  if (IsPiece(code)) {
    DrawPiece(dc, code, file, rank);
  } else {
    EraseSquare(dc, file, rank);
  }
}

void CBoardWnd::DrawMarks(HDC dc, int fromFile, int fromRank, int toFile, int toRank) {
  const BoardGeometry& g = m_Geometry;
  // With cell and piece both 51 wide the inset is 2: at originX 10, file 7 has its corners at x =
  // 369 and 416.
  const int inset = (g.cellWidth - g.pieceWidth) / 2 + 2;
  HPEN pen = ::CreatePen(PS_SOLID, kBracketPen, kMarkColour);
  HGDIOBJ old = ::SelectObject(dc, pen);
  for (auto [file, rank] : {std::pair{fromFile, fromRank}, std::pair{toFile, toRank}}) {
    const int left = g.originX + file * g.cellWidth + inset;
    const int top = g.originY + rank * g.cellHeight + inset;
    const int right = g.originX + (file + 1) * g.cellWidth - inset;
    const int bottom = g.originY + (rank + 1) * g.cellHeight - inset;
    for (int x : {left, right}) {
      for (int y : {top, bottom}) {
        // Strokes run from the corner towards the middle of the cell, so the sign depends on the
        // side.
        const int dx = x == left ? kBracket : -kBracket, dy = y == top ? kBracket : -kBracket;
        ::MoveToEx(dc, x, y, nullptr);
        ::LineTo(dc, x + dx, y);
        ::MoveToEx(dc, x, y, nullptr);
        ::LineTo(dc, x, y + dy);
      }
    }
  }
  ::SelectObject(dc, old);
  ::DeleteObject(pen);
}

void CBoardWnd::ClearLastMoveMarks(HDC dc) {
  RedrawSquare(dc, m_LastFromFile, m_LastFromRank);
  RedrawSquare(dc, m_LastToFile, m_LastToRank);
}

// The order matters: the old marks are cleared while the m_Last fields still name the previous
// move, and the new marks come last. Drawn earlier, they would be wiped on a square that both
// moves share.
void CBoardWnd::DrawMove(const HistoryMove& move) {
  if (m_hWnd == nullptr) return;
  CClientDC dc(this);
  EraseSquare(dc, move.fromFile, move.fromRank);
  DrawPiece(dc, move.piece, move.toFile, move.toRank);
  ClearLastMoveMarks(dc);
  m_LastFromFile = move.fromFile, m_LastFromRank = move.fromRank;
  m_LastToFile = move.toFile, m_LastToRank = move.toRank;
  DrawMarks(dc, move.fromFile, move.fromRank, move.toFile, move.toRank);
}

void CBoardWnd::ShowLocalMove(const HistoryMove& move) { DrawMove(move); }

void CBoardWnd::ShowArrivingMove(const HistoryMove& move, int replay) {
  // Only a live move flashes; a replayed one (replay not 0) goes straight to DrawMove.
  if (replay == 0 && m_Animate == 1) FlashMovingPiece(move.piece, move.fromFile, move.fromRank);
  DrawMove(move);
}

// m_BlinkShown says what this step draws, and then flips: 0 empties the square, 1 draws the piece.
// After the first step from 0 it reads 1 while the square is empty.
void CBoardWnd::BlinkStep(HDC dc) {
  if (m_BlinkShown == 0) {
    EraseSquare(dc, m_SelFile, m_SelRank);
  } else {
    DrawPiece(dc, m_SelPiece, m_SelFile, m_SelRank);
  }
  m_BlinkShown = 1 - m_BlinkShown;
}

void CBoardWnd::FlashMovingPiece(uint8_t piece, int file, int rank) {
  if (m_hWnd == nullptr) return;
  CClientDC dc(this);
  // The window stands still for the flash (600 ms in all).
  EraseSquare(dc, file, rank);
  ::Sleep(kFlashMs);
  // The piece comes from the argument, not from the core, so the flash does not depend on what the
  // core holds on this square.
  DrawPiece(dc, piece, file, rank);
  ::Sleep(kFlashMs);
  // Ends on an empty square, the state in which DrawMove leaves the source as well.
  EraseSquare(dc, file, rank);
}

void CBoardWnd::ShowCountdownDigit(int digit) {
  const auto& history = m_Core.m_History;
  if (history.empty() || digit < 0 || digit > 9 || m_hWnd == nullptr) return;
  const HistoryMove& last = history.back();
  // The last entry decides both the strip and the place, so its piece and target must be valid
  // before they are used as offsets.
  if (!IsPiece(last.piece) || !OnBoard(last.toFile, last.toRank)) return;
  HBITMAP strip = ColourOf(last.piece) == 0 ? m_RedPieces : m_BlackPieces;
  CImage digits;
  if (strip == nullptr || !digits.LoadBitmapA(kDigitBitmap, ResourceModule())) return;
  const BoardGeometry& g = m_Geometry;
  // Centres the digit on the piece: 51 by 51 with a 13 by 23 digit gives offsets 19 and 14.
  const int offsetX = (g.pieceWidth - kDigitWidth) / 2,
            offsetY = (g.pieceHeight - kDigitHeight) / 2;
  CClientDC dc(this);
  // The backdrop: the middle of the moved piece, cut from the strip the board draws it from.
  HBITMAP picture = ::CreateCompatibleBitmap(dc, kDigitWidth, kDigitHeight);
  {
    // Composed off-screen from a clean cut of the piece, so a new digit replaces the previous one
    // instead of lying over it.
    SelectedBitmap image(dc, picture);
    {
      SelectedBitmap source(dc, strip);
      ::BitBlt(image, 0, 0, kDigitWidth, kDigitHeight, source,
               offsetX + KindOf(last.piece) * g.pieceWidth, offsetY, SRCCOPY);
    }
    // White is transparent here; digit 7 is cut from x = 7 * 13 = 91.
    digits.DrawImage(image, 0, 0, kDigitWidth, kDigitHeight, digit * kDigitWidth, 0, TRUE,
                     RGB(255, 255, 255));
    ::BitBlt(dc, last.toFile * g.cellWidth + g.originX + offsetX,
             last.toRank * g.cellHeight + g.originY + offsetY, kDigitWidth, kDigitHeight, image, 0,
             0, SRCCOPY);
  }
  ::DeleteObject(picture);
}

}  // namespace tolvic
