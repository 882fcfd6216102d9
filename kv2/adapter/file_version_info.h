// CFileVersionInfo: the version block of a program file (the fixed information and the twelve
// standard strings of the translation that fits the user's language best).
#pragma once

#include <string>

#include "platform/files/version_info.h"

class CFileVersionInfo {
 public:
  CFileVersionInfo() = default;
  virtual ~CFileVersionInfo() = default;

  // False when the file has no version block or it cannot be read.
  bool Open(const char* path);
  virtual void Reset();
  const std::string& GetFileVersion() const { return m_Strings[kFileVersion]; }
  const VS_FIXEDFILEINFO& GetFixedInfo() const { return m_Fixed; }
  // The translation used (language | code page << 16), 0 when there was none.
  unsigned GetTranslation() const { return m_Translation; }

  enum : int {
    kCompanyName,
    kFileDescription,
    kFileVersion,
    kInternalName,
    kLegalCopyright,
    kOriginalFileName,
    kProductName,
    kProductVersion,
    kComments,
    kLegalTrademarks,
    kPrivateBuild,
    kSpecialBuild,
    kStringCount
  };
  const std::string& GetString(int index) const { return m_Strings[index]; }

 private:
  VS_FIXEDFILEINFO m_Fixed{};
  std::string m_Strings[kStringCount];
  unsigned m_Translation = 0;
};
