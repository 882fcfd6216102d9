/*
 * Keeps a private GBK copy of the process environment, filled from environ on first use under a
 * mutex. Setting a variable changes this copy alone, and EnvironmentBlock returns it as UTF-8
 * "name=value" strings.
 */
#include "platform/shell/environment.h"

#include <cstring>
#include <mutex>

#include "platform/text/gbk.h"
#include "platform/text/name_case.h"

extern char** environ;

namespace platform::shell {
namespace {

struct Variable {
  std::string name;  // GBK
  std::string value;
};

struct Environment {
  std::mutex mutex;
  bool loaded = false;
  std::vector<Variable> vars;
};

Environment& Env() {
  static Environment env;
  return env;
}

// The caller must hold the mutex.
void Load(Environment& e) {
  if (e.loaded) return;
  e.loaded = true;
  e.vars.clear();
  for (char** p = environ; p && *p; ++p) {
    const char* eq = std::strchr(*p, '=');
    // Skips entries without '=' or with nothing before it.
    if (!eq || eq == *p) continue;
    e.vars.push_back(Variable{text::Utf8ToGbk(std::string(*p, static_cast<size_t>(eq - *p))),
                              text::Utf8ToGbk(eq + 1)});
  }
}

}  // namespace

std::vector<std::string> EnvironmentBlock() {
  Environment& e = Env();
  std::lock_guard<std::mutex> lock(e.mutex);
  Load(e);
  std::vector<std::string> block;
  for (const auto& v : e.vars) block.push_back(text::GbkToUtf8(v.name + "=" + v.value));
  return block;
}

void ResetEnvironment() {
  Environment& e = Env();
  std::lock_guard<std::mutex> lock(e.mutex);
  // The next call reads environ again, and changes made to the copy are lost.
  e.loaded = false;
}

}  // namespace platform::shell

BOOL SetEnvironmentVariableA(LPCSTR name, LPCSTR value) {
  if (!name || !*name || std::strchr(name, '=')) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto& e = platform::shell::Env();
  std::lock_guard<std::mutex> lock(e.mutex);
  platform::shell::Load(e);
  for (auto it = e.vars.begin(); it != e.vars.end(); ++it) {
    if (!platform::text::SameNameIgnoringCase(it->name, name)) continue;
    if (value) {
      it->value = value;
    } else {
      // A null value deletes. Returning at once matters, since erase invalidates the iterator.
      e.vars.erase(it);
    }
    return TRUE;
  }
  // Deleting a variable that does not exist also succeeds.
  if (value) e.vars.push_back(platform::shell::Variable{name, value});
  return TRUE;
}

DWORD GetEnvironmentVariableA(LPCSTR name, LPSTR buffer, DWORD size) {
  if (!name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto& e = platform::shell::Env();
  std::lock_guard<std::mutex> lock(e.mutex);
  platform::shell::Load(e);
  for (const auto& v : e.vars) {
    if (!platform::text::SameNameIgnoringCase(v.name, name)) continue;
    // For the value "abc", a size of 3 returns 4 and leaves the buffer alone, while a size of 4
    // copies and returns 3. A result below the size therefore means success.
    if (!buffer || size <= v.value.size()) return static_cast<DWORD>(v.value.size() + 1);
    std::memcpy(buffer, v.value.c_str(), v.value.size() + 1);
    return static_cast<DWORD>(v.value.size());
  }
  SetLastError(ERROR_ENVVAR_NOT_FOUND);
  return 0;
}
