/*
 * Keeps a list of controls, routes one frame's input among them and draws them. Update reads the
 * input once, updates the controls, offers the key to the focused one, then finds a mouse target
 * through m_Lock or HitTest and calls its handlers. List order decides both drawing and hit
 * testing. m_Focus, m_Lock and m_Over point at controls in the list, so removing one must clear
 * them too.
 */
#include "engines/hge/hge_gui.h"

#include <algorithm>

// hgeCreate adds an engine reference, which the destructor gives back; the two must stay paired.
hgeGUIObject::hgeGUIObject() : hge(hgeCreate(HGE_VERSION)) {}

hgeGUIObject::~hgeGUIObject() { hge->Release(); }

hgeGUI::hgeGUI() : hge(hgeCreate(HGE_VERSION)) {}

hgeGUI::~hgeGUI() {
  for (hgeGUIObject* ctrl : m_Ctrls) delete ctrl;
  hge->Release();
}

void hgeGUI::AddCtrl(hgeGUIObject* ctrl) {
  if (ctrl == nullptr) return;
  ctrl->gui = this;
  m_Ctrls.push_back(ctrl);
}

// Removes the first control with this id; a duplicate further on stays. The list and the three
// pointers let go of it before the delete, so no later Update calls a deleted control.
void hgeGUI::DelCtrl(int id) {
  auto it = std::find_if(m_Ctrls.begin(), m_Ctrls.end(),
                         [id](const hgeGUIObject* c) { return c->id == id; });
  if (it == m_Ctrls.end()) return;
  hgeGUIObject* ctrl = *it;
  m_Ctrls.erase(it);
  if (m_Focus == ctrl) m_Focus = nullptr;
  if (m_Lock == ctrl) m_Lock = nullptr;
  if (m_Over == ctrl) m_Over = nullptr;
  delete ctrl;
}

hgeGUIObject* hgeGUI::GetCtrl(int id) const {
  for (hgeGUIObject* ctrl : m_Ctrls) {
    if (ctrl->id == id) return ctrl;
  }
  return nullptr;
}

void hgeGUI::MoveCtrl(int id, float x, float y) {
  if (hgeGUIObject* ctrl = GetCtrl(id)) {
    float w = ctrl->rect.x2 - ctrl->rect.x1, h = ctrl->rect.y2 - ctrl->rect.y1;
    ctrl->rect.Set(x, y, x + w, y + h);
  }
}

void hgeGUI::ShowCtrl(int id, bool visible) {
  if (hgeGUIObject* ctrl = GetCtrl(id)) ctrl->bVisible = visible;
}

void hgeGUI::EnableCtrl(int id, bool enabled) {
  if (hgeGUIObject* ctrl = GetCtrl(id)) ctrl->bEnabled = enabled;
}

void hgeGUI::SetColor(DWORD color) {
  for (hgeGUIObject* ctrl : m_Ctrls) ctrl->SetColor(color);
}

void hgeGUI::FocusOn(hgeGUIObject* ctrl) {
  if (ctrl == m_Focus) return;
  hgeGUIObject* old = m_Focus;
  // Set before the handlers run, so a GetFocus call from either one already gives the new control.
  m_Focus = ctrl;
  if (old != nullptr) old->Focus(false);
  if (ctrl != nullptr) ctrl->Focus(true);
}

// An unknown id gives null here, which takes the focus away from the current control.
void hgeGUI::SetFocus(int id) { FocusOn(GetCtrl(id)); }

int hgeGUI::GetFocus() const { return m_Focus != nullptr ? m_Focus->id : 0; }

void hgeGUI::Enter() {
  for (hgeGUIObject* ctrl : m_Ctrls) ctrl->Enter();
}

void hgeGUI::Leave() {
  for (hgeGUIObject* ctrl : m_Ctrls) ctrl->Leave();
}

void hgeGUI::Reset() {
  for (hgeGUIObject* ctrl : m_Ctrls) ctrl->Reset();
}

