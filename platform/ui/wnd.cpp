/*
 * Binds window handles to CWnd objects and carries messages to their handlers. AfxWndProc finds
 * the object, WndAccess::Call records the message and runs WindowProc, and OnWndMsg searches the
 * message maps; what stays unhandled goes to the procedure the window had before. Messages arrive
 * before CreateWindowExA returns, so CreateEx leaves the object in a per-thread slot where the
 * first message picks it up. The handle maps are shared between threads under one lock, while the
 * slot and the message stack belong to one thread.
 */
#include "platform/ui/wnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/ui/dialog_manager.h"
#include "platform/ui/modal_hooks.h"
#include "platform/ui/paint_bridge.h"
#include "platform/win/input.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)
IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

// CCmdTarget sits below CWnd; its record is made here with the window's.
const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  // The null pfn ends the entry list and the null base function ends the climb in FindEntry.
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
  static const AFX_MSGMAP map = {nullptr, &entries[0]};
  return &map;
}
const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

// Searches the most derived map first, so a derived entry wins over its base's. A command must
// match the code and lie in the id range: an entry for 100 to 109 takes 105 but not 110. A
// reflected command matches by code alone, and other messages by number alone.
const AFX_MSGMAP_ENTRY* CCmdTarget::FindEntry(UINT message, UINT code, UINT id) const {
  for (const AFX_MSGMAP* map = GetMessageMap(); map;
       map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e) {
      if (e->nMessage != message) continue;
      if (message == WM_COMMAND) {
        if (e->nCode == code && id >= e->nID && id <= e->nLastID) return e;
      } else if (message == WM_REFLECT_BASE + WM_COMMAND) {
        if (e->nCode == code) return e;
      } else {
        return e;
      }
    }
  }
  return nullptr;
}

// Only the first matching entry is tried. If its handler declines, the answer is FALSE and no base
// entry is asked.
BOOL CCmdTarget::OnCmdMsg(UINT id, int code, WPARAM wParam, LPARAM lParam) {
  const AFX_MSGMAP_ENTRY* e = FindEntry(WM_COMMAND, static_cast<UINT>(code), id);
  if (!e) return FALSE;
  LRESULT result = 0;
  return e->pfn(this, WM_COMMAND, wParam, lParam, result) ? TRUE : FALSE;
}

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

namespace {

// Permanent entries are objects bound by Attach and owned elsewhere. Temporary ones are wrappers
// made by FromHandle, which this map owns.
struct HandleMap {
  std::mutex lock;
  std::unordered_map<HWND, CWnd*> permanent;
  std::unordered_map<HWND, CWnd*> temporary;
};

// Never deleted, so window objects destroyed during program exit can still use it.
HandleMap& Map() {
  static HandleMap* map = new HandleMap;
  return *map;
}

// The object whose window is being created on this thread, until its first message claims it.
thread_local CWnd* t_Creating = nullptr;
// Messages being handled on this thread, the innermost last.
thread_local std::vector<MSG> t_Messages;

CWnd* g_MainWnd = nullptr;
HINSTANCE g_ResourceHandle = nullptr;

}  // namespace

// Private access for the window procedure's bookkeeping.
struct WndAccess {
  static LRESULT Call(CWnd* wnd, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The bookkeeping also runs when a handler throws.
    struct Frame {
      CWnd* wnd;
      HWND hwnd;
      UINT message;
      // Detaches at the window's last message but holds PostNcDestroy back until no call on the
      // object is left. If a command handler destroys its own window, WM_NCDESTROY runs at depth
      // 2; the depth falls to 1 there, and PostNcDestroy runs only when the command returns and it
      // reaches 0.
      ~Frame() {
        if (message == WM_NCDESTROY) {
          if (wnd->m_hWnd == hwnd) wnd->Detach();
          wnd->m_PendingPostNcDestroy = true;
        }
        t_Messages.pop_back();
        if (--wnd->m_MessageDepth == 0 && wnd->m_PendingPostNcDestroy) {
          wnd->m_PendingPostNcDestroy = false;
          wnd->PostNcDestroy();  // may delete wnd: nothing touches it after this
        }
      }
    };
    // Pushed before the handler runs, because Default and ReflectLastMsg read the message from
    // this stack.
    t_Messages.push_back(MSG{hwnd, message, wParam, lParam, 0, {0, 0}});
    ++wnd->m_MessageDepth;
    Frame frame{wnd, hwnd, message};
    return wnd->WindowProc(message, wParam, lParam);
  }
};

