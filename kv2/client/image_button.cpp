/*
 * Cuts four looks from one texture and turns mouse events into a pressed state and a click result.
 * The mouse handlers only change flags, and Render picks a look from them at the next draw. A
 * press saves the old state and arms the button; a release returns true only if the button is
 * still armed.
 */
#include "kv2/client/image_button.h"

ImageButton::ImageButton(int ctrlId, float x, float y, float w, float h, HTEXTURE tex, float tx,
                         float ty)
    : m_Normal(new hgeSprite(tex, tx, ty, w, h)),
      m_PressedLook(new hgeSprite(tex, tx, ty + 2 * h, w, h)),
      m_Disabled(new hgeSprite(tex, tx, ty + 3 * h, w, h)),
      m_HoverLook(new hgeSprite(tex, tx, ty + h, w, h)) {
  id = ctrlId;
  rect.Set(x, y, x + w, y + h);
  bStatic = false;
  bVisible = true;
  bEnabled = true;
}

ImageButton::~ImageButton() {
  delete m_Normal;
  delete m_PressedLook;
  delete m_Disabled;
  delete m_HoverLook;
}

hgeSprite* ImageButton::Look(int index) const {
  switch (index) {
    case 0:
      return m_Normal;
    case 1:
      return m_HoverLook;
    case 2:
      return m_PressedLook;
    case 3:
      return m_Disabled;
  }
  return nullptr;
}

void ImageButton::Render() {
  if (!bVisible) return;
  // Disabled outranks pressed and pressed outranks hover, so a check box that is on hides its
  // hover look.
  hgeSprite* look = !bEnabled  ? m_Disabled
                    : m_Pressed ? m_PressedLook
                    : m_Hover   ? m_HoverLook
                                : m_Normal;
  look->Render(rect.x1, rect.y1);
}

void ImageButton::MouseOver(bool over) {
  m_Hover = over;
  // Leaving during a press gives the press up: the look (and a check box's state) goes back.
  if (!over && m_Armed) m_Pressed = m_OldPressed;
  m_Armed = false;
}

bool ImageButton::MouseLButton(bool down) {
  if (!bVisible || !bEnabled) return false;
  if (down) {
    m_Armed = true;
    m_OldPressed = m_Pressed;
    m_Pressed = true;
    return false;
  }
  if (!m_Armed) return false;
  m_Armed = false;
  // The press set m_Pressed to true, so the flip starts from the saved state: a box that was on
  // ends off.
  m_Pressed = m_Trigger ? !m_OldPressed : false;
  return true;
}
