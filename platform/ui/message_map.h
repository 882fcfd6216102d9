// Message maps: each window class lists the messages, commands and control notifications it
// handles; a message goes to the first entry that matches in the class's map, then in its
// base class's map, and so on. Entries are written with the macros below between
// BEGIN_MESSAGE_MAP(theClass, baseClass) and END_MESSAGE_MAP(), with DECLARE_MESSAGE_MAP()
// in the class body. Each entry calls the handler member with the message's values unpacked.
#pragma once

#include "platform/ui/geometry.h"
#include "platform/ui/runtime_class.h"
#include "platform/win/message_queue.h"
#include "platform/ui/ui_types.h"
#include "platform/win/win_constants.h"

// Declared ahead because the handler type and the lookup helpers below need only pointers to them.
class CCmdTarget;
class CWnd;
class CDC;

// Calls the handler; answers true when the message counts as handled (and sets `result`).
using AFX_PMSG_THUNK = bool (*)(CCmdTarget* target, UINT message, WPARAM wParam, LPARAM lParam,
                                LRESULT& result);

// One row of a class's table. Window message macros leave the code and both ids at 0; macros for a
// single command or control write the same id into nID and nLastID.
struct AFX_MSGMAP_ENTRY {
  UINT nMessage;  // window message; WM_COMMAND for commands; WM_REFLECT_BASE + n when reflected
  UINT nCode;     // notification code of a command
  UINT nID;       // first control or command id
  UINT nLastID;   // last id of a range
  // Filled from a lambda that captures nothing, which is why it converts to a plain function
  // pointer. It is null in the row that ends the table.
  AFX_PMSG_THUNK pfn;
};

// Links one class's rows to its base class's map, forming the chain that a lookup climbs.
struct AFX_MSGMAP {
  // A function rather than a pointer to the map itself: the base map is a local static built on
  // its first call, so the link does not depend on the order in which source files initialise
  // their statics.
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

// Messages the class library adds.
constexpr UINT WM_REFLECT_BASE = 0xBC00;
constexpr UINT WM_INITIALUPDATE = 0x0364;
// All WM_CTLCOLORxxx messages meet in one map entry under this number.
constexpr UINT WM_CTLCOLOR = 0x0019;
// The kinds follow the order of the system's WM_CTLCOLORMSGBOX to WM_CTLCOLORSTATIC messages, so a
// kind equals the message's distance from WM_CTLCOLORMSGBOX: WM_CTLCOLOREDIT, the next one, gives
// 1. Keep that order when editing.
constexpr UINT CTLCOLOR_MSGBOX = 0;
constexpr UINT CTLCOLOR_EDIT = 1;
constexpr UINT CTLCOLOR_LISTBOX = 2;
constexpr UINT CTLCOLOR_BTN = 3;
constexpr UINT CTLCOLOR_DLG = 4;
constexpr UINT CTLCOLOR_SCROLLBAR = 5;
constexpr UINT CTLCOLOR_STATIC = 6;

// Root of the classes that have message maps. The thunks receive their target as a pointer to this
// type and cast it down to the class whose map holds the entry.
class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)

 public:
  // Routes a command (WM_COMMAND id and notification code) through the message map.
  virtual BOOL OnCmdMsg(UINT id, int code, WPARAM wParam, LPARAM lParam);

 protected:
  // The static form names the map of one particular class and serves as the link from a derived
  // map. The virtual form below answers the map of the object's most derived class, which is where
  // a lookup has to start.
  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;
  // The first entry of this object's maps (from the most derived class down) that matches.
  const AFX_MSGMAP_ENTRY* FindEntry(UINT message, UINT code, UINT id) const;
  // A derived class may reach protected members only through its own type; friendship lets CWnd
  // use the map lookup on any CCmdTarget.
  friend class CWnd;
};