LRESULT CALLBACK AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
  if (!wnd && t_Creating) {
    wnd = t_Creating;
    // Emptied before any handler runs; otherwise a window made during this one's creation would be
    // given the same object.
    t_Creating = nullptr;
    wnd->Attach(hwnd);
  }
  // A window without an object still needs an answer and gets its class's default procedure.
  if (!wnd) return platform::ui::DefaultProcOfClass(hwnd)(hwnd, message, wParam, lParam);
  return WndAccess::Call(wnd, hwnd, message, wParam, lParam);
}

namespace platform::ui {

const char* DefaultWndClassName() {
  static const bool registered = [] {
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = AfxWndProc;
    wc.lpszClassName = "AfxWnd";
    return RegisterClassA(&wc) != 0;
  }();
  (void)registered;
  return "AfxWnd";
}

// Returns the earlier object so that the caller can put it back when its own creation is over.
CWnd* ExchangeCreatingWnd(CWnd* wnd) {
  CWnd* old = t_Creating;
  t_Creating = wnd;
  return old;
}

// Points into the stack, so it holds only until another message is pushed or this one ends.
const MSG* CurrentMessage() { return t_Messages.empty() ? nullptr : &t_Messages.back(); }

UINT CurrentCtlColorKind() {
  const MSG* m = CurrentMessage();
  if (!m || m->message < WM_CTLCOLORMSGBOX || m->message > WM_CTLCOLORSTATIC) return CTLCOLOR_DLG;
  // The kinds are numbered in message order: WM_CTLCOLORLISTBOX is 0x134, and less 0x132 it gives
  // 2.
  return m->message - WM_CTLCOLORMSGBOX;
}

CWnd* WndFromMessage(LPARAM hwnd) { return CWnd::FromHandle(reinterpret_cast<HWND>(hwnd)); }
CWnd* WndFromHandle(HWND hwnd) { return CWnd::FromHandle(hwnd); }

}  // namespace platform::ui

CWnd* AfxGetMainWnd() { return g_MainWnd; }
void AfxSetMainWnd(CWnd* wnd) { g_MainWnd = wnd; }
HINSTANCE AfxGetResourceHandle() { return g_ResourceHandle; }
void AfxSetResourceHandle(HINSTANCE module) { g_ResourceHandle = module; }
HINSTANCE AfxGetInstanceHandle() { return g_ResourceHandle; }

CWnd::~CWnd() {
  if (g_MainWnd == this) g_MainWnd = nullptr;
  if (m_hWnd) {
    // The derived parts are gone: the window ends without its object.
    HWND h = m_hWnd;
    if (m_pfnSuper && ::IsWindow(h)) {
      ::SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    }
    // The procedure is restored and the object detached before the window is destroyed, so its
    // last messages do not reach a half-destroyed object.
    Detach();
    ::DestroyWindow(h);
  }
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
  if (!hwnd) return nullptr;
  HandleMap& m = Map();
  std::lock_guard<std::mutex> guard(m.lock);
  auto it = m.permanent.find(hwnd);
  return it == m.permanent.end() ? nullptr : it->second;
}

