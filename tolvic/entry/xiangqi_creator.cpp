#include "tolvic/entry/xiangqi_creator.h"

#include "platform/diag/diag.h"
#include "platform/gfx/resource_pictures.h"
#include "platform/text/gbk.h"
#include "platform/ui/wnd.h"
#include "tolvic/entry/trace_log.h"
#include "tolvic/view/bounded_text.h"
#include "tolvic/view/game_view.h"
#include "tolvic/view/module_host.h"

namespace tolvic {
namespace {

constexpr UINT kTableIcon = 128;

const std::string& Title() { return GBK_TEXT("中国象棋"); }

}  // namespace

void CXiangqiCreatorBase::SetHost(IGameHost* host) {
  m_Host = host;
  SetGameHost(host);
}

void CXiangqiCreatorBase::WindowSize(int* width, int* height) {
  *width = 710;
  *height = 716;
}

HWND CXiangqiCreatorBase::CreateGameWindow(HWND parent) {
  if (m_View && ::IsWindow(m_View->m_hWnd)) return m_View->m_hWnd;
  if (!m_Host) {
    DRAVO_WARN("tolvic", "no table window: the host has not been set");
    return nullptr;
  }
  m_ResourceInstance = m_Host->GetResourceInstance();
  AfxSetResourceHandle(m_ResourceInstance);

  // A view whose window never came (or went without the creator seeing it) is let go here.
  delete m_View;
  m_View = new CGameView();
  m_View->SetOwnerSlot(&m_View);
  // The link sender exists before the window does.
  m_Host->GetLinkObject(m_View->LinkSenderField());
  int width = 0, height = 0;
  WindowSize(&width, &height);

  m_Host->SetTitle(Title().c_str());
  m_Host->SetIcon(::LoadIconA(m_Host->GetResourceInstance(), MAKEINTRESOURCEA(kTableIcon)));

  const RECT rect{0, 0, width, height};
  if (!m_View->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, rect,
                      CWnd::FromHandle(parent), 0)) {
    DRAVO_WARN("tolvic", "the table window could not be made");
    delete m_View;  // a view whose creation failed is not yet its window's
    return nullptr;
  }
  m_View->SendMessage(WM_INITIALUPDATE, 0, 0);
  return m_View ? m_View->m_hWnd : nullptr;
}

HRESULT CXiangqiCreatorBase::GetWindowSize(int* width, int* height) {
  if (!width || !height) return E_INVALIDARG;
  WindowSize(width, height);
  return S_OK;
}

HRESULT CXiangqiCreatorBase::GetGameClient(IGameClient** out) {
  if (!out) return E_INVALIDARG;
  *out = m_View ? static_cast<IGameClient*>(m_View) : nullptr;
  return S_OK;
}

HRESULT CXiangqiCreatorBase::GetExtra(void** out) {
  if (out) *out = nullptr;
  return S_OK;
}

HRESULT CXiangqiCreatorBase::GetTitles(char* first, int firstSize, char* second, int secondSize) {
  if (first && firstSize > 0) CopyGbk(first, static_cast<size_t>(firstSize), Title());
  if (second && secondSize > 0) CopyGbk(second, static_cast<size_t>(secondSize), Title());
  return S_OK;
}

HRESULT CXiangqiCreatorBase::ConnectTraceSink() {
  ITraceSink* sink = nullptr;
  if (m_Host) m_Host->GetTraceSink(&sink);
  return TheTraceLog().Attach(sink);
}

void CXiangqiCreatorBase::Destroy(unsigned) {
  // The object is a static of the module; its storage is never the host's to free.
}

HRESULT CXiangqiCreator::GetWindowSize(int* width, int* height) {
  if (!width || !height) return E_INVALIDARG;
  CGameView::GetWindowSize(width, height);
  return S_OK;
}

void CXiangqiCreator::WindowSize(int* width, int* height) {
  CGameView::GetWindowSize(width, height);
}

namespace {
// Built when the module loads, destroyed when it unloads; it owns neither host nor view.
CXiangqiCreator g_Creator;
}  // namespace

CXiangqiCreator& TheCreator() { return g_Creator; }

}  // namespace tolvic
