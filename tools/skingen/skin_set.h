// A skin set is one file that fills an output tree: every file one deliverable reads from its
// base directory, plus preview pictures for people to look at. Adding a set = adding a file
// that ends with SKINGEN_REGISTER_SET, listed in tools/skingen/CMakeLists.txt.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/gfx/surface.h"

namespace skingen {

struct Options {
  std::string packPassword;  // the resource pack's password (the client's setting)
};

struct NamedPicture {
  std::string name;
  platform::gfx::Surface picture;
};

struct Output {
  // Relative '/'-separated UTF-8 paths (as on disk) to their bytes; sorted, so writing is
  // in a stable order.
  std::map<std::string, std::vector<uint8_t>> files;
  // Every generated picture (for the contact sheet) and composed views of the whole table.
  std::vector<NamedPicture> pictures;
  std::vector<NamedPicture> views;

  void Add(const std::string& path, std::vector<uint8_t> bytes) { files[path] = std::move(bytes); }
  void AddText(const std::string& path, const std::string& bytes) {
    files[path] = std::vector<uint8_t>(bytes.begin(), bytes.end());
  }
};

struct SkinSet {
  const char* name;    // e.g. "dravo-kv2"
  const char* subdir;  // base directory under the output root, e.g. "kv2"
  void (*build)(const Options&, Output&);
};

std::vector<SkinSet>& Registry();

struct Registrar {
  explicit Registrar(const SkinSet& set) { Registry().push_back(set); }
};

}  // namespace skingen

#define SKINGEN_REGISTER_SET(name, subdir, fn) \
  static ::skingen::Registrar skingenRegistrar_##fn(::skingen::SkinSet{name, subdir, fn})