// Gives the bound object or else a temporary wrapper, which callers must neither delete nor keep:
// it goes when the window gets a real object, or after the window has ended.
CWnd* CWnd::FromHandle(HWND hwnd) {
  if (!hwnd) return nullptr;
  // This call takes the lock itself, so it must come before the lock below; the mutex cannot be
  // locked twice by one thread.
  if (CWnd* w = FromHandlePermanent(hwnd)) return w;
  HandleMap& m = Map();
  std::vector<CWnd*> stale;
  CWnd* result = nullptr;
  {
    std::lock_guard<std::mutex> guard(m.lock);
    auto it = m.temporary.find(hwnd);
    if (it != m.temporary.end()) return it->second;
    // Wrappers of windows that have gone are dropped now.
    for (auto i = m.temporary.begin(); i != m.temporary.end();) {
      if (!::IsWindow(i->first)) {
        stale.push_back(i->second);
        i = m.temporary.erase(i);
      } else {
        ++i;
      }
    }
    result = new CWnd;
    // Set directly and not through Attach, so the wrapper receives no messages and a real object
    // can still be bound.
    result->m_hWnd = hwnd;
    result->m_Temporary = true;
    m.temporary[hwnd] = result;
  }
  for (CWnd* w : stale) {
    // With the handle left in place, the destructor would go on to call DestroyWindow for it.
    w->m_hWnd = nullptr;
    delete w;
  }
  return result;
}

// Keeps handle and object one to one: a null handle, an object that already has a window and a
// handle that already has an object are all refused.
BOOL CWnd::Attach(HWND hwnd) {
  if (!hwnd || m_hWnd) return FALSE;
  HandleMap& m = Map();
  CWnd* temp = nullptr;
  {
    std::lock_guard<std::mutex> guard(m.lock);
    if (m.permanent.count(hwnd)) return FALSE;
    m.permanent[hwnd] = this;
    auto it = m.temporary.find(hwnd);
    if (it != m.temporary.end()) {
      temp = it->second;
      m.temporary.erase(it);
    }
  }
  if (temp) {
    // Cleared so that deleting the wrapper does not destroy the window now being attached.
    temp->m_hWnd = nullptr;
    delete temp;
  }
  m_hWnd = hwnd;
  auto proc = reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(hwnd, GWLP_WNDPROC));
  // A window born on AfxWndProc has no earlier procedure, so its class's default takes that place.
  if (proc == AfxWndProc && !m_pfnSuper) m_pfnSuper = platform::ui::DefaultProcOfClass(hwnd);
  return TRUE;
}

HWND CWnd::Detach() {
  HWND h = m_hWnd;
  if (h) {
    HandleMap& m = Map();
    std::lock_guard<std::mutex> guard(m.lock);
    auto it = m.permanent.find(h);
    // Erases the entry only if it names this object; a temporary wrapper must not remove the real
    // object's binding. The window procedure is left as it is.
    if (it != m.permanent.end() && it->second == this) m.permanent.erase(it);
  }
  m_hWnd = nullptr;
  return h;
}

BOOL CWnd::SubclassWindow(HWND hwnd) {
  if (!::IsWindow(hwnd) || !Attach(hwnd)) return FALSE;
  // Runs with m_hWnd already valid, but before the procedure is switched below.
  PreSubclassWindow();
  auto old = reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(hwnd, GWLP_WNDPROC));
  // If AfxWndProc is already in place, storing it as m_pfnSuper would make DefWindowProc call back
  // into itself without end.
  if (old != AfxWndProc) {
    ::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc));
    m_pfnSuper = old;
  }
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  if (!parent) return FALSE;
  HWND child = ::GetDlgItem(parent->m_hWnd, static_cast<int>(id));
  return child ? SubclassWindow(child) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
  if (!m_hWnd) return nullptr;
  // Where the two are equal nothing is put back: AfxWndProc, finding no object, calls that same
  // default procedure.
  if (m_pfnSuper && m_pfnSuper != platform::ui::DefaultProcOfClass(m_hWnd)) {
    ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
  }
  m_pfnSuper = nullptr;
  return Detach();
}

void CWnd::PreSubclassWindow() {}
void CWnd::PostNcDestroy() {}

