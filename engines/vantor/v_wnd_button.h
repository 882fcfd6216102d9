// VWndButton: an image button of the Vantor engine. Each of its four states has a picture
// cell of its own, copied from a sheet by SetSprite (the sheet may be released at once):
// state 0 normal, 1 hover (the pointer over it), 2 disabled, 3 pressed (held down with the
// pointer inside). A press and a release inside an enabled button post its command message,
// with the button id as wParam, to the owner window.
#pragma once

#include <string>

#include "engines/vantor/vantor_wnd.h"

class CVWnd;
class VSprite;

class VWndButton : public VantorWnd {
 public:
  static constexpr int kNormal = 0;
  static constexpr int kHover = 1;
  static constexpr int kDisabled = 2;
  static constexpr int kPressed = 3;

  VWndButton() = default;
  ~VWndButton() override;

  // The caption is GBK; `owner` receives the command message.
  BOOL Create(LPCSTR caption, DWORD style, int x, int y, int width, int height, CVWnd* owner,
              UINT id);
  // The picture of `state`: the rectangle `src` (right and bottom exclusive) of `sheet`,
  // copied when `copy` is TRUE (otherwise borrowed: the sheet must outlive the button).
  BOOL SetSprite(VSprite* sheet, int state, const RECT& src, BOOL copy = TRUE);
  // Frees the state pictures; the button stays where it is.
  void Release();
  // The message posted on a click; 0 (the default) posts WM_COMMAND with BN_CLICKED.
  void SetCmdMsg(UINT message) { m_CmdMsg = message; }

  int GetState() const;
  // Size of the picture of a state (0 x 0 when it has none).
  RECT GetSpriteRect(int state) const;
  bool HasSprite(int state) const;
  const std::string& GetCaption() const { return m_Caption; }
  CVWnd* GetOwner() const { return m_pOwner; }

  void Disable() override;
  void OnMouseEnter() override { m_bHover = true; }
  void OnMouseLeave() override { m_bHover = false; }
  void OnLButtonDown(POINT) override;
  void OnLButtonUp(POINT, bool inside) override;

 protected:
  void OnDraw() override;

 private:
  struct Cell {
    VSprite* sprite = nullptr;
    bool owned = false;
  };
  void ReleaseCell(Cell& cell);

  CVWnd* m_pOwner = nullptr;
  UINT m_CmdMsg = 0;
  DWORD m_Style = 0;
  std::string m_Caption;
  bool m_bHover = false;
  bool m_bPressed = false;
  Cell m_Cells[4];
};
