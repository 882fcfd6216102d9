// Window procedures (calling, default handling), window slots, text and properties.
#include <algorithm>
#include <cstring>

#include "platform/diag/diag.h"
#include "platform/text/gbk.h"
#include "platform/text/name_case.h"
#include "platform/win/last_error.h"
#include "platform/win/message_queue.h"
#include "platform/win/queue_internal.h"
#include "platform/win/window.h"
#include "platform/win/window_internal.h"

namespace platform::win {

// Calls window procedures and supplies the default behaviour behind them, along with access to
// window slots, text and properties. The A and W default procedures share DefCore, which keeps
// text as GBK and converts it for wide callers. The public text functions do not read the stored
// text; they send WM_SETTEXT and WM_GETTEXT, which reach DefCore only if the window's own
// procedure passes them on. Slots and properties are read and written directly under Windows().m,
// while messages are sent with that lock released.
LRESULT CallWindowNow(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowInfo info;
  if (!GetWindowInfo(hwnd, info) || info.proc == nullptr) return 0;
  return info.proc(hwnd, message, wParam, lParam);
}

}  // namespace platform::win

using namespace platform::win;

namespace {

bool IsUnicodeWindow(HWND hwnd) {
  WindowInfo info;
  return GetWindowInfo(hwnd, info) && info.unicode;
}

// Returns a copy, so callers can convert it or write it out without holding the lock.
std::string StoredText(HWND hwnd) {
  std::lock_guard lock(Windows().m);
  Window* w = FindLocked(hwnd);
  return w != nullptr ? w->text : std::string();
}

void StoreText(HWND hwnd, std::string text) {
  std::lock_guard lock(Windows().m);
  if (Window* w = FindLocked(hwnd)) w->text = std::move(text);
}

// Copies text into a buffer of `size` units with a terminator; the units copied.
template <typename Ch>
LRESULT CopyOut(const std::basic_string<Ch>& text, Ch* buffer, WPARAM size) {
  // This check also keeps size - 1 below from wrapping round when size is 0.
  if (buffer == nullptr || size == 0) return 0;
  // The size includes the terminator: "hello" with a size of 4 is stored as "hel" plus the zero,
  // and the result is 3.
  const size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
  std::copy_n(text.data(), n, buffer);
  buffer[n] = 0;
  return static_cast<LRESULT>(n);
}

// Default handling for both character sets. The wide flag decides how text pointers in lParam are
// read and in which units lengths are counted.
LRESULT DefCore(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool wide) {
  switch (message) {
    case WM_NCCREATE: {
      if (lParam != 0) {
        if (wide) {
          auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
          if (cs->lpszName != nullptr) StoreText(hwnd, platform::text::Utf16ToGbk(cs->lpszName));
        } else {
          auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
          if (cs->lpszName != nullptr) StoreText(hwnd, cs->lpszName);
        }
      }
      // A zero result from WM_NCCREATE would make window creation fail, so TRUE is returned even
      // when there is no name to store.
      return TRUE;
    }
    case WM_SETTEXT:
      if (lParam == 0)
        StoreText(hwnd, std::string());
      else if (wide)
        StoreText(hwnd, platform::text::Utf16ToGbk(reinterpret_cast<LPCWSTR>(lParam)));
      else
        StoreText(hwnd, reinterpret_cast<LPCSTR>(lParam));
      return TRUE;
    case WM_GETTEXT:
      if (wide) {
        return CopyOut(platform::text::GbkToUtf16(StoredText(hwnd)),
                       reinterpret_cast<char16_t*>(lParam), wParam);
      }
      return CopyOut(StoredText(hwnd), reinterpret_cast<char*>(lParam), wParam);
    case WM_GETTEXTLENGTH:
      // The length is in the caller's units: a two-byte GBK character counts as 2 for an A caller
      // and as 1 for a W caller that gets it as one UTF-16 unit.
      return wide ? static_cast<LRESULT>(platform::text::GbkToUtf16(StoredText(hwnd)).size())
                  : static_cast<LRESULT>(StoredText(hwnd).size());
    case WM_CLOSE:
      // A procedure that wants to keep its window open must handle WM_CLOSE itself and not pass it
      // on to here.
      DestroyWindow(hwnd);
      return 0;
    case WM_PAINT:
      // Without this, a window that leaves WM_PAINT to the default would stay invalid and
      // FindWindowToPaint would keep choosing it.
      ValidateWindow(hwnd);
      return 0;
    case WM_ERASEBKGND: {
      std::lock_guard lock(Windows().m);
      Window* w = FindLocked(hwnd);
      return w != nullptr && w->cls->background != nullptr ? 1 : 0;
    }
    case WM_SETCURSOR: {
      // A child asks its parent first; then the class cursor is set.
      HWND parent = nullptr;
      HCURSOR cursor = nullptr;
      {
        std::lock_guard lock(Windows().m);
        Window* w = FindLocked(hwnd);
        if (w == nullptr) return FALSE;
        // The parent field of a popup or overlapped window holds its owner, which is not asked.
        if (w->IsChild()) parent = w->parent;
        cursor = w->cls->cursor;
      }
      // A nonzero answer means the parent has dealt with the cursor, so the class cursor is not
      // set over it.
      if (parent != nullptr && SendMessageA(parent, WM_SETCURSOR, wParam, lParam) != 0) return TRUE;
      if (cursor != nullptr) SetCursor(cursor);
      return FALSE;
    }
    case WM_MOUSEWHEEL: {
      // The wheel message climbs one level at a time: a parent that does not handle it arrives
      // here again, until the next parent is the desktop or there is none.
      HWND parent = GetAncestor(hwnd, GA_PARENT);
      if (parent != nullptr && parent != GetDesktopWindow())
        return SendMessageA(parent, message, wParam, lParam);
      return 0;
    }
    case WM_SYSCOMMAND:
      // The system uses the low four bits of the command for itself, so they are masked off before
      // comparing: 0xF063 is treated as 0xF060.
      switch (wParam & 0xFFF0) {
        case SC_CLOSE:
          // Sent as WM_CLOSE rather than destroying the window here, so that its procedure can
          // still refuse.
          SendMessageA(hwnd, WM_CLOSE, 0, 0);
          break;
        case SC_MINIMIZE:
          // A child window cannot be minimised: it stays as it is.
          if ((GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD) == 0) ShowWindow(hwnd, SW_MINIMIZE);
          break;
        case SC_MAXIMIZE:
          ShowWindow(hwnd, SW_MAXIMIZE);
          break;
        case SC_RESTORE:
          ShowWindow(hwnd, SW_RESTORE);
          break;
        default:
          break;
      }
      return 0;
    case WM_NCHITTEST: {
      RECT r{};
      GetWindowRect(hwnd, &r);
      // The words are signed, because screen positions left of or above the origin are negative:
      // 0xFFFB has to be read as -5, not 65531.
      const int x = static_cast<short>(LOWORD(static_cast<DWORD_PTR>(lParam)));
      const int y = static_cast<short>(HIWORD(static_cast<DWORD_PTR>(lParam)));
      // The right and bottom edges lie outside the window. If the window is gone, r stays empty
      // and the answer is HTNOWHERE.
      return x >= r.left && x < r.right && y >= r.top && y < r.bottom ? HTCLIENT : HTNOWHERE;
    }
    case WM_IME_CHAR:
      // A character from an input method becomes WM_CHAR: in an A window a two-byte GBK
      // character arrives as its lead byte then its trail byte; a W window gets the unit.
      if (!wide && wParam > 0xFF) {
        // The lead byte is the high one and must go first: 0xB0A1 is sent as 0xB0 and then 0xA1.
        SendMessageA(hwnd, WM_CHAR, (wParam >> 8) & 0xFF, lParam);
        SendMessageA(hwnd, WM_CHAR, wParam & 0xFF, lParam);
      } else if (wide) {
        SendMessageW(hwnd, WM_CHAR, wParam & 0xFFFF, lParam);
      } else {
        SendMessageA(hwnd, WM_CHAR, wParam & 0xFF, lParam);
      }
      return 0;
    case WM_MOUSEACTIVATE:
      return 1;  // MA_ACTIVATE
    case WM_NCACTIVATE:
      return TRUE;
    default:
      return 0;
  }
}

// Slot access; `wideSlot` picks LONG_PTR width for the extra bytes, else LONG.
LONG_PTR GetSlot(HWND hwnd, int index, bool pointerWide) {
  std::lock_guard lock(Windows().m);
  Window* w = FindLocked(hwnd);
  if (w == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  switch (index) {
    case GWLP_WNDPROC:
      return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE:
      return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT:
      return reinterpret_cast<LONG_PTR>(w->parent);
    case GWLP_ID:
      return w->id;
    case GWL_STYLE:
      // Going through LONG extends the sign, so with a 64-bit LONG_PTR the style 0x80000000 comes
      // back as a negative number.
      return static_cast<LONG_PTR>(static_cast<LONG>(w->style));
    case GWL_EXSTYLE:
      return static_cast<LONG_PTR>(static_cast<LONG>(w->exStyle));
    case GWLP_USERDATA:
      return w->userData;
    default:
      if (index < 0) DRAVO_FIXME("win", index, "GetWindowLong: index %d is not built", index);
      break;
  }
  const size_t width = pointerWide ? sizeof(LONG_PTR) : sizeof(LONG);
  // The whole value must fit in the extra bytes. With 8 of them and a 4-byte LONG, index 4 is
  // accepted and index 5 is not. Negative indexes are ruled out first, since the cast would turn
  // them into huge positive ones.
  if (index < 0 || static_cast<size_t>(index) + width > w->extra.size()) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  if (pointerWide) {
    LONG_PTR v;
    // Copied byte by byte because the index need not be aligned for the type.
    std::memcpy(&v, w->extra.data() + index, sizeof v);
    return v;
  }
  LONG v;
  std::memcpy(&v, w->extra.data() + index, sizeof v);
  return v;
}

// Stores a new value and returns the previous one. A result of 0 can mean failure or an old value
// of 0. No message is sent, so changing a style here does not trigger WM_SHOWWINDOW or a repaint.
LONG_PTR SetSlot(HWND hwnd, int index, LONG_PTR value, bool pointerWide) {
  std::lock_guard lock(Windows().m);
  Window* w = FindLocked(hwnd);
  if (w == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  LONG_PTR old = 0;
  switch (index) {
    case GWLP_WNDPROC:
      // A null procedure is refused, as CallWindowNow would then answer 0 to every message for the
      // window.
      if (value == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
      }
      old = reinterpret_cast<LONG_PTR>(w->proc);
      w->proc = reinterpret_cast<WNDPROC>(value);
      return old;
    case GWLP_HINSTANCE:
      old = reinterpret_cast<LONG_PTR>(w->instance);
      w->instance = reinterpret_cast<HINSTANCE>(value);
      return old;
    case GWLP_HWNDPARENT:
      old = reinterpret_cast<LONG_PTR>(w->parent);
      // Only the owner of a window that is not a child can be replaced. For a child the call
      // changes nothing but still returns the parent, whose child list and coordinates the child
      // depends on.
      if (!w->IsChild()) w->parent = reinterpret_cast<HWND>(value);
      return old;
    case GWLP_ID:
      old = w->id;
      w->id = value;
      return old;
    case GWL_STYLE:
      old = static_cast<LONG>(w->style);
      w->style = static_cast<DWORD>(value);
      return old;
    case GWL_EXSTYLE:
      old = static_cast<LONG>(w->exStyle);
      w->exStyle = static_cast<DWORD>(value);
      return old;
    case GWLP_USERDATA:
      old = w->userData;
      w->userData = value;
      return old;
    default:
      if (index < 0) DRAVO_FIXME("win", index, "SetWindowLong: index %d is not built", index);
      break;
  }
  const size_t width = pointerWide ? sizeof(LONG_PTR) : sizeof(LONG);
  if (index < 0 || static_cast<size_t>(index) + width > w->extra.size()) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  if (pointerWide) {
    std::memcpy(&old, w->extra.data() + index, sizeof old);
    std::memcpy(w->extra.data() + index, &value, sizeof value);
    return old;
  }
  LONG o;
  // Only the LONG part of the value is stored, so the neighbouring extra bytes are not touched.
  const LONG v = static_cast<LONG>(value);
  std::memcpy(&o, w->extra.data() + index, sizeof o);
  std::memcpy(w->extra.data() + index, &v, sizeof v);
  return o;
}

bool SameProp(const std::string& a, const char* b) {
  return platform::text::SameNameIgnoringCase(a,
                                              b);  // property names are atoms: case does not matter
}

}  // namespace

LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefCore(hwnd, message, wParam, lParam, false);
}
LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefCore(hwnd, message, wParam, lParam, true);
}

