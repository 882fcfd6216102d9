// The skinned button (and check box) of every window: four looks cut from one texture,
// stacked one below the other: normal, hover, pressed, disabled. A push button is drawn
// pressed while it is held; a check box (trigger mode) flips its pressed state per click.
// A release fires only when the press began on the button.
#pragma once

#include "engines/hge/hge_gui.h"
#include "engines/hge/hge_sprite.h"

class ImageButton : public hgeGUIObject {
 public:
  // The looks lie at (tx, ty), (tx, ty + h), (tx, ty + 2h) and (tx, ty + 3h).
  ImageButton(int id, float x, float y, float w, float h, HTEXTURE tex, float tx, float ty);
  ~ImageButton() override;

  void Render() override;
  void MouseOver(bool over) override;
  bool MouseLButton(bool down) override;

  // Check-box mode and the pressed (for a check box: on) state.
  void SetMode(bool trigger) { m_Trigger = trigger; }
  bool GetMode() const { return m_Trigger; }
  void SetPressed(bool pressed) { m_Pressed = pressed; }
  bool IsPressed() const { return m_Pressed; }
  bool IsHover() const { return m_Hover; }

  hgeSprite* Look(int index) const;  // 0 normal, 1 hover, 2 pressed, 3 disabled

 private:
  bool m_Armed = false;
  bool m_Trigger = false;
  bool m_Pressed = false;
  bool m_OldPressed = false;
  bool m_Hover = false;
  hgeSprite* m_Normal;
  hgeSprite* m_PressedLook;
  hgeSprite* m_Disabled;
  hgeSprite* m_HoverLook;
};