namespace platform::ui {
// The device context object for an HDC passed in a message's wParam (null when none).
CDC* DcFromMessage(WPARAM wParam);
// Takes the handle as an LPARAM, so entries whose message carries the window in wParam cast it
// first.
CWnd* WndFromMessage(LPARAM hwnd);
CWnd* WndFromHandle(HWND hwnd);
}  // namespace platform::ui

// Leaves the class body in its protected section, so members written after it need their own
// access label. The override makes it usable only in classes derived from CCmdTarget.
#define DECLARE_MESSAGE_MAP()                   \
 protected:                                     \
  static const AFX_MSGMAP* GetThisMessageMap(); \
  const AFX_MSGMAP* GetMessageMap() const override;

// Defines GetMessageMap, then opens GetThisMessageMap and stops inside the array initialiser, so
// only entries may follow until END_MESSAGE_MAP. The two aliases let the entry macros and the
// closing macro name the classes without being told them, and the static_assert demands that both
// are complete types here. Being static, the array outlives the call and the map can point to it.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                      \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                 \
    using ThisClass = theClass;                                                     \
    using TheBaseClass = baseClass;                                                 \
    static_assert(sizeof(ThisClass) > 0 && sizeof(TheBaseClass) > 0);               \
    static const AFX_MSGMAP_ENTRY dravoEntries[] = {
// Adds the null row that marks the end, needed because AFX_MSGMAP stores no length, then closes
// the array and the function. The base link goes through TheBaseClass, so naming a more distant
// ancestor in BEGIN_MESSAGE_MAP would leave the entries of the classes between out of the chain.
#define END_MESSAGE_MAP()                                                                         \
  { 0, 0, 0, 0, nullptr }                                                                         \
  }                                                                                               \
  ;                                                                                               \
  static const AFX_MSGMAP dravoMessageMap = {&TheBaseClass::GetThisMessageMap, &dravoEntries[0]}; \
  return &dravoMessageMap;                                                                        \
  }

// The handler body runs with `self` (the object as ThisClass), `w`, `l` and `res`.
#define DRAVO_MSG_ENTRY(msg, code, id, lastId, body)                             \
  {msg, code, id, lastId,                                                        \
   [](CCmdTarget* dravoTarget, UINT, WPARAM w, LPARAM l, LRESULT& res) -> bool { \
     auto* self = static_cast<ThisClass*>(dravoTarget);                          \
     (void)self;                                                                 \
     (void)w;                                                                    \
     (void)l;                                                                    \
     (void)res;                                                                  \
     body                                                                        \
   }},

// For messages that pack a signed point into lParam.
#define DRAVO_POINT(l) CPoint::FromLParam(l)

// Window messages.
#define ON_WM_CREATE()                                                                           \
  DRAVO_MSG_ENTRY(WM_CREATE, 0, 0, 0, res = self->OnCreate(reinterpret_cast<LPCREATESTRUCT>(l)); \
                  return true;)
// The handler returns nothing and `res` is not touched, so the result stays what the caller put
// there. The other entries with void handlers do the same unless they set `res` themselves.
#define ON_WM_DESTROY() DRAVO_MSG_ENTRY(WM_DESTROY, 0, 0, 0, self->OnDestroy(); return true;)
#define ON_WM_NCDESTROY() DRAVO_MSG_ENTRY(WM_NCDESTROY, 0, 0, 0, self->OnNcDestroy(); return true;)
#define ON_WM_PAINT() DRAVO_MSG_ENTRY(WM_PAINT, 0, 0, 0, self->OnPaint(); return true;)
// The handler's answer becomes the message result; nonzero tells the system that the background is
// already erased.
#define ON_WM_ERASEBKGND()                                                    \
  DRAVO_MSG_ENTRY(WM_ERASEBKGND, 0, 0, 0,                                     \
                  res = self->OnEraseBkgnd(::platform::ui::DcFromMessage(w)); \
                  return true;)
