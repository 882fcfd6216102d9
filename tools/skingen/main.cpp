// skingen: writes our own skins (pictures, packs, layout files, sounds) into a directory.
//   skingen --out DIR [--set NAME]... [--preview DIR] [--password TEXT]
// Each set writes into DIR/<its base directory>; without --set every set is made. The pack
// password defaults to the client's own setting.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engines/hge/pack_settings.h"
#include "platform/gfx/glyph_face.h"
#include "platform/gfx/image_codec.h"
#include "tools/skingen/contact_sheet.h"
#include "tools/skingen/skin_set.h"

namespace skingen {

// The vector is created on the first call, which is what lets Registrar objects in other source
// files add to it while static objects are still being constructed. The order between source files
// is not fixed by the language, so no set may count on being built before another.
std::vector<SkinSet>& Registry() {
  static std::vector<SkinSet> sets;
  return sets;
}

}  // namespace skingen

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: skingen --out DIR [--set NAME]... [--preview DIR] [--password TEXT]\n");
  return 2;
}

// Reads the existing file whole and compares it with the new bytes; when they match, the file is
// not opened for writing and keeps its modification time. The directory error code is not looked
// at, because a missing directory shows up as an output stream that fails to open.
bool WriteIfChanged(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  std::ifstream in(path, std::ios::binary);
  if (in) {
    std::vector<uint8_t> old((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
    if (old == bytes) return true;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  std::string outDir, previewDir;
  std::vector<std::string> wanted;
  skingen::Options options;
  options.packPassword = hge::PackPassword();
  for (int i = 1; i < argc; ++i) {
    // Takes the next argument by advancing i, or gives nullptr at the end of the line without
    // moving. It stands after && so that it runs only once the option's name has matched. With
    // "--out" as the last argument, v stays null, the later names do not match either, and the
    // chain ends in Usage().
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    const char* v = nullptr;
    if (!std::strcmp(argv[i], "--out") && (v = value())) {
      outDir = v;
    } else if (!std::strcmp(argv[i], "--set") && (v = value())) {
      wanted.push_back(v);
    } else if (!std::strcmp(argv[i], "--preview") && (v = value())) {
      previewDir = v;
    } else if (!std::strcmp(argv[i], "--password") && (v = value())) {
      options.packPassword = v;
    } else {
      return Usage();
    }
  }
  if (outDir.empty()) return Usage();
  // Checked before the loop, so a machine without the font stops with status 1 before a set is
  // built or written.
  if (platform::gfx::OpenFreeTypeFace({"宋体", -12, 400, false}) == nullptr) {
    std::fprintf(stderr,
                 "skingen: no CJK font found (install fonts-arphic-uming and fonts-arphic-ukai)\n");
    return 1;
  }
  int made = 0;
  for (const skingen::SkinSet& set : skingen::Registry()) {
    // An empty list of names selects every registered set.
    if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), set.name) == wanted.end())
      continue;
    // Each set gets a fresh Output, and its files are written here only after build returns. If
    // build throws, the run ends there, while sets handled earlier are already on disk.
    skingen::Output out;
    try {
      set.build(options, out);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "skingen: %s: %s\n", set.name, e.what());
      return 1;
    }
    std::filesystem::path base = std::filesystem::path(outDir) / set.subdir;
    for (const auto& [name, bytes] : out.files) {
      if (!WriteIfChanged(base / std::filesystem::u8path(name), bytes)) {
        std::fprintf(stderr, "skingen: cannot write %s\n", (base / name).c_str());
        return 1;
      }
    }
    if (!previewDir.empty()) {
      std::filesystem::path dir = std::filesystem::path(previewDir) / set.subdir;
      WriteIfChanged(dir / "contact-sheet.png",
                     platform::gfx::EncodePng(skingen::ContactSheet(out.pictures, 1600)));
      for (const auto& view : out.views) {
        WriteIfChanged(dir / (view.name + ".png"), platform::gfx::EncodePng(view.picture));
      }
    }
    ++made;
  }
  if (made == 0) {
    std::fprintf(stderr, "skingen: no such set\n");
    return 1;
  }
  return 0;
}
