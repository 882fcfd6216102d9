/*
 * Turns the Windows launch calls into one LaunchRequest for the launcher and maps its answers back
 * to Windows results. ShellExecuteA and CreateProcessA each find the program, build the UTF-8
 * arguments, pick the working directory and the environment, and call Launch last, so a request
 * that fails a check is neither started nor recorded. The first reports errors in its return
 * value, the second through the last error. The two calls on process handles add the
 * invalid-handle error to the launcher's own answers.
 */
#include "platform/shell/process_api.h"

#include <sys/stat.h>

#include <cstring>
#include <string>

#include "platform/diag/diag.h"
#include "platform/files/path_map.h"
#include "platform/shell/command_line.h"
#include "platform/shell/launcher.h"
#include "platform/text/gbk.h"
#include "platform/text/name_case.h"

namespace {

using platform::shell::LaunchRequest;

// The handle is just a number in disguise: callers compare it with 32 and must not use it as a
// pointer.
HINSTANCE ShellResult(uintptr_t code) { return reinterpret_cast<HINSTANCE>(code); }

// "name:" with a scheme of two or more letters (a drive letter is one).
bool HasAddressScheme(std::string_view s) {
  // Setting bit 0x20 folds ASCII capitals to small letters. "C:\a" stops at i = 1 and counts as a
  // path; "javascript:" stops at i = 10 and counts as an address.
  size_t i = 0;
  while (i < s.size() && ((s[i] | 0x20) >= 'a' && (s[i] | 0x20) <= 'z')) ++i;
  return i >= 2 && i < s.size() && s[i] == ':';
}

// The Linux path of an executable program file, or false with the last error set.
bool FindProgram(std::string_view name, bool tryExe, std::string& program) {
  auto resolved = platform::files::ResolvePath(name);
  // The name as given wins; ".exe" is added only when that name resolves but nothing exists there.
  if (resolved && !resolved->exists && tryExe) {
    std::string withExe = std::string(name) + ".exe";
    auto again = platform::files::ResolvePath(withExe);
    if (again && again->exists) resolved = again;
  }
  if (!resolved) return false;
  struct stat st;
  if (!resolved->exists || stat(resolved->linuxPath.c_str(), &st) != 0) {
    // Tells a missing file in an existing directory from a missing directory, as Windows callers
    // expect.
    SetLastError(resolved->parentExists ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND);
    return false;
  }
  // Needs a regular file with the owner's execute bit. ShellExecuteA relies on ERROR_ACCESS_DENIED
  // from here to recognise a document.
  if (!S_ISREG(st.st_mode) || (st.st_mode & S_IXUSR) == 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  program = resolved->linuxPath;
  return true;
}

bool WorkingDirectory(LPCSTR directory, std::string& out) {
  // Null and "" both mean the current directory.
  if (!directory || !*directory) {
    out = platform::files::CurrentDirectory();
    return true;
  }
  auto resolved = platform::files::ResolvePath(directory);
  struct stat st;
  if (!resolved || !resolved->exists || stat(resolved->linuxPath.c_str(), &st) != 0 ||
      !S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  out = resolved->linuxPath;
  return true;
}

std::vector<std::string> ToUtf8(const std::vector<std::string>& gbk) {
  std::vector<std::string> out;
  for (const auto& s : gbk) out.push_back(platform::text::GbkToUtf8(s));
  return out;
}

}  // namespace

HINSTANCE ShellExecuteA(HWND, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory,
                        INT showCommand) {
  if (!file || !*file) return ShellResult(ERROR_FILE_NOT_FOUND);
  if (verb && *verb && !platform::text::SameNameIgnoringCase(verb, "open")) {
    DRAVO_FIXME("shell", verb, "ShellExecute: verb \"%s\" is not supported", verb);
    return ShellResult(SE_ERR_NOASSOC);
  }
  LaunchRequest request;
  request.api = "ShellExecuteA";
  request.target = file;
  request.show = showCommand;
  std::string_view target(file);
  // Must come before the general scheme test, which would match "http:" too and refuse it.
  if (platform::text::StartsWithIgnoringCase(target, "http://") ||
      platform::text::StartsWithIgnoringCase(target, "https://")) {
    request.program = platform::shell::UrlOpener();
    // The address stays one argument, so "&" or a space in it has no special meaning.
    request.argv = {request.program, platform::text::GbkToUtf8(target)};
  } else if (HasAddressScheme(target)) {
    DRAVO_WARN("shell", "refused to open the address \"%s\"",
               platform::text::GbkToUtf8(target).c_str());
    return ShellResult(SE_ERR_NOASSOC);
  } else {
    if (!FindProgram(target, false, request.program)) {
      DWORD error = GetLastError();
      if (error == ERROR_ACCESS_DENIED) {
        DRAVO_WARN("shell", "no program opens \"%s\"", platform::text::GbkToUtf8(target).c_str());
        return ShellResult(SE_ERR_NOASSOC);
      }
      // Only these two numbers are passed on; an error other than path-not-found becomes
      // file-not-found.
      return ShellResult(error == ERROR_PATH_NOT_FOUND ? ERROR_PATH_NOT_FOUND
                                                       : ERROR_FILE_NOT_FOUND);
    }
    request.argv = {request.program};
    for (auto& a : ToUtf8(platform::shell::SplitCommandLine(parameters ? parameters : ""))) {
      request.argv.push_back(std::move(a));
    }
  }
  if (!WorkingDirectory(directory, request.directory)) return ShellResult(ERROR_PATH_NOT_FOUND);
  request.env = platform::shell::EnvironmentBlock();
  platform::shell::Launched launched;
  // No handles are requested, so the launcher itself keeps track of the running child.
  if (!platform::shell::Launch(request, false, launched)) return ShellResult(ERROR_FILE_NOT_FOUND);
  // Callers only test for a value above 32; 42 meets that.
  return ShellResult(42);
}

BOOL CreateProcessA(LPCSTR applicationName, LPSTR commandLine, LPVOID, LPVOID, BOOL, DWORD,
                    LPVOID environment, LPCSTR currentDirectory, LPSTARTUPINFOA,
                    LPPROCESS_INFORMATION processInformation) {
  std::vector<std::string> words;
  if (commandLine) words = platform::shell::SplitCommandLine(commandLine);
  LaunchRequest request;
  request.api = "CreateProcessA";
  if (applicationName && *applicationName) {
    request.target = applicationName;
    if (!FindProgram(applicationName, false, request.program)) return FALSE;
  } else {
    if (words.empty()) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    request.target = words.front();
    // Looks for a dot in the last path component only: "C:\my.dir\Helper" gives "Helper", which
    // has none, so "Helper.exe" is tried as well.
    std::string_view last(words.front());
    size_t slash = last.find_last_of("\\/");
    bool hasExtension = last.substr(slash == std::string_view::npos ? 0 : slash + 1).find('.') !=
                        std::string_view::npos;
    if (!FindProgram(words.front(), !hasExtension, request.program)) return FALSE;
  }
  request.argv = {request.program};
  // The first word names the program, even when `applicationName` was given, and the resolved path
  // already stands in argv[0]; keeping it would pass the name twice.
  if (!words.empty()) words.erase(words.begin());
  for (auto& a : ToUtf8(words)) request.argv.push_back(std::move(a));
  if (!WorkingDirectory(currentDirectory, request.directory)) return FALSE;
  if (environment) {
    const char* p = static_cast<const char*>(environment);
    // An empty entry ends the block. For "A=1\0B=2\0\0" the pointer moves 4 bytes to "B=2", then 4
    // more to the closing null.
    while (*p) {
      std::string entry(p);
      request.env.push_back(platform::text::GbkToUtf8(entry));
      // Steps by the GBK length; the converted text can be longer or shorter.
      p += entry.size() + 1;
    }
  } else {
    request.env = platform::shell::EnvironmentBlock();
  }
  platform::shell::Launched launched;
  if (!platform::shell::Launch(request, processInformation != nullptr, launched)) return FALSE;
  if (processInformation) {
    // The caller now owns both handles and must close each.
    processInformation->hProcess = launched.process;
    processInformation->hThread = launched.thread;
    processInformation->dwProcessId = launched.processId;
    // No separate thread id exists here, so the process id serves for both.
    processInformation->dwThreadId = launched.processId;
  }
  return TRUE;
}

BOOL TerminateProcess(HANDLE process, UINT exitCode) {
  BOOL ok = FALSE;
  if (!platform::shell::TerminateProcessHandle(process, exitCode, ok)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // FALSE here means the process had already ended, and the launcher has set ERROR_ACCESS_DENIED.
  return ok;
}

BOOL GetExitCodeProcess(HANDLE process, DWORD* exitCode) {
  DWORD code = 0;
  // The local `code` keeps the caller's variable untouched on failure. A null pointer is reported
  // in the same way as a bad handle.
  if (!exitCode || !platform::shell::ProcessExitCode(process, code)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  *exitCode = code;
  return TRUE;
}
