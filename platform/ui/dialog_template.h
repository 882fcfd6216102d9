// Dialog templates declared in code: what a resource script holds for a dialog (its id, size,
// caption, style, font and controls), so a dialog or form view built on template N finds the
// controls with the ids, texts, rectangles and styles its code expects.
// Positions and sizes are dialog units of the template's font, as in a resource script;
// MapDialogUnits turns them into pixels.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/win/win_types.h"

namespace platform::ui {

struct DialogControlTemplate {
  DialogControlTemplate() = default;
  DialogControlTemplate(std::string cls, int controlId, std::string caption, int left, int top,
                        int width, int height, DWORD controlStyle = 0, DWORD controlExStyle = 0)
      : className(std::move(cls)),
        id(controlId),
        text(std::move(caption)),
        x(left),
        y(top),
        cx(width),
        cy(height),
        style(controlStyle),
        exStyle(controlExStyle) {}
  // Fluent extras: .Hidden(), .Items({...}).
  DialogControlTemplate& Hidden() {
    hidden = true;
    return *this;
  }
  DialogControlTemplate& Items(std::vector<std::string> rows) {
    items = std::move(rows);
    return *this;
  }

  std::string className;  // "BUTTON", "STATIC", "EDIT", "LISTBOX", "COMBOBOX", or a window class
  int id = 0;
  std::string text;                  // GBK
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  DWORD style = 0;                   // WS_CHILD is added when the dialog is made
  DWORD exStyle = 0;
  bool hidden = false;             // made without WS_VISIBLE
  std::vector<std::string> items;  // initial rows of a list box or combo box (GBK)
};

struct DialogTemplate {
  UINT id = 0;
  std::string caption;               // GBK
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  DWORD style = 0;
  DWORD exStyle = 0;
  std::string fontFace;  // GBK, e.g. "宋体" or "MS Shell Dlg"
  int fontPoints = 9;
  std::vector<DialogControlTemplate> controls;

  const DialogControlTemplate* FindControl(int controlId) const;
};

// Pixels per 4 horizontal and per 8 vertical dialog units for a template font.
struct DialogBaseUnits {
  int cx;
  int cy;
};
DialogBaseUnits BaseUnitsFor(const std::string& fontFace, int fontPoints);
RECT MapDialogUnits(const DialogTemplate& dlg, int x, int y, int cx, int cy);

// Keeps a template registered for as long as it lives; `module` is the resource module the
// template belongs to (null: the process-wide set).
class DialogTemplateRegistration {
 public:
  explicit DialogTemplateRegistration(DialogTemplate tmpl, HINSTANCE module = nullptr);
  ~DialogTemplateRegistration();
  DialogTemplateRegistration(const DialogTemplateRegistration&) = delete;
  DialogTemplateRegistration& operator=(const DialogTemplateRegistration&) = delete;
  const DialogTemplate& Template() const { return *m_Template; }

 private:
  DialogTemplate* m_Template;
  HINSTANCE m_Module;
};

// The template with that id in `module`; failing that, the one registered last with that id
// (a plug-in's templates are found even while another module is the resource handle).
// Null when no template has the id.
const DialogTemplate* FindDialogTemplate(HINSTANCE module, UINT id);

}  // namespace platform::ui
