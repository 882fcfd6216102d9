// CClientSkin: the hall's skin as the plug-in asks it: named parameters (text or integer),
// named rectangles, the hall's message box HxMessage (modal: it keeps serving other threads'
// SendMessage, posts, paints and timers while it is open) and the user-level titles.
// The host (simulator) fills it and scripts the boxes' answers.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/win/win_types.h"

class CClientSkin {
 public:
  struct HxBox {
    HWND owner = nullptr;
    std::string text;
    std::string caption;
    UINT flags = 0;
    bool flag = false;
    int number = 0;
  };
  // Asked again and again while the box is open (inside its modal loop) until it answers.
  using HxResponder = std::function<std::optional<int>(const HxBox& box)>;

  // "" when the parameter is not set.
  const char* GetParam(const char* name);
  // atoi of the text, or `defaultValue` when it is not set.
  int GetParam(const char* name, int defaultValue);
  // Null when the rectangle is not set.
  RECT* GetRect(const char* name);
  // IDOK at once without a responder.
  int HxMessage(HWND owner, const char* text, const char* caption, UINT flags, bool flag,
                int number);
  // Hall boxes open now.
  int GetHxMessageBoxSum();
  // kind 1: the title of a level value, kind 0: of a score (GBK).
  std::string GetUserLevel(int value, const char* gameName, int kind);

  void SetParam(const std::string& name, const std::string& value);
  void SetRect(const std::string& name, const RECT& rect);
  void RemoveRect(const std::string& name);
  void SetHxResponder(HxResponder responder);
  std::vector<HxBox> ShownBoxes() const;
  // Boxes the hall itself keeps open (adds to the count).
  void SetHallBoxesOpen(int count);

 private:
  mutable std::mutex m_Lock;
  std::map<std::string, std::string> m_Params;
  std::map<std::string, RECT> m_Rects;
  HxResponder m_Responder;
  std::vector<HxBox> m_Shown;
  int m_OpenBoxes = 0;
  int m_HallBoxes = 0;
};
