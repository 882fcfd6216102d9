/*
 * Fills in a plug-in's module record and answers the start-up calls, with two atomic switches that
 * force failure. Initialise the record before building a CDynLinkLibrary, which copies its handles
 * at construction.
 */
#include "platform/ui/extension_module.h"

#include <atomic>

namespace {
std::atomic<bool> g_FailModule{false};
std::atomic<bool> g_FailSocket{false};
}  // namespace

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module) {
  // A forced failure leaves the caller's record untouched.
  if (g_FailModule) return FALSE;
  state.hModule = module;
  state.hResource = module;
  state.bInitialized = TRUE;
  return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL) { state.bInitialized = FALSE; }

BOOL AfxSocketInit(void*) { return g_FailSocket ? FALSE : TRUE; }

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state)
    : m_hModule(state.hModule), m_hResource(state.hResource) {}

namespace platform::ui {
void SetExtensionModuleFailure(bool fail) { g_FailModule = fail; }
void SetSocketInitFailure(bool fail) { g_FailSocket = fail; }
}  // namespace platform::ui
