// Input: the cursor over the board, click-to-move, right clicks, the move sounds.
//
// A local move changes the module's rules state and notation on this thread while the
// network thread may be handling a message: it is made under the rules state's lock, which
// is let go before the question about facing kings is asked.
#include "hallclient/Common/Dravo_GameModule/dravo_game_module.h"
#include "hallclient/WndDravoGame/wnd_dravo_game.h"
#include "platform/text/gbk.h"
#include "platform/win/window.h"

namespace {

constexpr const char* kSelectSound = "Dravo\\Data\\SOUND\\select.wav";

}  // namespace

BOOL CWndDravoGame::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  if (m_T.cursorFile && m_hCursor && m_pGameModule && !IsWatcher() && IsPlaying()) {
    Dravo_Logic& logic = m_pGameModule->m_Logic;
    auto lock = logic.Lock();
    if (m_pGameModule->IsMyTurn() && logic.m_NegoState == 4) {
      POINT p{};
      ::GetCursorPos(&p);
      ::ScreenToClient(m_hWnd, &p);
      int c = 0, r = 0, x = 0, y = 0;
      if (HitTest(CPoint(p.x, p.y), c, r)) {
        CellToSquare(c, r, x, y);
        bool own = false;
        if (m_nSelX < 0) {
          own = m_pGameModule->IsMyPiece(x, y);
        } else {
          int fx = 0, fy = 0;
          CellToSquare(m_nSelX, m_nSelY, fx, fy);
          own = logic.IsValidMove(fx, fy, x, y);
        }
        if (own) {
          ::SetCursor(m_hCursor);
          return TRUE;
        }
      }
    }
  }
  return dravo_host::WndBase::OnSetCursor(wnd, hitTest, message);
}

void CWndDravoGame::OnMouseMove(UINT flags, CPoint point) {
  if (m_T.build == hallclient::Build::Pellum) {
    int c = 0, r = 0;
    const bool over = m_pGameModule && m_pGameModule->IsMyTurn() && HitTest(point, c, r);
    m_nHoverX = over ? c : -1;
    m_nHoverY = over ? r : -1;
  }
  BaseMouseMove(flags, point);
}

void CWndDravoGame::OnLButtonDown(UINT flags, CPoint point) {
  Dravo_GameModule* module = m_pGameModule;
  const bool gated = m_T.clickGatesUndoAndNego;
  int c = 0, r = 0;
  if (module && !IsWatcher() && IsPlaying() && HitTest(point, c, r)) {
    Dravo_Logic& logic = module->m_Logic;
    auto lock = logic.Lock();
    const bool open = module->IsMyTurn() && !(gated && (logic.m_UndoPending || logic.m_NegoState != 4));
    int x = 0, y = 0;
    CellToSquare(c, r, x, y);
    if (open && module->IsMyPiece(x, y)) {
      PlayWndSound(kSelectSound);
      m_nSelX = c;
      m_nSelY = r;
      m_bySelType = static_cast<uint8_t>(logic.GetPieceType(x, y));
    } else if (open && m_nSelX >= 0) {
      int fx = 0, fy = 0;
      CellToSquare(m_nSelX, m_nSelY, fx, fy);
      if (logic.IsValidMove(fx, fy, x, y)) {
        // The notation is written from the board before the move.
        module->m_Notation.AddMove(logic, fx, fy, x, y);
        logic.MakeMove(fx, fy, x, y);
        bool send = true;
        if (m_T.facingQuestion && logic.KingsFace()) {
          lock.unlock();
          const bool go = ShowBox(m_T.boxes.facing, platform::text::Utf8ToGbk(m_T.boxes.facing.text));
          lock.lock();
          if (go) {
            // The facing move kept the side to move: it is the opponent's turn now.
            logic.SetRedToMove(!logic.IsRedToMove());
          } else {
            // Taken back here, move and notation, with the turn kept; the selection stays.
            logic.UndoMove(true);
            module->m_Notation.RemoveLast();
            send = false;
          }
        }
        if (send) {
          lock.unlock();
          module->SendMove(fx, fy, x, y);
          ClearSelection();
        }
      }
    }
  }
  BaseLButtonDown(flags, point);
}

void CWndDravoGame::OnRButtonDown(UINT flags, CPoint point) {
  if (!IsWatcher()) {
    m_nSelX = m_nSelY = -1;
    if (m_T.build == hallclient::Build::Hall) m_bySelType = 255;
  }
  // Watchers and players alike: the right click goes to the right-button handler.
  CVWnd::OnRButtonDown(flags, point);
}

void CWndDravoGame::PlayMoveSound(int, int, int, int, uint8_t captured) {
  const char* sound = "Dravo\\Data\\SOUND\\go.wav";
  if (m_pCurLogic && m_pCurLogic->IsInCheck()) {
    sound = "Dravo\\Data\\SOUND\\dead.wav";
  } else if (captured != 0) {
    sound = "Dravo\\Data\\SOUND\\eat.wav";
  }
  PlayWndSound(sound);
}
