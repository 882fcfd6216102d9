/*
 * Keeps the pictures, mouse state and click message of an image button. The mouse handlers set
 * flags, and a release may also post the click. GetState works out one of the four states from
 * these flags whenever it is asked, and OnDraw paints that state's picture. SetSprite marks each
 * cell as owned or borrowed, and ReleaseCell frees by that mark. Without an owner from Create, a
 * click posts nothing.
 */
#include "engines/vantor/v_wnd_button.h"

#include "engines/vantor/cv_wnd.h"
#include "engines/vantor/v_graph.h"
#include <algorithm>

#include "platform/ui/control_consts.h"
#include "platform/win/message_queue.h"

VWndButton::~VWndButton() { Release(); }

BOOL VWndButton::Create(LPCSTR caption, DWORD style, int x, int y, int width, int height,
                        CVWnd* owner, UINT id) {
  m_Caption = caption ? caption : "";
  m_Style = style;
  m_pOwner = owner;
  m_nID = id;
  m_bVisible = (style & WS_VISIBLE) != 0;
  MoveWindow(x, y, width, height);
  return TRUE;
}

BOOL VWndButton::SetSprite(VSprite* sheet, int state, const RECT& src, BOOL copy) {
  if (!sheet || state < 0 || state > 3) return FALSE;
  Cell& cell = m_Cells[state];
  // The old picture goes before the new rectangle is checked, so a failed copy leaves the state
  // empty and OnDraw falls back to the normal picture.
  ReleaseCell(cell);
  if (!copy) {
    cell = {sheet, false};
    return TRUE;
  }
  // Clips src to the sheet: on a sheet 200 wide, left 150 and right 210 give min(210, 200) -
  // max(150, 0) = 50.
  const int w = std::min<int>(src.right, sheet->GetWidth()) - std::max<int>(src.left, 0);
  const int h = std::min<int>(src.bottom, sheet->GetHeight()) - std::max<int>(src.top, 0);
  VGraph* graph = sheet->GetGraph();
  if (w <= 0 || h <= 0 || !graph) return FALSE;
  VSprite* own = graph->CreateSprite(w, h, sheet->GetColourMode(), sheet->GetFlags());
  if (!own) return FALSE;
  own->Pixels().CopyFrom(sheet->Pixels(),
                         {std::max<int>(src.left, 0), std::max<int>(src.top, 0),
                          std::max<int>(src.left, 0) + w, std::max<int>(src.top, 0) + h},
                         0, 0);
  own->SetName(sheet->GetName() + "#" + std::to_string(state));
  cell = {own, true};
  return TRUE;
}

void VWndButton::ReleaseCell(Cell& cell) {
  if (cell.sprite && cell.owned && cell.sprite->GetGraph()) {
    cell.sprite->GetGraph()->ReleaseVSprite(cell.sprite);
  }
  cell = {};
}

void VWndButton::Release() {
  for (Cell& cell : m_Cells) ReleaseCell(cell);
}

int VWndButton::GetState() const {
  if (!m_bEnabled) return kDisabled;
  // A press dragged off the button shows as normal, but m_bPressed stays set, so coming back shows
  // pressed again.
  if (m_bPressed && m_bHover) return kPressed;
  if (m_bHover) return kHover;
  return kNormal;
}

bool VWndButton::HasSprite(int state) const {
  return state >= 0 && state <= 3 && m_Cells[state].sprite != nullptr;
}

RECT VWndButton::GetSpriteRect(int state) const {
  if (!HasSprite(state)) return {};
  return {0, 0, m_Cells[state].sprite->GetWidth(), m_Cells[state].sprite->GetHeight()};
}

void VWndButton::Disable() {
  VantorWnd::Disable();
  // Without this, disabling and enabling again between press and release would still count as a
  // click.
  m_bPressed = false;
}

void VWndButton::OnLButtonDown(POINT) {
  if (m_bEnabled) m_bPressed = true;
}

void VWndButton::OnLButtonUp(POINT, bool inside) {
  const bool click = m_bPressed && inside && m_bEnabled;
  // Cleared before the early return, so a release outside ends the press too.
  m_bPressed = false;
  if (!click || !m_pOwner || !m_pOwner->GetSafeHwnd()) return;
  if (m_CmdMsg != 0) {
    PostMessageA(m_pOwner->GetSafeHwnd(), m_CmdMsg, m_nID, 0);
  } else {
    // BN_CLICKED is 0, so id 100 gives wParam 100; an id above 0xFFFF would spill into the
    // notification code.
    PostMessageA(m_pOwner->GetSafeHwnd(), WM_COMMAND, (static_cast<WPARAM>(BN_CLICKED) << 16) | m_nID, 0);
  }
}

void VWndButton::OnDraw() {
  int state = GetState();
  if (!HasSprite(state)) state = kNormal;
  if (HasSprite(state)) {
    VSprite* s = m_Cells[state].sprite;
    if (!m_Cells[state].owned) s->ResetSrcRect();
    s->Draw_alpha(m_Rect.left, m_Rect.top);
    return;
  }
  // Without pictures the button shows as a plain box with its caption.
  VGraph* graph = m_pOwner ? m_pOwner->GetVGraph() : nullptr;
  VSprite* target = graph ? graph->GetRenderTarget() : nullptr;
  if (!target) return;
  target->Pixels().FillRect({m_Rect.left, m_Rect.top, m_Rect.right, m_Rect.bottom},
                            m_bEnabled ? 0xFF606060u : 0xFF404040u);
  target->Printf(12, m_Rect.left + 4, m_Rect.top + 2, m_bEnabled ? 0xFFFFFF : 0x909090, "%s",
                 m_Caption.c_str());
}