// Calls the given procedure directly, usually one saved when GWLP_WNDPROC was replaced. The W form
// does the same, so neither converts text between character sets. A null procedure gives 0.
LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return proc != nullptr ? proc(hwnd, message, wParam, lParam) : 0;
}
LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return proc != nullptr ? proc(hwnd, message, wParam, lParam) : 0;
}

LONG_PTR GetWindowLongPtrA(HWND hwnd, int index) { return GetSlot(hwnd, index, true); }
LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) { return GetSlot(hwnd, index, true); }
LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR v) {
  return SetSlot(hwnd, index, v, true);
}
LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR v) {
  return SetSlot(hwnd, index, v, true);
}
// The plain forms differ from the Ptr forms only in how many extra bytes they access; named slots
// such as GWLP_USERDATA keep their full LONG_PTR width in both.
LONG_PTR GetWindowLongA(HWND hwnd, int index) { return GetSlot(hwnd, index, false); }
LONG_PTR GetWindowLongW(HWND hwnd, int index) { return GetSlot(hwnd, index, false); }
LONG_PTR SetWindowLongA(HWND hwnd, int index, LONG_PTR v) { return SetSlot(hwnd, index, v, false); }
LONG_PTR SetWindowLongW(HWND hwnd, int index, LONG_PTR v) { return SetSlot(hwnd, index, v, false); }

