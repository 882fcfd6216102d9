// leaf::CLog: the host's logger and its global `glog`, which the plug-in writes to with the
// qualified function name first ("CMyPlayer::ProcessPacket") and a printf format. Lines are
// kept (GBK, in order) for the simulator and tests, and written to a file when one is set.
#pragma once

#include <string>
#include <vector>

namespace leaf {

class CLog {
 public:
  enum Level { kLog = 0, kDebug = 1 };
  struct Entry {
    Level level;
    std::string where;
    std::string text;
  };

  void log(const char* where, const char* format, ...) __attribute__((format(printf, 3, 4)));
  void debug(const char* where, const char* format, ...) __attribute__((format(printf, 3, 4)));

  std::vector<Entry> Entries() const;
  // The texts of the entries whose text contains `part`.
  std::vector<std::string> Matching(const std::string& part) const;
  void Clear();
  // Lines also go to this Linux file (appended), "" for none.
  void SetFile(const std::string& linuxPath);

 private:
  void Add(Level level, const char* where, std::string text);
};

}  // namespace leaf

extern leaf::CLog glog;