// An override may change the fields before the window is made, or return FALSE to refuse it.
BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs) {
  if (!cs.lpszClass) cs.lpszClass = platform::ui::DefaultWndClassName();
  return TRUE;
}

BOOL CWnd::Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                  UINT id, void*) {
  return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style,
                    const RECT& rect, CWnd* parent, UINT id, LPVOID param) {
  // The id travels in the menu argument, as Windows expects for child windows.
  return CreateEx(exStyle, className, windowName, style, rect.left, rect.top,
                  rect.right - rect.left, rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                  reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), param);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU idOrMenu, LPVOID param) {
  if (m_hWnd) return FALSE;
  CREATESTRUCT cs{};
  cs.dwExStyle = exStyle;
  cs.lpszClass = className;
  cs.lpszName = windowName;
  cs.style = static_cast<LONG>(style);
  cs.x = x;
  cs.y = y;
  cs.cx = width;
  cs.cy = height;
  cs.hwndParent = parent;
  cs.hMenu = idOrMenu;
  cs.lpCreateParams = param;
  if (!PreCreateWindow(cs)) {
    // A class that deletes itself in PostNcDestroy is gone after this call, so no member is used
    // before the return.
    PostNcDestroy();
    return FALSE;
  }
  // Saved and restored so that creating a window during another's creation does not lose the outer
  // object.
  CWnd* outer = t_Creating;
  t_Creating = this;
  HWND h = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style),
                             cs.x, cs.y, cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance,
                             cs.lpCreateParams);
  t_Creating = outer;
  if (!h) {
    if (m_hWnd) Detach();
    return FALSE;
  }
  if (!m_hWnd) {
    // A class with its own procedure (a standard control): bind it now.
    SubclassWindow(h);
  }
  return m_hWnd == h;
}

BOOL CWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  return ::DestroyWindow(m_hWnd);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Once the object is detached there is no window to ask, and the answer is 0.
  if (!m_hWnd) return 0;
  if (m_pfnSuper) return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
  return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

// Repeats the message as it arrived, whatever the handler did to its own copies of the parameters.
LRESULT CWnd::Default() {
  const MSG* m = platform::ui::CurrentMessage();
  if (!m) return 0;
  return DefWindowProc(m->message, m->wParam, m->lParam);
}

namespace {
bool IsControlNotification(UINT message) {
  return message == WM_DRAWITEM || message == WM_MEASUREITEM ||
         (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC);
}
}  // namespace

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  LRESULT r = 0;
  if (message == WM_COMMAND) {
    if (!OnCommand(wParam, lParam)) return FALSE;
    *result = 0;
    return TRUE;
  }
  // The seven colour messages share one map key, but the handler still gets the real message and
  // can tell the kind from it.
  UINT key = (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) ? WM_CTLCOLOR : message;
  // An entry that declines ends the search here: the message goes to the default procedure and is
  // not offered to the control.
  if (const AFX_MSGMAP_ENTRY* e = FindEntry(key, 0, 0)) {
    if (e->pfn(this, message, wParam, lParam, r)) {
      *result = r;
      return TRUE;
    }
    return FALSE;
  }
  if (IsControlNotification(message)) {
    // Nobody here handles it: the control that sent it may handle it itself.
    HWND child = nullptr;
    // A draw request names its control in the record and a colour request in lParam.
    // WM_MEASUREITEM carries no window handle, so it is not offered to the control.
    if (message == WM_DRAWITEM && lParam)
      child = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)->hwndItem;
    else if (message != WM_DRAWITEM && message != WM_MEASUREITEM)
      child = reinterpret_cast<HWND>(lParam);
    if (child && ReflectLastMsg(child, &r)) {
      *result = r;
      return TRUE;
    }
  }
  return FALSE;
}

