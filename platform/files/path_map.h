// The Windows-style file names the clients build (GBK bytes, `\` or `/`, any letter case)
// mapped onto the Linux file system.
//
// Mapping: a drive-letter name "C:\a\b" (any letter) or a rooted name "\a\b" is the Linux path
// /a/b; so the base directory /home/u/dravo appears to the code as "C:\home\u\dravo". A relative
// name is taken against an anchor: the process's current directory (what every Windows file
// call does) or the base directory (for callers that name files of the installation, as the
// engine's resource loader does). Each component is matched against the disk ignoring ASCII
// letter case; components that do not exist keep the spelling given. "." and ".." are applied
// to the name before the disk is consulted, as Windows does; ".." never climbs above the root.
// UNC and device names ("\\server\share", "\\?\") are refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::files {

// Process-wide places, as Linux paths. Setting the base directory also makes it the current
// directory; the host program's path follows it unless set explicitly.
void SetBaseDirectory(const std::string& linuxDir);
std::string BaseDirectory();
std::string CurrentDirectory();
void SetCurrentDirectoryPath(const std::string& linuxDir);
void SetModulePath(const std::string& linuxPath);
std::string ModulePath();
void SetTempDirectory(const std::string& linuxDir);
std::string TempDirectory();

// The Windows name (GBK) of an absolute Linux path: "C:" and the path with `\` separators.
std::string ToWindowsName(const std::string& linuxPath);

enum class Anchor { kCurrentDirectory, kBaseDirectory };

struct ResolveOptions {
  Anchor anchor = Anchor::kCurrentDirectory;
  // Refuse (log, ERROR_ACCESS_DENIED) a name that lands outside the base directory: for names
  // that come from messages, skins or other outside text.
  bool insideBase = false;
  // Create missing directories on the way (with the spelling given); the last component is
  // never created here.
  bool createParents = false;
};

struct ResolvedPath {
  std::string linuxPath;      // existing components in their disk spelling, the rest as given
  bool exists = false;        // the whole path exists
  bool parentExists = false;  // everything but the last component exists
};

// nullopt for a refused name, with a log line and the thread's last error set.
std::optional<ResolvedPath> ResolvePath(std::string_view windowsName,
                                        const ResolveOptions& options = {});

// The same for a UTF-16 name (the wide calls); characters GBK cannot hold are refused.
std::optional<ResolvedPath> ResolvePathWide(std::u16string_view windowsName,
                                            const ResolveOptions& options = {});

}  // namespace platform::files