// The low word is the client width and the high word the height: an lParam of 0x00640140 calls
// OnSize with 320 and 100.
#define ON_WM_SIZE()                                                                              \
  DRAVO_MSG_ENTRY(                                                                                \
      WM_SIZE, 0, 0, 0,                                                                           \
      self->OnSize(static_cast<UINT>(w), static_cast<int16_t>(LOWORD(static_cast<DWORD_PTR>(l))), \
                   static_cast<int16_t>(HIWORD(static_cast<DWORD_PTR>(l))));                      \
      return true;)
// lParam points to the drag rectangle itself, so a handler can limit the size by changing it in
// place. The TRUE result reports the message as processed.
#define ON_WM_SIZING()                                                               \
  DRAVO_MSG_ENTRY(WM_SIZING, 0, 0, 0,                                                \
                  self->OnSizing(static_cast<UINT>(w), reinterpret_cast<LPRECT>(l)); \
                  res = TRUE; return true;)
// The signed casts matter for windows left of or above the origin: a low word of 0xFFF6 means x =
// -10.
#define ON_WM_MOVE()                                                                     \
  DRAVO_MSG_ENTRY(WM_MOVE, 0, 0, 0,                                                      \
                  self->OnMove(static_cast<int16_t>(LOWORD(static_cast<DWORD_PTR>(l))),  \
                               static_cast<int16_t>(HIWORD(static_cast<DWORD_PTR>(l)))); \
                  return true;)
#define ON_WM_TIMER() \
  DRAVO_MSG_ENTRY(WM_TIMER, 0, 0, 0, self->OnTimer(static_cast<UINT_PTR>(w)); return true;)
#define ON_WM_CLOSE() DRAVO_MSG_ENTRY(WM_CLOSE, 0, 0, 0, self->OnClose(); return true;)
#define ON_WM_SHOWWINDOW()                                                        \
  DRAVO_MSG_ENTRY(WM_SHOWWINDOW, 0, 0, 0,                                         \
                  self->OnShowWindow(static_cast<BOOL>(w), static_cast<UINT>(l)); \
                  return true;)
#define ON_WM_ENABLE() \
  DRAVO_MSG_ENTRY(WM_ENABLE, 0, 0, 0, self->OnEnable(static_cast<BOOL>(w)); return true;)
#define ON_WM_SYSCOLORCHANGE() \
  DRAVO_MSG_ENTRY(0x0015, 0, 0, 0, self->OnSysColorChange(); return true;)
// The command value is passed whole. The system uses its low four bits internally, so a handler
// must mask with 0xFFF0 before comparing with an SC_ constant.
#define ON_WM_SYSCOMMAND() \
  DRAVO_MSG_ENTRY(WM_SYSCOMMAND, 0, 0, 0, self->OnSysCommand(static_cast<UINT>(w), l); return true;)
// Shared form of the button and move entries. `fn` is pasted after self->, so a class that lists
// an entry without having the matching member fails to compile. wParam holds the MK_ key and
// button flags, and the point is in client coordinates.
#define ON_WM_MOUSE_ENTRY(msg, fn) \
  DRAVO_MSG_ENTRY(msg, 0, 0, 0, self->fn(static_cast<UINT>(w), DRAVO_POINT(l)); return true;)
#define ON_WM_LBUTTONDOWN() ON_WM_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() ON_WM_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() ON_WM_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() ON_WM_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() ON_WM_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() ON_WM_MOUSE_ENTRY(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MOUSEMOVE() ON_WM_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
// The high word is the signed wheel distance: 0xFF88 is -120, one notch toward the user. The low
// word holds the key flags. Unlike the button messages, the point is in screen coordinates.
#define ON_WM_MOUSEWHEEL()                                                                \
  DRAVO_MSG_ENTRY(                                                                        \
      WM_MOUSEWHEEL, 0, 0, 0,                                                             \
      res = self->OnMouseWheel(LOWORD(w), static_cast<short>(HIWORD(w)), DRAVO_POINT(l)); \
      return true;)
