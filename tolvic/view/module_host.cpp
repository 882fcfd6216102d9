/*
 * Keeps the module's one host pointer, stored and returned without reference counting.
 */
#include "tolvic/view/module_host.h"

namespace tolvic {
namespace {
IGameHost* g_Host = nullptr;
}  // namespace

IGameHost* GameHost() { return g_Host; }
void SetGameHost(IGameHost* host) { g_Host = host; }

}  // namespace tolvic
