// The "STATIC" and "EDIT" window classes.
#include <memory>
#include <optional>
#include <string>

#include "platform/text/gbk.h"
#include "platform/ui/control_proc.h"
#include "platform/ui/controls.h"
#include "platform/ui/edit_model.h"
#include "platform/ui/paint_bridge.h"

namespace {

// The text is not kept here: Paint reads it from the window, so DefWindowProcA's copy is the one
// source.
struct StaticState {
  HFONT font = nullptr;
};

// What one edit control keeps. The model holds the text being edited, in GBK, and StoreText copies
// it to the window text after a change, so the two must be updated together.
struct EditState {
  platform::ui::EditModel model;
  HFONT font = nullptr;
  bool focused = false;
  int pendingLead = -1;  // first byte of a double-byte character typed as two WM_CHARs
};

// Stores the model's text as the window text (what WM_GETTEXT answers).
void StoreText(HWND hwnd, const std::string& text) {
  ::DefWindowProcA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// A user's edit: the text changed → the window text follows and the parent hears EN_CHANGE.
void AfterUserEdit(HWND hwnd, EditState* s, const std::string& before, bool complete) {
  // A cut-off insertion may still have put some text in, so EN_MAXTEXT can be followed by
  // EN_CHANGE for the same keystroke.
  if (!complete) platform::ui::NotifyParent(hwnd, EN_MAXTEXT);
  // Comparing with the earlier text lets callers come here after actions that may have changed
  // nothing, such as moving the caret.
  if (s->model.GetText() != before) {
    StoreText(hwnd, s->model.GetText());
    ::InvalidateRect(hwnd, nullptr, TRUE);
    platform::ui::NotifyParent(hwnd, EN_CHANGE);
  }
}

bool Typeable(EditState* s, HWND hwnd, const std::string& ch) {
  if (s->model.IsReadOnly()) return false;
  // ES_NUMBER takes a single byte from '0' to '9'. The size test turns away double-byte
  // characters, full-width digits among them.
  if ((platform::ui::ControlStyle(hwnd) & ES_NUMBER) &&
      (ch.size() != 1 || ch[0] < '0' || ch[0] > '9'))
    return false;
  return true;
}

struct StaticClass {
  using State = StaticState;
  static constexpr const char* kName = "STATIC";
  static constexpr UINT kFirstMessage = 0x0170;  // STM_*
  static constexpr UINT kLastMessage = 0x017F;
  static constexpr DWORD kBuiltStyles = SS_TYPEMASK | SS_NOTIFY;
  static State* Make(HWND hwnd) {
    DWORD type = platform::ui::ControlStyle(hwnd) & SS_TYPEMASK;
    // Types other than the three text alignments are reported but still created.
    if (type != SS_LEFT && type != SS_CENTER && type != SS_RIGHT)
      DRAVO_FIXME("ui", type, "STATIC: type 0x%X is not built (drawn as text)", type);
    return new State;
  }
  static void Paint(const platform::ui::ControlPaint& paint, HWND hwnd, State* s) {
    DrawStatic(paint, platform::ui::ControlStyle(hwnd), ::IsWindowEnabled(hwnd) != FALSE, s->font,
               platform::ui::ControlText(hwnd));
  }
  static std::optional<LRESULT> Handle(HWND hwnd, State* s, UINT message, WPARAM wParam,
                                       LPARAM lParam);
};

std::optional<LRESULT> StaticClass::Handle(HWND hwnd, StaticState* s, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE:
      // Tells the dialog manager that this is a static control, which takes no keyboard input.
      return DLGC_STATIC;
    case WM_NCHITTEST:
      // A static without SS_NOTIFY lets the mouse through to its parent.
      if (!(platform::ui::ControlStyle(hwnd) & SS_NOTIFY)) return HTTRANSPARENT;
      break;
    case WM_SETFONT:
      s->font = reinterpret_cast<HFONT>(wParam);
      if (lParam) ::InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_SETTEXT:
    case WM_ENABLE: {
      // DefWindowProcA must store the text before the repaint, as Paint reads it back from the
      // window. Returning its result also stops ControlProc from passing the message on a second
      // time.
      LRESULT r = ::DefWindowProcA(hwnd, message, wParam, lParam);
      ::InvalidateRect(hwnd, nullptr, TRUE);
      return r;
    }
    default:
      break;
  }
  return std::nullopt;
}

// Plugs the edit control into ControlProc. Make sets up the model before the window has its text,
// and Created fills it in afterwards.
struct EditClass {
  using State = EditState;
  static constexpr const char* kName = "EDIT";
  static constexpr UINT kFirstMessage = 0x00B0;  // EM_*
  static constexpr UINT kLastMessage = 0x00DF;
  // Other low-word style bits, ES_MULTILINE for one, are reported by ControlProc when the window
  // is created.
  static constexpr DWORD kBuiltStyles = ES_READONLY | ES_NUMBER;
  static State* Make(HWND hwnd) {
    auto* st = new State;
    st->model.SetReadOnly((platform::ui::ControlStyle(hwnd) & ES_READONLY) != 0);
    return st;
  }
  static void Created(HWND hwnd, State* st) {
    // At this point DefWindowProcA has stored the creation text. It goes through the model and
    // back, so both hold the same text even if SetText altered it.
    st->model.SetText(platform::ui::ControlText(hwnd));
    StoreText(hwnd, st->model.GetText());
  }
  static void Paint(const platform::ui::ControlPaint& paint, HWND hwnd, State* s) {
    DrawEdit(paint, ::IsWindowEnabled(hwnd) != FALSE, s->focused, s->font, s->model.GetText(),
             s->model.SelStart(), s->model.SelEnd());
  }
  static std::optional<LRESULT> Handle(HWND hwnd, State* s, UINT message, WPARAM wParam,
                                       LPARAM lParam);
};

std::optional<LRESULT> EditClass::Handle(HWND hwnd, EditState* s, UINT message, WPARAM wParam,
                                         LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE:
      // Keeps characters and arrow keys in the control inside a dialog. DLGC_HASSETSEL says that
      // it understands EM_SETSEL, which dialogs use to select the text on tabbing in.
      return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETTEXT: {
      std::string text;
      if (lParam) {
        text = platform::ui::IsUnicodeWindow(hwnd)
                   ? platform::text::Utf16ToGbk(reinterpret_cast<LPCWSTR>(lParam))
                   : std::string(reinterpret_cast<LPCSTR>(lParam));
      }
      s->model.SetText(text);
      // StoreText calls DefWindowProcA directly; sending WM_SETTEXT here would come back to this
      // case without end.
      StoreText(hwnd, s->model.GetText());
      ::InvalidateRect(hwnd, nullptr, TRUE);
      // Sent even when the new text equals the old one, unlike in AfterUserEdit. A parent that
      // sets the text from its EN_CHANGE handler would therefore call itself again.
      platform::ui::NotifyParent(hwnd, EN_CHANGE);
      return TRUE;
    }
    case WM_CHAR: {
      if (!::IsWindowEnabled(hwnd)) return 0;
      // Has to be a copy taken before the model is touched, since AfterUserEdit compares against
      // it.
      std::string before = s->model.GetText();
      if (platform::ui::IsUnicodeWindow(hwnd)) {
        if (wParam == 8) {
          s->model.Backspace();
        } else if (wParam >= 0x20) {
          std::string ch =
              platform::text::Utf16ToGbk(std::u16string(1, static_cast<char16_t>(wParam)));
          // ReplaceSel runs while the arguments are evaluated, so AfterUserEdit already sees the
          // new text. Its result tells whether the whole character fitted.
          if (Typeable(s, hwnd, ch)) AfterUserEdit(hwnd, s, before, s->model.ReplaceSel(ch));
          return 0;
        }
        // Reached by Backspace and by other control characters; the latter changed nothing, so
        // AfterUserEdit does nothing for them.
        AfterUserEdit(hwnd, s, before, true);
        return 0;
      }
      auto b = static_cast<unsigned char>(wParam & 0xFF);
      // The second byte must be taken before the lead-byte test, because it may lie in the lead
      // range itself. For D6 D0, D6 is kept on the first WM_CHAR, and D0 completes the pair
      // instead of starting a new one.
      if (s->pendingLead >= 0) {
        std::string ch{static_cast<char>(s->pendingLead), static_cast<char>(b)};
        s->pendingLead = -1;
        if (Typeable(s, hwnd, ch)) AfterUserEdit(hwnd, s, before, s->model.ReplaceSel(ch));
        return 0;
      }
      // Nothing is inserted yet, so the text does not hold half a character between the two
      // messages.
      if (platform::text::IsGbkLeadByte(b)) {
        s->pendingLead = b;
        return 0;
      }
      if (b == 8) {
        s->model.Backspace();
        AfterUserEdit(hwnd, s, before, true);
      } else if (b >= 0x20 && b != 0x7F) {
        std::string ch(1, static_cast<char>(b));
        if (Typeable(s, hwnd, ch)) AfterUserEdit(hwnd, s, before, s->model.ReplaceSel(ch));
      }
      return 0;
    }
    case WM_KEYDOWN: {
      // Shift is handed to the movement calls, which can then extend the selection.
      bool shift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
      std::string before = s->model.GetText();
      switch (wParam) {
        case VK_LEFT:
          s->model.MoveLeft(shift);
          break;
        case VK_RIGHT:
          s->model.MoveRight(shift);
          break;
        case VK_HOME:
          s->model.Home(shift);
          break;
        case VK_END:
          s->model.End(shift);
          break;
        case VK_DELETE:
          s->model.DeleteForward();
          break;
        default:
          // Unhandled keys leave before the repaint; printable ones come again as WM_CHAR.
          return 0;
      }
      // Sends EN_CHANGE for a deletion and nothing for a caret move. The repaint after it is
      // needed in both cases, because the caret or selection may have moved while the text stayed
      // the same.
      AfterUserEdit(hwnd, s, before, true);
      ::InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    }
    case WM_LBUTTONDOWN:
      if (::GetFocus() != hwnd) ::SetFocus(hwnd);
      // The click position is not read: the caret goes to the end of the text wherever the user
      // clicks.
      s->model.End();
      ::InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_SETFOCUS:
      s->focused = true;
      ::InvalidateRect(hwnd, nullptr, FALSE);
      platform::ui::NotifyParent(hwnd, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      s->focused = false;
      // Forgets a half-typed character, so that its first byte cannot pair with a byte typed after
      // the focus returns.
      s->pendingLead = -1;
      ::InvalidateRect(hwnd, nullptr, FALSE);
      platform::ui::NotifyParent(hwnd, EN_KILLFOCUS);
      return 0;
    case EM_GETSEL:
      // Either pointer may be null. The packed return value holds 16 bits per position, so
      // positions above 65535 come through whole by the pointers alone.
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(s->model.SelStart());
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(s->model.SelEnd());
      return MAKELPARAM(static_cast<WORD>(s->model.SelStart()),
                        static_cast<WORD>(s->model.SelEnd()));
    case EM_SETSEL:
      // A start of -1 drops the selection and leaves the caret where it is.
      if (static_cast<int>(wParam) == -1) {
        s->model.SetSel(s->model.Caret(), s->model.Caret());
      } else {
        s->model.SetSel(static_cast<int>(wParam), static_cast<int>(lParam));
      }
      ::InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case EM_REPLACESEL: {
      std::string before = s->model.GetText();
      std::string text = lParam
                             ? (platform::ui::IsUnicodeWindow(hwnd)
                                    ? platform::text::Utf16ToGbk(reinterpret_cast<LPCWSTR>(lParam))
                                    : std::string(reinterpret_cast<LPCSTR>(lParam)))
                             : std::string();
      // Text from the program does not pass through Typeable, so the ES_NUMBER filter does not
      // apply to it. The undo flag in wParam is not read.
      AfterUserEdit(hwnd, s, before, s->model.ReplaceSel(text));
      return 0;
    }
    case EM_LIMITTEXT:
      s->model.SetLimitText(static_cast<int>(wParam));
      return 0;
    case EM_SETREADONLY: {
      // The model's flag decides what typing may do, while the style bit is what other code reads
      // from the window. Both change here to stay in step.
      s->model.SetReadOnly(wParam != 0);
      DWORD style = platform::ui::ControlStyle(hwnd);
      style = wParam ? (style | ES_READONLY) : (style & ~ES_READONLY);
      ::SetWindowLongPtrA(hwnd, GWL_STYLE, static_cast<LONG_PTR>(style));
      return TRUE;
    }
    case WM_SETFONT:
      s->font = reinterpret_cast<HFONT>(wParam);
      return 0;
    case WM_ENABLE:
      ::InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    default:
      break;
  }
  return std::nullopt;
}

}  // namespace

namespace platform::ui {

LRESULT CALLBACK StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return ControlProc<StaticClass>(hwnd, message, wParam, lParam);
}

// Defined outside the unnamed namespace because controls.cpp declares it by hand and registers it.
LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return ControlProc<EditClass>(hwnd, message, wParam, lParam);
}

}  // namespace platform::ui
