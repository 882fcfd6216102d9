/*
 * Draws the hall's dialog background and title bar in colours read from a skin file. The skin is
 * read once, while the window is being created, so the values are in place before the background
 * is erased. Without a skin the member defaults stand and the dialog still opens. The theme colour
 * is only stored for callers and plays no part in the drawing.
 */
#include "hosts/hall/host/zid_dialog.h"

#include "platform/diag/diag.h"
#include "platform/files/file_api.h"
#include "platform/files/profile_api.h"
#include "platform/gfx/gdi.h"
#include "platform/text/gbk.h"
#include "platform/ui/gdi_classes.h"

namespace ZID {

BEGIN_MESSAGE_MAP(ZIDDialog, CDialog)
ON_WM_CREATE()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

ZIDDialog::ZIDDialog(const char* skinIni, const char* gbkTitle, UINT templateId, CWnd* parent,
                     DWORD themeColour)
    : CDialog(templateId, parent),
      m_SkinIni(skinIni ? skinIni : ""),
      m_Title(gbkTitle ? gbkTitle : ""),
      m_ThemeColour(themeColour) {}

void ZIDDialog::ReadSkin() {
  // The skin is a file of the hall's folder, as relative names are for the hall.
  if (m_SkinIni.empty() || !PathFileExistsA(m_SkinIni.c_str())) {
    // The path is GBK and is converted to UTF-8 for the log.
    DRAVO_WARN("host", "ZIDDialog: skin \"%s\" missing: default colours",
               platform::text::GbkToUtf8(m_SkinIni).c_str());
    return;
  }
  const char* file = m_SkinIni.c_str();
  // The current value is passed as the fallback, so a missing key leaves the colour unchanged.
  m_Back = GetPrivateProfileIntA("ZIDDialog", "BackColor", static_cast<INT>(m_Back), file);
  m_TitleBar = GetPrivateProfileIntA("ZIDDialog", "TitleBarColor", static_cast<INT>(m_TitleBar), file);
  m_TitleText = GetPrivateProfileIntA("ZIDDialog", "TitleColor", static_cast<INT>(m_TitleText), file);
  const int h = static_cast<int>(GetPrivateProfileIntA("ZIDDialog", "TitleHeight", m_TitleHeight, file));
  // Heights outside 0 to 100 are ignored: 150 in the file keeps the default 24.
  if (h >= 0 && h <= 100) m_TitleHeight = h;
}

int ZIDDialog::OnCreate(LPCREATESTRUCT) {
  ReadSkin();
  SetWindowText(m_Title.c_str());
  return 0;
}

BOOL ZIDDialog::OnEraseBkgnd(CDC* dc) {
  // FALSE tells the system that the background was not erased.
  if (!dc) return FALSE;
  CRect client;
  GetClientRect(&client);
  dc->FillSolidRect(&client, m_Back);
  CRect bar(0, 0, client.Width(), m_TitleHeight);
  // Painted after the background, which covers the whole client area and would hide the bar.
  dc->FillSolidRect(&bar, m_TitleBar);
  // A negative height asks for a character height of 12 pixels; 700 is bold.
  HFONT font = CreateFontA(-12, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, GBK_TEXT("宋体").c_str());
  HGDIOBJ old = ::SelectObject(dc->GetSafeHdc(), font);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(m_TitleText);
  // Centres the 12-pixel text in the bar: with height 24 it starts at (24 - 12) / 2 = 6. The
  // length is in bytes, as GBK text needs here.
  dc->TextOut(8, (m_TitleHeight - 12) / 2, m_Title.c_str(), static_cast<int>(m_Title.size()));
  ::SelectObject(dc->GetSafeHdc(), old);
  // Deleted only after the old font is selected back, since a font still selected in a device
  // context must not be deleted.
  DeleteObject(font);
  return TRUE;
}

}  // namespace ZID
