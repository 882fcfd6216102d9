// ZID::ZIDDialog: the hall's skinned dialog. A class-layer dialog whose background and title
// bar are drawn in the colours of a skin file, "common\default.ini" in the hall's folder:
//
//   [ZIDDialog]
//   BackColor=0x3C3C24      COLORREF of the background
//   TitleBarColor=0x5A4A2A  COLORREF of the title bar
//   TitleColor=0xFFFFFF     COLORREF of the title text
//   TitleHeight=24          pixels
//
// A missing file or key keeps the default shown here (with a line on the "host" channel).
#pragma once

#include <string>

#include "platform/ui/dialog.h"

namespace ZID {

class ZIDDialog : public CDialog {
 public:
  ZIDDialog(const char* skinIni, const char* gbkTitle, UINT templateId, CWnd* parent,
            DWORD themeColour);

  int OnCreate(LPCREATESTRUCT cs);
  BOOL OnEraseBkgnd(CDC* dc);

  DWORD GetThemeColour() const { return m_ThemeColour; }
  COLORREF GetBackColour() const { return m_Back; }
  int GetTitleHeight() const { return m_TitleHeight; }

 protected:
  std::string m_SkinIni;
  std::string m_Title;
  DWORD m_ThemeColour;
  COLORREF m_Back = 0x3C3C24;
  COLORREF m_TitleBar = 0x5A4A2A;
  COLORREF m_TitleText = 0xFFFFFF;
  int m_TitleHeight = 24;

  DECLARE_MESSAGE_MAP()

 private:
  void ReadSkin();
};

}  // namespace ZID
