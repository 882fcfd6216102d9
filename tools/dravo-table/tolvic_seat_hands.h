// The hands of the tolvic seat's player: mouse clicks on the board's squares and on buttons,
// and the answers to every dialog, message box and file dialog the client opens while the
// object lives (installed as the class layer's modal idle hook and the window service's
// responders). Each dialog is answered by a click on the button a person would take.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/file_dialog.h"
#include "platform/ui/modal_hooks.h"
#include "platform/win/message_box.h"

namespace dravo_table {

class SeatHands {
 public:
  SeatHands();
  ~SeatHands();
  SeatHands(const SeatHands&) = delete;
  SeatHands& operator=(const SeatHands&) = delete;

  // A press and release at the centre of a window (a square's cell, a button).
  static void ClickAt(HWND window, POINT point);
  static bool ClickButton(HWND parent, int id);

  // The answer to a request dialog's question (UTF-8): true agrees.
  std::function<bool(const std::string& question)> agree = [](const std::string&) { return true; };
  // Told of each dialog before it is answered: "result", "save", "request", "rule".
  std::function<void(HWND dialog, const std::string& kind)> onDialog;
  // The paths the file dialogs are answered with; empty cancels.
  std::string recordPath;  // ".rqm", saved and loaded
  std::string exportPath;  // ".txt"

  std::vector<std::string> boxes;      // message boxes shown (UTF-8 "caption|text")
  std::vector<std::string> questions;  // request dialogs' questions (UTF-8)
  int dialogs = 0;

 private:
  bool OnIdle(HWND modal);

  platform::ui::ScopedModalIdleHook m_Hook;
  platform::win::MessageBoxResponder m_PreviousBoxes;
  platform::ui::FileDialogResponder m_PreviousFiles;
  HWND m_Answering = nullptr;
  int m_Tries = 0;
};

}  // namespace dravo_table
