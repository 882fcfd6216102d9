// A plug-in library opened with dlopen, and its exports found with dlsym.
#pragma once

#include <string>

namespace kerrow25::sim {

class PluginLibrary {
 public:
  PluginLibrary() = default;
  ~PluginLibrary();
  PluginLibrary(const PluginLibrary&) = delete;
  PluginLibrary& operator=(const PluginLibrary&) = delete;

  // False with the loader's reason.
  bool Open(const std::string& path, std::string& error);
  // The address of an export, or null with the reason.
  void* Find(const char* name, std::string& error) const;
  template <typename Fn>
  Fn FindAs(const char* name, std::string& error) const {
    return reinterpret_cast<Fn>(Find(name, error));
  }
  void Close();
  bool IsOpen() const { return m_Handle != nullptr; }
  const std::string& Path() const { return m_Path; }

 private:
  void* m_Handle = nullptr;
  std::string m_Path;
};

}  // namespace kerrow25::sim
