/*
 * Answers the open and save file dialogs without a window: an installed responder picks the path
 * in place of a user. RunFileDialog turns the caller's structure into a request, asks the
 * responder, checks the chosen path and only then writes it back. Requests that reach the
 * responder step are logged with their final answer, cancelled ones included. CFileDialog wraps
 * the same route and reads its results from the structure's buffer.
 */
#include "platform/ui/file_dialog.h"

#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/diag/diag.h"
#include "platform/files/path_map.h"
#include "platform/text/gbk.h"
#include "platform/ui/control_consts.h"
#include "platform/ui/wnd.h"

namespace platform::ui {
namespace {

// Guards both the responder and the log below.
std::mutex g_Lock;
FileDialogResponder g_Responder;
std::vector<FileDialogRequest> g_Shown;

std::vector<std::pair<std::string, std::string>> ParseFilterList(LPCSTR list) {
  std::vector<std::pair<std::string, std::string>> out;
  if (!list) return out;
  // Bounded walk: at most 64 pairs of at most 1024 bytes each.
  const char* p = list;
  for (int pairs = 0; pairs < 64 && *p; ++pairs) {
    std::string shown(p, strnlen(p, 1024));
    p += shown.size() + 1;
    std::string pattern(p, strnlen(p, 1024));
    p += pattern.size() + 1;
    out.emplace_back(shown, pattern);
    // An empty pattern means p has passed the list's final NUL, so another round would read beyond
    // it.
    if (pattern.empty()) break;
  }
  return out;
}

// The last component of a system path (either separator, double-byte characters kept whole).
size_t NameOffset(const std::string& path) {
  size_t offset = 0;
  for (size_t i = 0; i < path.size(); ++i) {
    auto b = static_cast<unsigned char>(path[i]);
    if (text::IsGbkLeadByte(b) && i + 1 < path.size()) {
      // Skips the trail byte, which in GBK can equal a backslash and would pass for a separator.
      ++i;
    } else if (b == '\\' || b == '/' || b == ':') {
      offset = i + 1;
    }
  }
  return offset;
}

size_t ExtensionOffset(const std::string& path) {
  size_t name = NameOffset(path);
  size_t dot = path.rfind('.');
  // A dot before the name belongs to a folder. "C:\dir\a.xq" gives 9, while "C:\v1.2\game" gives
  // its full length, meaning no extension. A plain rfind is enough because a GBK trail byte is
  // never a dot.
  return dot != std::string::npos && dot >= name ? dot + 1 : path.size();
}

BOOL RunFileDialog(LPOPENFILENAMEA ofn, bool open) {
  // Without a buffer for the result the call fails at once and isn't logged.
  if (!ofn || !ofn->lpstrFile || ofn->nMaxFile == 0) return FALSE;
  FileDialogRequest request;
  request.open = open;
  request.owner = ofn->hwndOwner;
  request.filters = ParseFilterList(ofn->lpstrFilter);
  request.filterIndex = ofn->nFilterIndex;
  if (ofn->lpstrDefExt) request.defaultExtension = ofn->lpstrDefExt;
  request.proposedName.assign(ofn->lpstrFile, strnlen(ofn->lpstrFile, ofn->nMaxFile));
  if (ofn->lpstrInitialDir) request.initialDir = ofn->lpstrInitialDir;
  if (ofn->lpstrTitle) request.title = ofn->lpstrTitle;
  request.flags = ofn->Flags;

  FileDialogResponder responder;
  {
    std::lock_guard<std::mutex> guard(g_Lock);
    // Copied so that it runs outside the lock; a responder that calls the functions below would
    // otherwise deadlock on this mutex.
    responder = g_Responder;
  }
  std::optional<std::string> chosen;
  if (responder) {
    chosen = responder(request);
  } else {
    DRAVO_WARN("ui", "file dialog \"%s\": no responder installed, cancelled",
               request.title.c_str());
  }
  if (chosen) {
    std::string path = *chosen;
    // The default extension (given as "xq", ".mxq" or "*.rqm") when the name has none.
    std::string ext = request.defaultExtension;
    while (!ext.empty() && (ext[0] == '*' || ext[0] == '.')) ext.erase(0, 1);
    // Added before the checks, so existence and length are judged on the full name: "game" with
    // "*.rqm" is tested as "game.rqm".
    if (!ext.empty() && ExtensionOffset(path) == path.size()) path += "." + ext;
    auto resolved = files::ResolvePath(path);
    if (!resolved) {
      chosen.reset();
    } else if ((ofn->Flags & OFN_FILEMUSTEXIST) && !resolved->exists) {
      DRAVO_WARN("ui", "file dialog: \"%s\" does not exist, cancelled", path.c_str());
      chosen.reset();
    } else if ((ofn->Flags & OFN_PATHMUSTEXIST) && !resolved->parentExists) {
      DRAVO_WARN("ui", "file dialog: the folder of \"%s\" does not exist, cancelled",
                 path.c_str());
      // Each refusal clears the answer, which makes the call return FALSE and leaves the caller's
      // buffer as it was. The length test counts the closing NUL.
      chosen.reset();
    } else if (path.size() + 1 > ofn->nMaxFile) {
      DRAVO_WARN("ui", "file dialog: \"%s\" does not fit the caller's buffer, cancelled",
                 path.c_str());
      chosen.reset();
    } else {
      std::memcpy(ofn->lpstrFile, path.c_str(), path.size() + 1);
      ofn->nFileOffset = static_cast<WORD>(NameOffset(path));
      ofn->nFileExtension = static_cast<WORD>(ExtensionOffset(path));
      if (ofn->lpstrFileTitle && ofn->nMaxFileTitle > 0) {
        std::string title = path.substr(ofn->nFileOffset);
        std::snprintf(ofn->lpstrFileTitle, ofn->nMaxFileTitle, "%s", title.c_str());
      }
      // As on Windows, accepting a file moves the current directory to its folder unless the
      // caller forbids it. A file directly under the root needs "/", since the substring would be
      // empty.
      if (!(ofn->Flags & OFN_NOCHANGEDIR)) {
        std::string linuxPath = resolved->linuxPath;
        size_t slash = linuxPath.rfind('/');
        if (slash != std::string::npos)
          files::SetCurrentDirectoryPath(slash == 0 ? "/" : linuxPath.substr(0, slash));
      }
      // The log then shows the path with any added extension.
      chosen = path;
    }
  }
  request.answer = chosen;
  {
    std::lock_guard<std::mutex> guard(g_Lock);
    g_Shown.push_back(request);
  }
  return chosen ? TRUE : FALSE;
}

}  // namespace

// Hands back the previous responder so that a caller can restore it. With an empty one installed,
// dialogs count as cancelled.
FileDialogResponder SetFileDialogResponder(FileDialogResponder responder) {
  std::lock_guard<std::mutex> guard(g_Lock);
  std::swap(g_Responder, responder);
  return responder;
}

std::vector<FileDialogRequest> ShownFileDialogs() {
  std::lock_guard<std::mutex> guard(g_Lock);
  return g_Shown;
}

void ClearShownFileDialogs() {
  std::lock_guard<std::mutex> guard(g_Lock);
  g_Shown.clear();
}

}  // namespace platform::ui

