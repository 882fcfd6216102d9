// The class library's module records for a plug-in: AfxInitExtensionModule,
// CDynLinkLibrary, AfxTermExtensionModule and AfxSocketInit. There is no resource chain to
// join here, so they record the module and succeed; tests can make the first two fail.
#pragma once

#include "platform/ui/ui_types.h"

struct AFX_EXTENSION_MODULE {
  BOOL bInitialized = FALSE;
  HMODULE hModule = nullptr;
  HMODULE hResource = nullptr;
};

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module);
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL all = FALSE);
BOOL AfxSocketInit(void* data = nullptr);

class CDynLinkLibrary {
 public:
  explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state);
  virtual ~CDynLinkLibrary() = default;
  HMODULE m_hModule;
  HMODULE m_hResource;
};

namespace platform::ui {
// Test switches: the next calls fail while set.
void SetExtensionModuleFailure(bool fail);
void SetSocketInitFailure(bool fail);
}  // namespace platform::ui