// Asks the sending control first and this window's map second. A wParam of 0x000003E9 splits into
// id 1001 and code 0; lParam is null when no control sent the command.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  UINT id = LOWORD(wParam);
  int code = HIWORD(wParam);
  HWND control = reinterpret_cast<HWND>(lParam);
  if (control && ReflectLastMsg(control)) return TRUE;  // the control took its own notification
  return OnCmdMsg(id, code, wParam, lParam);
}

BOOL CWnd::ReflectLastMsg(HWND child, LRESULT* result) {
  // Only a control with a permanent object can take the message; no wrapper is made for it.
  CWnd* wnd = FromHandlePermanent(child);
  const MSG* m = platform::ui::CurrentMessage();
  if (!wnd || !m) return FALSE;
  LRESULT r = 0;
  BOOL handled = wnd->OnChildNotify(m->message, m->wParam, m->lParam, &r);
  if (handled && result) *result = r;
  return handled;
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return ReflectChildNotify(message, wParam, lParam, result);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  UINT key = (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) ? WM_CTLCOLOR : message;
  UINT code = message == WM_COMMAND ? HIWORD(wParam) : 0;
  // The id is passed as 0 because FindEntry does not compare it for reflected messages.
  const AFX_MSGMAP_ENTRY* e = FindEntry(WM_REFLECT_BASE + key, code, 0);
  if (!e) return FALSE;
  LRESULT r = 0;
  if (!e->pfn(this, message, wParam, lParam, r)) return FALSE;
  if (result) *result = r;
  return TRUE;
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

// Asks each bound window from the target upwards until one takes the message. The stop window is
// asked too, since the check for it comes last.
BOOL CWnd::WalkPreTranslateTree(HWND stop, MSG* msg) {
  for (HWND h = msg->hwnd; h; h = ::GetParent(h)) {
    if (CWnd* w = FromHandlePermanent(h)) {
      if (w->PreTranslateMessage(msg)) return TRUE;
    }
    if (h == stop) break;
  }
  return FALSE;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendMessageA(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::PostMessageA(m_hWnd, message, wParam, lParam);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL deep) {
  for (HWND c = ::GetWindow(m_hWnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
    ::SendMessageA(c, message, wParam, lParam);
    if (deep) {
      // A child without an object gets a temporary wrapper, so the descent does not end at it.
      CWnd* w = FromHandle(c);
      if (w) w->SendMessageToDescendants(message, wParam, lParam, TRUE);
    }
  }
}

void CWnd::BeginModalState() {
  m_InModalLoop = true;
  m_ModalEnded = false;
  // The result that stands if the loop ends without EndModalLoop, for example because the window
  // was destroyed.
  m_ModalResult = -1;
}

void CWnd::AbandonModalState() {
  m_InModalLoop = false;
  m_ModalEnded = false;
}

int CWnd::RunModalLoop() {
  // Copied because m_hWnd becomes null if the window is destroyed inside the loop.
  HWND self = m_hWnd;
  // A caller may have begun the state earlier. It is not reset then, so an EndModalLoop made
  // before the loop started still counts.
  if (!m_InModalLoop) BeginModalState();
  platform::ui::ModalLoopStarted(self);
  while (!m_ModalEnded && ::IsWindow(self)) {
    MSG msg;
    if (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        ::PostQuitMessage(static_cast<int>(msg.wParam));  // for the enclosing loop
        break;
      }
      platform::ui::DispatchUiMessage(msg);
      continue;
    }
    // Peeking can run handlers of sent messages, and one of those may have ended the loop, so this
    // is checked before idling.
    if (m_ModalEnded) break;
    if (!platform::ui::ModalIdle(self)) {
      m_ModalResult = -1;
      break;
    }
  }
  platform::ui::ModalLoopEnded(self);
  m_InModalLoop = false;
  return m_ModalResult;
}

void CWnd::EndModalLoop(int result) {
  m_ModalResult = result;
  m_ModalEnded = true;
  if (m_hWnd) ::PostMessageA(m_hWnd, WM_NULL, 0, 0);  // wakes a loop that waits
}
