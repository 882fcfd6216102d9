// The Tolvic host's folder of a tolvic seat: a temporary folder with the generated skin
// linked in (the host's resource module, "Res.dll" and the "Dravo" pictures and sounds) and a
// folder for records; removed with the seat.
#pragma once

#include <filesystem>

namespace dravo_table {

class TolvicHostFolder {
 public:
  TolvicHostFolder();
  ~TolvicHostFolder();
  TolvicHostFolder(const TolvicHostFolder&) = delete;
  TolvicHostFolder& operator=(const TolvicHostFolder&) = delete;
  // Empty when the folder could not be made.
  const std::filesystem::path& Path() const { return m_Path; }
  std::filesystem::path Records() const { return m_Path / "records"; }

 private:
  std::filesystem::path m_Path;
};

}  // namespace dravo_table
