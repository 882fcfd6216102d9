// Driving the class layer's windows from tests, as a player would: clicks on controls by id,
// typing into edit boxes, keys through the dialog's own keyboard handling, list selections,
// and answers to modal dialogs given in advance by a script.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ui_types.h"

namespace platform::testing {

// The control `id` of `parent` (a dialog, a form view or any window), or null.
HWND Control(HWND parent, int id);

// Left press and release at the centre of the control (or at `point` in its client area),
// through its window procedure; false when the control is missing, hidden or disabled.
bool ClickControl(HWND parent, int id);
bool ClickAt(HWND window, POINT clientPoint);
// Types GBK text into the edit box `id` as the keyboard would (WM_CHAR, double-byte
// characters as two bytes), after giving it the focus.
bool TypeText(HWND parent, int id, const std::string& gbk);
// A key press (WM_KEYDOWN then WM_KEYUP) at the focus window, through the pre-translate
// walk and dialog navigation, as the message loop handles it.
void PressKey(int virtualKey);
// A row clicked in a list box (LBN_SELCHANGE as the user makes it) / an item picked in a
// drop-down list (CBN_SELCHANGE).
bool SelectListRow(HWND parent, int id, int row);
bool SelectComboItem(HWND parent, int id, int item);

std::string ControlText(HWND parent, int id);  // GBK; empty when missing
int CheckState(HWND parent, int id);           // BST_xxx; -1 when missing
bool IsEnabled(HWND parent, int id);
bool IsVisible(HWND parent, int id);
std::string WindowText(HWND window);

// The window with its controls as a PNG file (every pending paint done first); false with a
// line on the diagnostics channel when it cannot be written.
bool RenderWindowToPng(HWND window, const std::string& path);

// Answers for the modal dialogs opened while the script lives, in order. Each answer names
// the dialog template it expects (0: any) and runs once that dialog is up; a dialog without
// an answer is left to its own timers (virtual time runs on).
class ModalScript {
 public:
  using Action = std::function<void(HWND dialog)>;
  ModalScript();
  ~ModalScript();
  ModalScript(const ModalScript&) = delete;
  ModalScript& operator=(const ModalScript&) = delete;

  void Answer(UINT templateId, Action action);
  void ClickButton(UINT templateId, int buttonId);
  // Template ids of the modal dialogs shown so far (0 for a loop that is no dialog).
  const std::vector<UINT>& Shown() const;
  size_t PendingAnswers() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_Impl;
};

// Answers for the file dialogs opened while the script lives, in order: a path (GBK system
// path) or a cancel. A dialog with no answer left is cancelled.
class FileDialogScript {
 public:
  FileDialogScript();
  ~FileDialogScript();
  FileDialogScript(const FileDialogScript&) = delete;
  FileDialogScript& operator=(const FileDialogScript&) = delete;
  void Choose(const std::string& path);
  void Cancel();
  size_t Shown() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_Impl;
};

}  // namespace platform::testing