void hgeGUI::Move(float dx, float dy) {
  for (hgeGUIObject* ctrl : m_Ctrls) {
    ctrl->rect.Set(ctrl->rect.x1 + dx, ctrl->rect.y1 + dy, ctrl->rect.x2 + dx, ctrl->rect.y2 + dy);
  }
}

hgeGUIObject* hgeGUI::HitTest(float x, float y) const {
  // Backwards, because later controls are drawn over earlier ones.
  for (auto it = m_Ctrls.rbegin(); it != m_Ctrls.rend(); ++it) {
    hgeGUIObject* ctrl = *it;
    if (ctrl->bEnabled && !ctrl->bStatic && ctrl->rect.TestPoint(x, y)) return ctrl;
  }
  return nullptr;
}

int hgeGUI::Update(float dt) {
  float mx = 0, my = 0;
  hge->Input_GetMousePos(&mx, &my);
  int key = hge->Input_GetKey();
  int chr = hge->Input_GetChar();
  int wheel = hge->Input_GetMouseWheel();
  bool lDown = hge->Input_KeyDown(HGEK_LBUTTON), lUp = hge->Input_KeyUp(HGEK_LBUTTON);
  bool rDown = hge->Input_KeyDown(HGEK_RBUTTON), rUp = hge->Input_KeyUp(HGEK_RBUTTON);

  // By index: a control's Update may add controls.
  for (size_t i = 0; i < m_Ctrls.size(); ++i) m_Ctrls[i]->Update(dt);

  bool mouseKey = key == HGEK_LBUTTON || key == HGEK_RBUTTON || key == HGEK_MBUTTON;
  // Mouse buttons arrive as keys too; they reach controls through the mouse handlers instead. A
  // character of the same frame still goes through.
  if (mouseKey) key = 0;
  // A key that is taken ends the call, so no mouse handler runs in that frame.
  if (m_Focus != nullptr && (key != 0 || chr != 0) && m_Focus->KeyClick(key, chr)) {
    return m_Focus->id;
  }

  hgeGUIObject* target = m_Lock;
  if (target == nullptr) {
    hgeGUIObject* hit = HitTest(mx, my);
    if (hit != m_Over) {
      hgeGUIObject* old = m_Over;
      m_Over = hit;
      if (old != nullptr) old->MouseOver(false);
      if (hit != nullptr) hit->MouseOver(true);
    }
    target = hit;
  }

  int fired = 0;
  if (target != nullptr) {
    if (lDown || rDown) {
      m_Lock = target;
      FocusOn(target);
    }
    // Press comes before release, so a click within one frame arrives in order. When several
    // handlers answer true they name the same target, so the id is the same.
    if (lDown && target->MouseLButton(true)) fired = target->id;
    if (rDown && target->MouseRButton(true)) fired = target->id;
    if (lUp && target->MouseLButton(false)) fired = target->id;
    if (rUp && target->MouseRButton(false)) fired = target->id;
    if (wheel != 0 && target->MouseWheel(wheel)) fired = target->id;
    if (target->MouseMove(mx - target->rect.x1, my - target->rect.y1)) fired = target->id;
  }
  // Checked after delivery, so the release that ends a lock still reaches the locked control.
  if (m_Lock != nullptr && !hge->Input_GetKeyState(HGEK_LBUTTON) &&
      !hge->Input_GetKeyState(HGEK_RBUTTON)) {
    m_Lock = nullptr;
  }
  return fired;
}

void hgeGUI::Render() {
  for (size_t i = 0; i < m_Ctrls.size(); ++i) {
    if (m_Ctrls[i]->bVisible) m_Ctrls[i]->Render();
  }
  if (m_Cursor != nullptr && hge->Input_IsMouseOver()) {
    float mx = 0, my = 0;
    hge->Input_GetMousePos(&mx, &my);
    m_Cursor->Render(mx, my);
  }
}