// Splits lParam into the repeat count (low word) and the scan code with its flags (high word):
// 0x001E0001 gives 1 and 0x1E. For OnChar the first argument is a character, for the other two a
// virtual key code.
#define ON_WM_KEY_ENTRY(msg, fn)                                                \
  DRAVO_MSG_ENTRY(msg, 0, 0, 0,                                                 \
                  self->fn(static_cast<UINT>(w), static_cast<UINT>(l & 0xFFFF), \
                           static_cast<UINT>((l >> 16) & 0xFFFF));              \
                  return true;)
#define ON_WM_KEYDOWN() ON_WM_KEY_ENTRY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() ON_WM_KEY_ENTRY(WM_KEYUP, OnKeyUp)
#define ON_WM_CHAR() ON_WM_KEY_ENTRY(WM_CHAR, OnChar)
// wParam names the window that is losing the focus; in the WM_KILLFOCUS entry it names the one
// receiving it. Either may be absent.
#define ON_WM_SETFOCUS()                                                                    \
  DRAVO_MSG_ENTRY(WM_SETFOCUS, 0, 0, 0,                                                     \
                  self->OnSetFocus(::platform::ui::WndFromMessage(static_cast<LPARAM>(w))); \
                  return true;)
#define ON_WM_KILLFOCUS()                                                                    \
  DRAVO_MSG_ENTRY(WM_KILLFOCUS, 0, 0, 0,                                                     \
                  self->OnKillFocus(::platform::ui::WndFromMessage(static_cast<LPARAM>(w))); \
                  return true;)
// Here the window gaining the capture comes in lParam, so no cast is needed.
#define ON_WM_CAPTURECHANGED()                                               \
  DRAVO_MSG_ENTRY(WM_CAPTURECHANGED, 0, 0, 0,                                \
                  self->OnCaptureChanged(::platform::ui::WndFromMessage(l)); \
                  return true;)
// The low word of lParam is the hit-test code and the high word the mouse message that caused the
// call. A nonzero answer stops further cursor processing.
#define ON_WM_SETCURSOR()                                                                         \
  DRAVO_MSG_ENTRY(WM_SETCURSOR, 0, 0, 0,                                                          \
                  res = self->OnSetCursor(::platform::ui::WndFromMessage(static_cast<LPARAM>(w)), \
                                          LOWORD(static_cast<DWORD_PTR>(l)),                      \
                                          HIWORD(static_cast<DWORD_PTR>(l)));                     \
                  return true;)
// The point is in screen coordinates and must be converted before it is compared with client
// rectangles. The answer is an HT code.
#define ON_WM_NCHITTEST() \
  DRAVO_MSG_ENTRY(WM_NCHITTEST, 0, 0, 0, res = self->OnNcHitTest(DRAVO_POINT(l)); return true;)
#define ON_WM_GETDLGCODE() \
  DRAVO_MSG_ENTRY(WM_GETDLGCODE, 0, 0, 0, res = self->OnGetDlgCode(); return true;)
// The returned brush becomes the message result. The kind comes from CurrentCtlColorKind because
// the single WM_CTLCOLOR number no longer tells which control type asked, and a thunk gets no
// other argument that could.
#define ON_WM_CTLCOLOR()                                                                   \
  DRAVO_MSG_ENTRY(WM_CTLCOLOR, 0, 0, 0,                                                    \
                  res = reinterpret_cast<LRESULT>(self->OnCtlColor(                        \
                      ::platform::ui::DcFromMessage(w), ::platform::ui::WndFromMessage(l), \
                      ::platform::ui::CurrentCtlColorKind()));                             \
                  return true;)
// wParam is the control's id and lParam points to the drawing request.
#define ON_WM_DRAWITEM()                                                                        \
  DRAVO_MSG_ENTRY(WM_DRAWITEM, 0, 0, 0,                                                         \
                  self->OnDrawItem(static_cast<int>(w), reinterpret_cast<LPDRAWITEMSTRUCT>(l)); \
                  res = TRUE; return true;)

