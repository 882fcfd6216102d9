// The skinned dialogs: windows of the stack drawn inside the engine window, each with a
// background sprite named after the window, a position from section DIALOGS ("<name>_Offset_X"
// and "_Offset_Y"; (0, 0) unless both are there) and the buttons of its control group. Only the
// top window gets input, so an open dialog holds the table under it until it closes.
#pragma once

#include <string>

#include "kv2/client/skin_window.h"

class CSkinDialog : public CSkinWindow {
 public:
  CSkinDialog(std::string name, bool closable);
  ~CSkinDialog() override = default;

  // The position from the skin; false (and the position kept) without both keys or engine.
  bool LoadLayout() override;
  // The background sprite at the window position (nothing without one).
  void Render() override;
  // Esc closes a closable dialog without running any command: a question so closed is
  // never answered.
  bool KeyClick(int key) override;

  bool m_Closable;
};

// The game-type question: not closable; its SetGameType button (22) blinks, and 15 s after
// it opened command 22 answers with the radio choice of that moment, held back while the
// mouse rests on the button. It answers even when the skin made no SetGameType button.
class CDlgAskGameType : public CSkinDialog {
 public:
  static constexpr float kTimeout = 15.0f;
  CDlgAskGameType();
  void Update(float mouseX, float mouseY, float dt) override;

  float m_Elapsed = 0;
};

// The dialogs of which one at a time exists; the instance pointer is set by the
// construction and null again once the dialog is gone.
template <class Self>
class CSingletonDialog : public CSkinDialog {
 public:
  CSingletonDialog(std::string name, bool closable) : CSkinDialog(std::move(name), closable) {
    if (s_Instance == nullptr) s_Instance = this;
  }
  ~CSingletonDialog() override {
    if (s_Instance == this) s_Instance = nullptr;
  }
  // Only a whole dialog is ever seen from outside its construction.
  static Self* Instance() { return static_cast<Self*>(s_Instance); }

 private:
  static inline CSingletonDialog* s_Instance = nullptr;
};

class CDlgAskDraw : public CSingletonDialog<CDlgAskDraw> {
  using CSingletonDialog::CSingletonDialog;
};
class CDlgAskRepent : public CSingletonDialog<CDlgAskRepent> {
  using CSingletonDialog::CSingletonDialog;
};
class CDlgDisagreeDraw : public CSingletonDialog<CDlgDisagreeDraw> {
  using CSingletonDialog::CSingletonDialog;
};
class CDlgDisagreeRepent : public CSingletonDialog<CDlgDisagreeRepent> {
  using CSingletonDialog::CSingletonDialog;
};
class CDlgSystemOption : public CSingletonDialog<CDlgSystemOption> {
  using CSingletonDialog::CSingletonDialog;
};

// Each makes the dialog and pushes it, unless one of its kind exists (false then).
bool CreateAskDrawDialog(const char* name, bool closable);
bool CreateAskRepentDialog(const char* name, bool closable);
bool CreateDisagreeDrawDialog(const char* name, bool closable);
bool CreateDisagreeRepentDialog(const char* name, bool closable);
bool CreateSystemOptionDialog(const char* name, bool closable);

// The result of a game: "dlgGameRedWin" (result 1), "dlgGameBlackWin" (2) or "dlgGameDraw"
// (3), not closable; names and scores of both sides beside the labels "红方:" and "黑方:",
// the own side's label at the own points. The six points come from section CONTROLS
// (GR_SelfFlag_Offset ... GR_OpponentScore_Offset, "x,y" from the dialog's position).
class CDlgGameResult : public CSkinDialog {
 public:
  CDlgGameResult(int resultType, int ownSide);
  // The position, then the six points in order; the first missing or bad one stops the
  // reading (false; the points read so far stay).
  bool LoadLayout() override;
  void Render() override;

  int m_OwnSide;
  int m_OwnScore = 0;
  int m_OpponentScore = 0;
  std::string m_OwnName;
  std::string m_OpponentName;
  // From the dialog's position.
  struct Point {
    float x = 0, y = 0;
  };
  Point m_OpponentLabel, m_OpponentNamePos, m_OpponentScorePos;
  Point m_OwnLabel, m_OwnNamePos, m_OwnScorePos;
};
