// GUI controls and their container. The container routes the frame's input:
//  - the frame's key and character go to the focused control;
//  - a press locks the control under the pointer (the topmost enabled, non-static one,
//    last added first; visibility is not tested) and gives it the focus before the press
//    is delivered; until both buttons are up every mouse event goes to the locked control,
//    even outside its rectangle;
//  - without a lock the control under the pointer gets MouseOver on entering and leaving,
//    releases, wheel turns and MouseMove (relative to its rectangle's top-left corner).
// Update answers the id of a control whose handler answered true, 0 for none.
#pragma once

#include <vector>

#include "engines/hge/hge.h"
#include "engines/hge/hge_rect.h"
#include "engines/hge/hge_sprite.h"

class hgeGUI;

class hgeGUIObject {
 public:
  hgeGUIObject();
  virtual ~hgeGUIObject();

  virtual void Render() = 0;
  virtual void Update(float /*dt*/) {}
  virtual void Enter() {}
  virtual void Leave() {}
  virtual void Reset() {}
  virtual bool IsDone() { return true; }
  virtual void Focus(bool /*focused*/) {}
  virtual void MouseOver(bool /*over*/) {}
  virtual bool MouseMove(float /*x*/, float /*y*/) { return false; }
  virtual bool MouseLButton(bool /*down*/) { return false; }
  virtual bool MouseRButton(bool /*down*/) { return false; }
  virtual bool MouseWheel(int /*notches*/) { return false; }
  virtual bool KeyClick(int /*key*/, int /*chr*/) { return false; }
  virtual void SetColor(DWORD c) { color = c; }

  int id = 0;
  bool bStatic = false;
  bool bVisible = true;
  bool bEnabled = true;
  hgeRect rect;
  DWORD color = 0xFFFFFFFF;
  hgeGUI* gui = nullptr;

 protected:
  HGE* hge;

 private:
  hgeGUIObject(const hgeGUIObject&) = delete;
  hgeGUIObject& operator=(const hgeGUIObject&) = delete;
};

constexpr int HGEGUI_NONAVKEYS = 0;

class hgeGUI {
 public:
  hgeGUI();
  ~hgeGUI();
  hgeGUI(const hgeGUI&) = delete;
  hgeGUI& operator=(const hgeGUI&) = delete;

  // The container owns its controls: DelCtrl and the destructor delete them.
  void AddCtrl(hgeGUIObject* ctrl);
  void DelCtrl(int id);
  hgeGUIObject* GetCtrl(int id) const;
  // Moves the rectangle's top-left corner, keeping its size.
  void MoveCtrl(int id, float x, float y);
  void ShowCtrl(int id, bool visible);
  void EnableCtrl(int id, bool enabled);
  // Keyboard navigation between controls is not offered; the mode is kept for callers.
  void SetNavMode(int mode) { m_NavMode = mode; }
  // Drawn at the pointer while it is over the engine window; null: none.
  void SetCursor(hgeSprite* sprite) { m_Cursor = sprite; }
  hgeSprite* GetCursor() const { return m_Cursor; }
  void SetColor(DWORD color);
  void SetFocus(int id);
  int GetFocus() const;
  void Enter();
  void Leave();
  void Reset();
  void Move(float dx, float dy);

  int Update(float dt);
  // Every visible control in the order added, then the cursor.
  void Render();

 private:
  void FocusOn(hgeGUIObject* ctrl);
  hgeGUIObject* HitTest(float x, float y) const;
  HGE* hge;
  std::vector<hgeGUIObject*> m_Ctrls;
  hgeGUIObject* m_Focus = nullptr;
  hgeGUIObject* m_Lock = nullptr;
  hgeGUIObject* m_Over = nullptr;
  hgeSprite* m_Cursor = nullptr;
  int m_NavMode = HGEGUI_NONAVKEYS;
};
