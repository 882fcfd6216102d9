/*
 * Ties the extension key to a named type key, which in turn carries the description, the icon and
 * the open command. The extension is looked up first, and finding it ends the work with success.
 */
#include "kv2/client/record_file_type.h"

#include <string>

#include "kv2/client/record_viewer.h"
#include "platform/registry/registry_api.h"
#include "platform/text/gbk.h"
#include "platform/win/win_constants.h"

namespace {

void SetDefaultValue(HKEY key, const std::string& value) {
  // A null value name addresses the key's default value, and the size includes the terminating
  // zero.
  RegSetValueA(key, nullptr, REG_SZ, value.c_str(), static_cast<DWORD>(value.size() + 1));
}

}  // namespace

bool RegisterRecordFileType(const char* baseDirectory) {
  HKEY key = nullptr;
  if (RegOpenKeyA(HKEY_CLASSES_ROOT, ".mxq", &key) == ERROR_SUCCESS) {
    RegCloseKey(key);
    return true;
  }
  HKEY extension = nullptr;
  if (RegCreateKeyA(HKEY_CLASSES_ROOT, ".mxq", &extension) != ERROR_SUCCESS) return false;
  SetDefaultValue(extension, "mxq_MorrowGame");
  RegCloseKey(extension);

  HKEY type = nullptr;
  if (RegCreateKeyA(HKEY_CLASSES_ROOT, "mxq_MorrowGame", &type) != ERROR_SUCCESS) return false;
  SetDefaultValue(type, GBK_TEXT("Morrow（中国象棋）打谱文件"));
  // Joined without a separator, so the directory has to end in one; null leaves the bare program
  // name.
  const std::string viewer = std::string(baseDirectory ? baseDirectory : "") + kRecordViewerProgram;
  HKEY icon = nullptr;
  if (RegCreateKeyA(type, "DefaultIcon", &icon) == ERROR_SUCCESS) {
    // The number after the comma is a zero-based icon index, so this picks the program's second
    // icon.
    SetDefaultValue(icon, viewer + ",1");
    RegCloseKey(icon);
  }
  HKEY command = nullptr;
  if (RegCreateKeyA(type, "Shell\\Open\\Command", &command) == ERROR_SUCCESS) {
    // Both quoted, so that paths with blanks stay one argument each.
    SetDefaultValue(command, "\"" + viewer + "\" \"%1\"");
    RegCloseKey(command);
  }
  RegCloseKey(type);
  return true;
}
