/*
 * Loads a cursor from a file by way of LoadImageA. The wide form turns its UTF-16 name into GBK
 * and passes it to the narrow one.
 */
#include "platform/gfx/cursor_file.h"

#include <string>

#include "platform/gfx/load_image.h"
#include "platform/text/gbk.h"

HCURSOR LoadCursorFromFileA(LPCSTR fileName) {
  if (fileName == nullptr) return nullptr;
  return reinterpret_cast<HCURSOR>(LoadImageA(nullptr, fileName, IMAGE_CURSOR, 0, 0, LR_LOADFROMFILE));
}

HCURSOR LoadCursorFromFileW(LPCWSTR fileName) {
  if (fileName == nullptr) return nullptr;
  const std::string gbk = platform::text::Utf16ToGbk(fileName);
  return LoadCursorFromFileA(gbk.c_str());
}