BOOL GetOpenFileNameA(LPOPENFILENAMEA ofn) { return platform::ui::RunFileDialog(ofn, true); }
BOOL GetSaveFileNameA(LPOPENFILENAMEA ofn) { return platform::ui::RunFileDialog(ofn, false); }

CFileDialog::CFileDialog(BOOL openFileDialog, LPCSTR defExt, LPCSTR fileName, DWORD flags,
                         LPCSTR filter, CWnd* parent)
    : m_Open(openFileDialog) {
  if (filter) {
    // "a|b|c|d||" becomes the NUL-separated list the dialog takes.
    m_Filter = filter;
    for (char& c : m_Filter) {
      if (c == '|') c = '\0';
    }
    // The list must end in an empty string even when the filter lacks its closing "||".
    m_Filter.push_back('\0');
    m_Filter.push_back('\0');
  }
  if (defExt) m_DefExt = defExt;
  if (fileName) std::snprintf(m_File, sizeof m_File, "%s", fileName);
  m_ofn.lStructSize = sizeof(OPENFILENAMEA);
  m_ofn.hwndOwner = parent ? parent->m_hWnd : nullptr;
  // The structure points into this object's own strings and buffer, so they must stay unchanged in
  // place while it is in use; a memberwise copy would still point at the first object.
  m_ofn.lpstrFilter = m_Filter.empty() ? nullptr : m_Filter.c_str();
  m_ofn.nFilterIndex = 1;
  m_ofn.lpstrFile = m_File;
  m_ofn.nMaxFile = sizeof m_File;
  m_ofn.Flags = flags | OFN_EXPLORER;
  m_ofn.lpstrDefExt = m_DefExt.empty() ? nullptr : m_DefExt.c_str();
}

INT_PTR CFileDialog::DoModal() {
  BOOL ok = m_Open ? GetOpenFileNameA(&m_ofn) : GetSaveFileNameA(&m_ofn);
  // Any failure, not just a cancel, reads as IDCANCEL.
  return ok ? IDOK : IDCANCEL;
}

// This and the getters below read the shared buffer, so before DoModal, or after a cancel, they
// give the proposed name.
CString CFileDialog::GetPathName() const { return CString(m_ofn.lpstrFile); }

CString CFileDialog::GetFileName() const {
  std::string p = m_ofn.lpstrFile ? m_ofn.lpstrFile : "";
  return CString(p.substr(platform::ui::NameOffset(p)));
}

CString CFileDialog::GetFileExt() const {
  std::string p = m_ofn.lpstrFile ? m_ofn.lpstrFile : "";
  return CString(p.substr(platform::ui::ExtensionOffset(p)));
}

CString CFileDialog::GetFileTitle() const {
  std::string name = GetFileName().Str();
  // Only the last extension goes: "a.b.xq" becomes "a.b".
  size_t dot = name.rfind('.');
  return CString(dot == std::string::npos ? name : name.substr(0, dot));
}
