// The simulator's hall window: the window a plug-in is given as its hall, recording every
// message of WM_USER and above it receives ("9043 1 0").
#pragma once

#include <string>
#include <vector>

#include "platform/win/win_types.h"

namespace kerrowv2::sim {

class HallWindow {
 public:
  HallWindow();
  ~HallWindow();
  HallWindow(const HallWindow&) = delete;
  HallWindow& operator=(const HallWindow&) = delete;

  HWND Handle() const { return m_Hwnd; }
  std::vector<std::string> Messages() const;
  void Clear();

 private:
  HWND m_Hwnd = nullptr;
};

}  // namespace kerrowv2::sim
