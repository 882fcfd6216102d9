// The base of everything the client shows in the engine window: the board scene at the
// bottom of the window stack and the dialogs above it. Only the top window gets input; every
// window is updated and drawn each frame. A window owns its GUI (its controls).
#pragma once

#include <cstdint>
#include <string>

#include "engines/hge/hge_gui.h"

class CSkinWindow {
 public:
  explicit CSkinWindow(std::string name = {});
  virtual ~CSkinWindow();
  CSkinWindow(const CSkinWindow&) = delete;
  CSkinWindow& operator=(const CSkinWindow&) = delete;

  virtual bool LoadLayout() { return true; }
  // Called just before the stack deletes the window.
  virtual void Release() {}
  // Drawn below the window's controls, and after them.
  virtual void Render() {}
  virtual void RenderOverlay() {}
  // Every frame, for every stacked window.
  virtual void Update(float /*mouseX*/, float /*mouseY*/, float /*dt*/) {}
  // Every frame, for the top window.
  virtual bool MouseMove(float /*x*/, float /*y*/) { return false; }
  // True when the window took the click.
  virtual bool LButtonDown(float /*x*/, float /*y*/) { return false; }
  virtual bool Reserved8(float /*x*/, float /*y*/) { return false; }
  virtual bool KeyClick(int /*key*/) { return false; }
  virtual bool Reserved10(int /*a*/, int /*b*/) { return false; }
  // True when the window handled the command itself.
  virtual bool OnCommand(int /*id*/) { return false; }

  // Created on first use.
  hgeGUI* GetGUI();
  // The window's position on the stack (0 = bottom), -1 while not stacked.
  int GetStackIndex() const { return m_StackIndex; }
  const std::string& GetName() const { return m_Name; }
  void SetName(std::string name) { m_Name = std::move(name); }
  float GetX() const { return m_X; }
  float GetY() const { return m_Y; }
  // Distinct for every window ever made, so a new window at a freed one's address is never
  // taken for it.
  uint64_t Serial() const { return m_Serial; }

 protected:
  float m_X = 0;
  float m_Y = 0;

 private:
  friend void RenumberDialogs();
  int m_StackIndex = -1;
  hgeGUI* m_Gui = nullptr;
  std::string m_Name;
  uint64_t m_Serial;
};
