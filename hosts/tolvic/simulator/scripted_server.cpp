/*
 * Records what the client sends and then calls the test's reaction, so a reaction already finds
 * the new entry in the lists.
 */
#include "hosts/tolvic/simulator/scripted_server.h"

#include "platform/diag/diag.h"

namespace tolvic::sim {

void ScriptedServer::OnSiteCmd(int command, const std::vector<uint8_t>& data) {
  m_SiteCmds.push_back({command, data});
  if (onSiteCmd) onSiteCmd(m_SiteCmds.back());
}

void ScriptedServer::OnLinkFrame(int command, const std::vector<uint8_t>& frame) {
  Frame f{command, frame, false, {}, {}};
  // Frames go through one reader in the order they arrive, because it checks them against the
  // link's chain. A refused frame is still recorded, with its reason.
  f.understood = m_Reader.Read(command, frame, f.read, &f.refusal);
  if (!f.understood) DRAVO_WARN("host", "link frame %d refused: %s", command, f.refusal.c_str());
  m_Frames.push_back(std::move(f));
  if (onFrame) onFrame(m_Frames.back());
}

std::vector<int> ScriptedServer::SiteCommands() const {
  std::vector<int> commands;
  for (const SiteCmd& c : m_SiteCmds) commands.push_back(c.command);
  return commands;
}

void ScriptedServer::Clear() {
  m_SiteCmds.clear();
  m_Frames.clear();
}

}  // namespace tolvic::sim
