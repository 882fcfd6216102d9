/*
 * Keeps the live application objects in a list ordered by construction and guarded by one lock;
 * the constructor appends, the destructor removes, and AfxGetApp reads the end.
 */
#include "platform/ui/win_app.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/ui/wnd.h"

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

namespace {

std::mutex g_AppsLock;

// Built on first use, so an application object at namespace scope can register whatever the
// initialisation order.
std::vector<CWinApp*>& Apps() {
  static std::vector<CWinApp*> apps;
  return apps;
}

}  // namespace

CWinApp::CWinApp(LPCSTR appName) : m_pszAppName(appName), m_hInstance(AfxGetInstanceHandle()) {
  std::lock_guard<std::mutex> guard(g_AppsLock);
  Apps().push_back(this);
}

CWinApp::~CWinApp() {
  std::lock_guard<std::mutex> guard(g_AppsLock);
  auto& apps = Apps();
  apps.erase(std::remove(apps.begin(), apps.end(), this), apps.end());
}

CWinApp* AfxGetApp() {
  std::lock_guard<std::mutex> guard(g_AppsLock);
  return Apps().empty() ? nullptr : Apps().back();
}
