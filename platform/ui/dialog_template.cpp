/*
 * Keeps the dialog templates declared in code and converts dialog units to pixels. Each
 * registration owns a heap copy of its template and lists it from construction to destruction.
 * FindDialogTemplate hands out pointers to those copies, so an answer is valid only while its
 * registration lives.
 */
#include "platform/ui/dialog_template.h"

#include <memory>
#include <mutex>
#include <utility>

namespace platform::ui {
namespace {

struct Entry {
  HINSTANCE module;
  const DialogTemplate* tmpl;
};

struct Registry {
  std::mutex lock;
  std::vector<Entry> entries;  // in registration order
};

Registry& TheRegistry() {
  // Deliberately not freed, so static registrations can still reach the lock and the list from
  // their destructors at exit.
  static Registry* registry = new Registry;
  return *registry;
}

}  // namespace

const DialogControlTemplate* DialogTemplate::FindControl(int controlId) const {
  for (const auto& c : controls) {
    if (c.id == controlId) return &c;
  }
  return nullptr;
}

DialogBaseUnits BaseUnitsFor(const std::string& fontFace, int fontPoints) {
  if (fontPoints <= 0) fontPoints = 9;
  // Character cell height of the font in pixels at 96 dpi; the average width is half of it
  // for the CJK fonts the templates name. "MS Shell Dlg" 8 keeps its customary 6 x 13 cell.
  if (fontFace == "MS Shell Dlg" && fontPoints == 8) return {6, 13};
  // Points times 4/3, rounded to the nearest pixel: 9 points give 37 / 3 = 12, hence a 6 x 12
  // cell.
  int cy = (fontPoints * 4 + 1) / 3;
  return {cy / 2, cy};
}

RECT MapDialogUnits(const DialogTemplate& dlg, int x, int y, int cx, int cy) {
  DialogBaseUnits u = BaseUnitsFor(dlg.fontFace, dlg.fontPoints);
  // Horizontal units are quarters of the cell width and vertical ones eighths of its height. In a
  // 6 x 12 cell, x = 10 gives 60 / 4 = 15.
  LONG left = x * u.cx / 4;
  LONG top = y * u.cy / 8;
  return RECT{left, top, left + cx * u.cx / 4, top + cy * u.cy / 8};
}

DialogTemplateRegistration::DialogTemplateRegistration(DialogTemplate tmpl, HINSTANCE module)
    : m_Template(new DialogTemplate(std::move(tmpl))), m_Module(module) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> guard(r.lock);
  r.entries.push_back({m_Module, m_Template});
}

DialogTemplateRegistration::~DialogTemplateRegistration() {
  {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> guard(r.lock);
    for (auto it = r.entries.begin(); it != r.entries.end(); ++it) {
      if (it->tmpl == m_Template) {
        r.entries.erase(it);
        break;
      }
    }
  }
  delete m_Template;
}

const DialogTemplate* FindDialogTemplate(HINSTANCE module, UINT id) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> guard(r.lock);
  const DialogTemplate* fallback = nullptr;
  // Searching backwards lets a later registration hide an earlier one with the same id. The newest
  // match from another module is used only when the requested module has none.
  for (auto it = r.entries.rbegin(); it != r.entries.rend(); ++it) {
    if (it->tmpl->id != id) continue;
    if (it->module == module) return it->tmpl;
    if (!fallback) fallback = it->tmpl;
  }
  return fallback;
}

}  // namespace platform::ui