// Text goes through WM_SETTEXT / WM_GETTEXT in the character set of the window, so a control
// can keep its own text.
BOOL SetWindowTextA(HWND hwnd, LPCSTR text) {
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // A null text is sent as an empty string. The local copy stays alive until SendMessage returns,
  // so the pointer in lParam is valid while the procedure runs.
  const std::string gbk = text != nullptr ? text : "";
  if (IsUnicodeWindow(hwnd)) {
    const std::u16string wide = platform::text::GbkToUtf16(gbk);
    return SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str())) ? TRUE : FALSE;
  }
  return SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(gbk.c_str())) ? TRUE : FALSE;
}

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text) {
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  const std::u16string wide = text != nullptr ? text : u"";
  // The text is converted to what the receiving window expects, whichever form of the function was
  // called.
  if (IsUnicodeWindow(hwnd))
    return SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str())) ? TRUE : FALSE;
  const std::string gbk = platform::text::Utf16ToGbk(wide);
  return SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(gbk.c_str())) ? TRUE : FALSE;
}

namespace {
// Asks the window for its text by message, in its own character set, and returns GBK. It must be
// called without Windows().m, since the default handler locks it.
std::string FetchTextGbk(HWND hwnd) {
  if (IsUnicodeWindow(hwnd)) {
    const auto n = SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0);
    // One unit is added for the terminator, and a negative length from the procedure counts as 0.
    // A length of 5 gives a buffer of 6.
    std::u16string buffer(static_cast<size_t>(std::max<LRESULT>(n, 0)) + 1, u'\0');
    const auto got =
        SendMessageW(hwnd, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
    // Cuts off the terminator and unused units. The count comes from the window's procedure, so it
    // is held within the buffer's size.
    buffer.resize(
        static_cast<size_t>(std::clamp<LRESULT>(got, 0, static_cast<LRESULT>(buffer.size()))));
    return platform::text::Utf16ToGbk(buffer);
  }
  const auto n = SendMessageA(hwnd, WM_GETTEXTLENGTH, 0, 0);
  std::string buffer(static_cast<size_t>(std::max<LRESULT>(n, 0)) + 1, '\0');
  const auto got =
      SendMessageA(hwnd, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
  buffer.resize(
      static_cast<size_t>(std::clamp<LRESULT>(got, 0, static_cast<LRESULT>(buffer.size()))));
  return buffer;
}
}  // namespace

int GetWindowTextA(HWND hwnd, LPSTR buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  // Set first, so the caller has a valid empty string even when the window does not exist.
  buffer[0] = '\0';
  if (!IsWindow(hwnd)) return 0;
  std::string text = FetchTextGbk(hwnd);
  // Never cut a two-byte character in half.
  size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
  size_t safe = 0;
  // Walks whole characters, with safe marking the end of the last one that fits. For one ASCII
  // byte and two two-byte characters with a size of 5, n is 4; the last character would end at 5,
  // so 3 bytes are copied.
  for (size_t i = 0; i < n;) {
    const size_t len = platform::text::IsGbkLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    if (i + len > n) break;
    i += len;
    safe = i;
  }
  std::memcpy(buffer, text.data(), safe);
  buffer[safe] = '\0';
  return static_cast<int>(safe);
}

int GetWindowTextW(HWND hwnd, LPWSTR buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  buffer[0] = 0;
  if (!IsWindow(hwnd)) return 0;
  return static_cast<int>(
      CopyOut(platform::text::GbkToUtf16(FetchTextGbk(hwnd)), buffer, static_cast<WPARAM>(size)));
}

int GetWindowTextLengthA(HWND hwnd) {
  // Counts the bytes of the text actually fetched, not the number that WM_GETTEXTLENGTH reports.
  return IsWindow(hwnd) ? static_cast<int>(FetchTextGbk(hwnd).size()) : 0;
}
int GetWindowTextLengthW(HWND hwnd) {
  // The GBK text is converted again because the result has to be in UTF-16 units.
  return IsWindow(hwnd) ? static_cast<int>(platform::text::GbkToUtf16(FetchTextGbk(hwnd)).size())
                        : 0;
}

BOOL SetPropA(HWND hwnd, LPCSTR name, HANDLE data) {
  if (name == nullptr) return FALSE;
  std::lock_guard lock(Windows().m);
  Window* w = FindLocked(hwnd);
  if (w == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // An existing name gets the new value and keeps its first spelling. Names therefore stay unique
  // within a window, which lets GetPropA and RemovePropA stop at the first match.
  for (auto& [key, value] : w->props) {
    if (SameProp(key, name)) {
      value = data;
      return TRUE;
    }
  }
  w->props.emplace_back(name, data);
  return TRUE;
}

HANDLE GetPropA(HWND hwnd, LPCSTR name) {
  if (name == nullptr) return nullptr;
  std::lock_guard lock(Windows().m);
  Window* w = FindLocked(hwnd);
  if (w == nullptr) return nullptr;
  for (auto& [key, value] : w->props) {
    if (SameProp(key, name)) return value;
  }
  return nullptr;
}

HANDLE RemovePropA(HWND hwnd, LPCSTR name) {
  if (name == nullptr) return nullptr;
  std::lock_guard lock(Windows().m);
  Window* w = FindLocked(hwnd);
  if (w == nullptr) return nullptr;
  for (auto it = w->props.begin(); it != w->props.end(); ++it) {
    if (SameProp(it->first, name)) {
      // The value is read before the erase, which destroys the entry and invalidates the iterator;
      // the loop must not go on after that. The handle goes back to the caller and is not closed
      // here.
      HANDLE data = it->second;
      w->props.erase(it);
      return data;
    }
  }
  return nullptr;
}
