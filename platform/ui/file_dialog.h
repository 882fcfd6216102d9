// The common file dialogs: GetOpenFileNameA / GetSaveFileNameA over OPENFILENAMEA, and the
// class library's CFileDialog. What answers a dialog is the installed responder (a script in
// tests, a chooser in the live program); with none the dialog is cancelled at once and a
// warning goes to the diagnostics channel, so a headless run never hangs. Every dialog is
// recorded.
// A chosen name gets the default extension when it has none; OFN_FILEMUSTEXIST refuses a
// missing file (the dialog answers as cancelled); unless OFN_NOCHANGEDIR the current
// directory becomes the chosen file's folder, as on the original platform.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/cstring.h"
#include "platform/ui/ui_types.h"

class CWnd;

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_EXPLORER = 0x00080000;

struct OPENFILENAMEA {
  DWORD lStructSize;
  HWND hwndOwner;
  HINSTANCE hInstance;
  LPCSTR lpstrFilter;  // pairs of NUL-ended texts, ended by an empty one
  LPSTR lpstrCustomFilter;
  DWORD nMaxCustFilter;
  DWORD nFilterIndex;
  LPSTR lpstrFile;  // in: the proposed name; out: the chosen path
  DWORD nMaxFile;
  LPSTR lpstrFileTitle;
  DWORD nMaxFileTitle;
  LPCSTR lpstrInitialDir;
  LPCSTR lpstrTitle;
  DWORD Flags;
  WORD nFileOffset;
  WORD nFileExtension;
  LPCSTR lpstrDefExt;
  LPARAM lCustData;
  void* lpfnHook;
  LPCSTR lpTemplateName;
};
using LPOPENFILENAMEA = OPENFILENAMEA*;

BOOL GetOpenFileNameA(LPOPENFILENAMEA ofn);
BOOL GetSaveFileNameA(LPOPENFILENAMEA ofn);
inline BOOL GetOpenFileName(LPOPENFILENAMEA ofn) { return GetOpenFileNameA(ofn); }
inline BOOL GetSaveFileName(LPOPENFILENAMEA ofn) { return GetSaveFileNameA(ofn); }

class CFileDialog {
 public:
  // `filter` in the class library's form: "Text (*.txt)|*.txt|All Files (*.*)|*.*||".
  explicit CFileDialog(BOOL openFileDialog, LPCSTR defExt = nullptr, LPCSTR fileName = nullptr,
                       DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       LPCSTR filter = nullptr, CWnd* parent = nullptr);
  virtual ~CFileDialog() = default;
  CFileDialog(const CFileDialog&) = delete;
  CFileDialog& operator=(const CFileDialog&) = delete;

  virtual INT_PTR DoModal();  // IDOK or IDCANCEL
  CString GetPathName() const;
  CString GetFileName() const;
  CString GetFileExt() const;
  CString GetFileTitle() const;

  OPENFILENAMEA m_ofn{};

 private:
  BOOL m_Open;
  std::string m_Filter;
  std::string m_DefExt;
  char m_File[MAX_PATH * 2] = {};
};

namespace platform::ui {

struct FileDialogRequest {
  bool open = true;
  HWND owner = nullptr;
  std::vector<std::pair<std::string, std::string>> filters;  // (shown text, patterns), GBK
  DWORD filterIndex = 0;
  std::string defaultExtension;
  std::string proposedName;
  std::string initialDir;
  std::string title;
  DWORD flags = 0;
  std::optional<std::string> answer;  // filled when the dialog has closed (GBK path)
};

// Returns the chosen path (a system path, GBK) or nothing for a cancelled dialog.
using FileDialogResponder = std::function<std::optional<std::string>(const FileDialogRequest&)>;
FileDialogResponder SetFileDialogResponder(FileDialogResponder responder);
std::vector<FileDialogRequest> ShownFileDialogs();
void ClearShownFileDialogs();

}  // namespace platform::ui
