/*
 * Load takes the animation times from the skin's ini and the sprite sizes from its packed resource
 * script. Button then adds up ini offsets, read afresh on each call, and pairs them with a stored
 * size to give a pixel rectangle. Load has to succeed first, since it sets the ini's name and the
 * sizes Button relies on.
 */
#include "hosts/kerrowv2/sim/skin_places.h"

#include <cmath>
#include <cstdlib>

#include "engines/hge/hge_resource.h"
#include "engines/hge/pack_settings.h"
#include "engines/hge/resource_script.h"
#include "platform/files/path_map.h"
#include "platform/files/profile_api.h"

namespace kerrowv2::sim {

namespace {

constexpr const char* kPack = "Skin\\Dravo\\Dravo.dat";

// Nothing for a missing, empty or non-numeric value, which keeps those apart from a real 0. Text
// after the number is ignored: "12px" reads as 12.
std::optional<double> Number(const std::string& ini, const char* section, const std::string& key) {
  auto value = platform::files::ReadProfileValue(ini, section, key);
  if (!value || value->empty()) return std::nullopt;
  char* end = nullptr;
  const double number = std::strtod(value->c_str(), &end);
  if (end == value->c_str()) return std::nullopt;
  return number;
}

}  // namespace

bool SkinPlaces::Load(const std::string& runFolder, std::string* error) {
  auto fail = [error](const std::string& why) {
    if (error != nullptr) *error = why;
    return false;
  };
  m_Ini = platform::files::ToWindowsName(runFolder) + "\\Skin\\Dravo\\Dravo.ini";
  const auto move = Number(m_Ini, "GENERAL", "Chess_Move_Time");
  const auto result = Number(m_Ini, "GENERAL", "Result_DisplayTime");
  if (!move || !result) return fail("the skin layout lacks Chess_Move_Time or Result_DisplayTime");
  // Seconds to whole milliseconds, rounded up so that a wait never falls short: 0.2504 becomes
  // 251. Negative times count as 0.
  m_MoveMs = static_cast<int>(std::ceil(std::max(0.0, *move) * 1000));
  m_ResultMs = static_cast<int>(std::ceil(std::max(0.0, *result) * 1000));

  hge::ResourceFiles files;
  files.AppDir().SetRoot(runFolder);
  // The root must be set and the pack attached before the script, which goes by the pack's own
  // name, can be loaded.
  if (!files.Resource_AttachPack(kPack, hge::PackPassword().c_str())) return fail("the skin pack does not open");
  std::vector<uint8_t> bytes;
  std::string why;
  if (!files.Load(kPack, bytes, why)) return fail("the skin's resource script: " + why);
  auto reader = [&files](const std::string& name, std::string& text, std::string& err) {
    std::vector<uint8_t> b;
    if (!files.Load(name, b, err)) return false;
    text.assign(b.begin(), b.end());
    return true;
  };
  hge::ResourceScript script;
  if (!hge::ParseResourceScript(std::string(bytes.begin(), bytes.end()), kPack, reader, script, why))
    return fail("the skin's resource script: " + why);
  // Cleared only once the script has parsed. If a sprite name repeats, the last one wins.
  m_SpriteSizes.clear();
  for (const hge::SpriteDesc& s : script.sprites)
    m_SpriteSizes[s.name] = {static_cast<int>(s.w), static_cast<int>(s.h)};
  return true;
}

std::optional<RECT> SkinPlaces::Button(const std::string& window, const std::string& control) const {
  double left = 0, top = 0;
  if (!window.empty()) {
    const auto x = Number(m_Ini, "DIALOGS", window + "_Offset_X");
    const auto y = Number(m_Ini, "DIALOGS", window + "_Offset_Y");
    if (!x || !y) return std::nullopt;
    left = *x, top = *y;
  }
  const auto x = Number(m_Ini, "CONTROLS", control + "_Offset_X");
  const auto y = Number(m_Ini, "CONTROLS", control + "_Offset_Y");
  const auto sprite = platform::files::ReadProfileValue(m_Ini, "CONTROLS", control + "_Sprite");
  if (!x || !y || !sprite) return std::nullopt;
  const auto size = m_SpriteSizes.find(*sprite);
  if (size == m_SpriteSizes.end() || size->second.first <= 0 || size->second.second <= 0) return std::nullopt;
  // The sum is truncated, not each part: 100.5 + 20.5 gives 121. With a top of 60 and an 80 by 30
  // sprite, the rectangle is (121, 60, 201, 90).
  const int l = static_cast<int>(left + *x), t = static_cast<int>(top + *y);
  return RECT{l, t, l + size->second.first, t + size->second.second};
}

}  // namespace kerrowv2::sim
