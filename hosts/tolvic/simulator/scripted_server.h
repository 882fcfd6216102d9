// A server for tests: it keeps every site command and link frame the client sends, reads the
// frames as the table server would (descrambled, checked against the link's chain), and
// answers through reactions the test sets, on the table's thread.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "hosts/tolvic/wire/link_frames.h"
#include "hosts/tolvic/simulator/server_seam.h"

namespace tolvic::sim {

class ScriptedServer final : public IServerUplink {
 public:
  explicit ScriptedServer(std::optional<uint16_t> startWord = std::nullopt) : m_Reader(startWord) {}

  struct SiteCmd {
    int command;
    std::vector<uint8_t> data;
  };
  struct Frame {
    int command;
    std::vector<uint8_t> bytes;  // as sent
    bool understood;
    wire::LinkCommand read;  // when understood
    std::string refusal;  // when not
  };

  void OnSiteCmd(int command, const std::vector<uint8_t>& data) override;
  void OnLinkFrame(int command, const std::vector<uint8_t>& frame) override;

  const std::vector<SiteCmd>& SiteCmds() const { return m_SiteCmds; }
  const std::vector<Frame>& Frames() const { return m_Frames; }
  // The commands of the site commands, in order.
  std::vector<int> SiteCommands() const;
  void Clear();

  // Called after each site command / frame is recorded.
  std::function<void(const SiteCmd&)> onSiteCmd;
  std::function<void(const Frame&)> onFrame;

 private:
  wire::LinkFrameReader m_Reader;
  std::vector<SiteCmd> m_SiteCmds;
  std::vector<Frame> m_Frames;
};

}  // namespace tolvic::sim