// Any message by number: LRESULT handler(WPARAM, LPARAM).
#define ON_MESSAGE(msg, fn) DRAVO_MSG_ENTRY(msg, 0, 0, 0, res = self->fn(w, l); return true;)

// Commands and control notifications: void handler().
#define ON_COMMAND(id, fn) DRAVO_MSG_ENTRY(WM_COMMAND, 0, id, id, self->fn(); return true;)
// One handler serves the whole range and learns the actual id from the low word of wParam: with a
// range of 100 to 109, command 103 calls fn(103).
#define ON_COMMAND_RANGE(id, lastId, fn) \
  DRAVO_MSG_ENTRY(WM_COMMAND, 0, id, lastId, self->fn(static_cast<UINT>(LOWORD(w))); return true;)
// Matches on notification code as well as id. BN_CLICKED is 0, the code ON_COMMAND also uses, so
// for one id ON_BN_CLICKED and ON_COMMAND make equivalent entries and the one listed first gets
// the message.
#define ON_CONTROL(code, id, fn) DRAVO_MSG_ENTRY(WM_COMMAND, code, id, id, self->fn(); return true;)
#define ON_CONTROL_RANGE(code, id, lastId, fn)                                          \
  DRAVO_MSG_ENTRY(WM_COMMAND, code, id, lastId, self->fn(static_cast<UINT>(LOWORD(w))); \
                  return true;)
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_BN_DOUBLECLICKED(id, fn) ON_CONTROL(BN_DOUBLECLICKED, id, fn)
#define ON_LBN_SELCHANGE(id, fn) ON_CONTROL(LBN_SELCHANGE, id, fn)
#define ON_LBN_DBLCLK(id, fn) ON_CONTROL(LBN_DBLCLK, id, fn)
#define ON_CBN_SELCHANGE(id, fn) ON_CONTROL(CBN_SELCHANGE, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
#define ON_EN_KILLFOCUS(id, fn) ON_CONTROL(EN_KILLFOCUS, id, fn)

// Notifications a control handles itself (reflected from its parent).
#define ON_CONTROL_REFLECT(code, fn) \
  DRAVO_MSG_ENTRY(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0, self->fn(); return true;)
// The handler itself decides: returning FALSE makes the thunk answer false, so the notification
// does not count as handled. The plain form above always claims it. Adding WM_REFLECT_BASE gives
// 0xBC00 + 0x0111 = 0xBD11, which keeps these entries apart from the control's ordinary WM_COMMAND
// entries.
#define ON_CONTROL_REFLECT_EX(code, fn) \
  DRAVO_MSG_ENTRY(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0, return self->fn() != FALSE;)
#define ON_BN_CLICKED_REFLECT(fn) ON_CONTROL_REFLECT(BN_CLICKED, fn)
// A null brush means the control declines: `res` is then 0 and the thunk answers false. Any other
// brush becomes the result and the message counts as handled.
#define ON_WM_CTLCOLOR_REFLECT()                                                    \
  DRAVO_MSG_ENTRY(WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0, 0,                           \
                  HBRUSH b = self->CtlColor(::platform::ui::DcFromMessage(w),       \
                                            ::platform::ui::CurrentCtlColorKind()); \
                  res = reinterpret_cast<LRESULT>(b); return b != nullptr;)
// Only the drawing request is passed on, since the control is drawing itself and needs no id to
// tell which one is meant.
#define ON_WM_DRAWITEM_REFLECT()                                         \
  DRAVO_MSG_ENTRY(WM_REFLECT_BASE + WM_DRAWITEM, 0, 0, 0,                \
                  self->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(l)); \
                  res = TRUE; return true;)

namespace platform::ui {
// The CTLCOLOR_ kind of the WM_CTLCOLORxxx message being handled on this thread.
UINT CurrentCtlColorKind();
}  // namespace platform::ui
