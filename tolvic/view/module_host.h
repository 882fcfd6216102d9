// The module-wide host object: the creator's SetHost stores it, and every part of the
// plug-in reaches IGameHost through it (null until the host has called SetHost).
#pragma once

class IGameHost;

namespace tolvic {

IGameHost* GameHost();
void SetGameHost(IGameHost* host);

}  // namespace tolvic
