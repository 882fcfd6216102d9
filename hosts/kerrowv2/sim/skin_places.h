// What the host needs to know of the kv2 skin to drive the table as a player would: where a
// skinned button is (its CONTROLS offsets from Skin\Dravo\Dravo.ini, relative to its window:
// the board scene at (0, 0), a dialog at its DIALOGS offsets; its size from its sprite in the
// skin's resource script inside Skin\Dravo\Dravo.dat), and how long the table animates (a
// move: GENERAL Chess_Move_Time; a result before its dialog opens: Result_DisplayTime).
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/win/win_types.h"

namespace kerrowv2::sim {

class SkinPlaces {
 public:
  // Reads the skin of a run folder; false with why.
  bool Load(const std::string& runFolder, std::string* error);

  // The button `control` (a ControlTable name: "Start", "Resign", "WantResign", ...) of the
  // window `window` ("" for the board scene, else a dialog name such as "dlgResign") in
  // engine-window pixels; nothing when the skin lacks it.
  std::optional<RECT> Button(const std::string& window, const std::string& control) const;
  int MoveMs() const { return m_MoveMs; }
  int ResultMs() const { return m_ResultMs; }

 private:
  std::string m_Ini;  // the Windows name of Dravo.ini
  std::map<std::string, std::pair<int, int>> m_SpriteSizes;
  int m_MoveMs = 0;
  int m_ResultMs = 0;
};

}  // namespace kerrowv2::sim
