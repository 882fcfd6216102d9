/*
 * Places skinned dialogs, draws their background, handles Esc and makes the kinds of which one may
 * exist at a time. The constructor looks up the offset keys by the dialog's name, and Render
 * fetches the sprite under that same name. The Create functions share one template, which checks
 * the kind's instance pointer before it builds and pushes a dialog.
 */
#include "kv2/client/skin_dialog.h"

#include <string>

#include "engines/hge/hge.h"
#include "engines/hge/hge_keys.h"
#include "engines/hge/hge_resource_manager.h"
#include "kv2/client/client_state.h"
#include "kv2/client/dialog_stack.h"

namespace {

// Default that tells an absent key from a real 0; a skin holding this very number counts as absent
// too.
constexpr float kMissing = -2147483648.0f;

template <class Dialog>
bool CreateSingleton(const char* name, bool closable) {
  if (Dialog::Instance() != nullptr) return false;
  PushDialog(new Dialog(name != nullptr ? name : "", closable));
  return true;
}

}  // namespace

CSkinDialog::CSkinDialog(std::string name, bool closable)
    : CSkinWindow(std::move(name)), m_Closable(closable) {
  // Qualified because a virtual call from here cannot reach a derived override; a subclass has to
  // load its extra layout itself.
  CSkinDialog::LoadLayout();
}

bool CSkinDialog::LoadLayout() {
  HGE* hge = GetHge();
  if (hge == nullptr) return false;
  const std::string& name = GetName();
  const float x = hge->Ini_GetFloat("DIALOGS", (name + "_Offset_X").c_str(), kMissing);
  if (x == kMissing) return false;
  const float y = hge->Ini_GetFloat("DIALOGS", (name + "_Offset_Y").c_str(), kMissing);
  if (y == kMissing) return false;
  // Assigned after both reads, so an x without a y leaves the old position whole.
  m_X = x;
  m_Y = y;
  return true;
}

void CSkinDialog::Render() {
  hgeResourceManager* resources = GetResourceManager();
  if (resources == nullptr) return;
  if (hgeSprite* background = resources->GetSprite(GetName().c_str())) background->Render(m_X, m_Y);
}

bool CSkinDialog::KeyClick(int key) {
  if (key != HGEK_ESCAPE || !m_Closable) return false;
  CloseDialog(GetStackIndex());
  return true;
}

bool CreateAskDrawDialog(const char* name, bool closable) {
  return CreateSingleton<CDlgAskDraw>(name, closable);
}
bool CreateAskRepentDialog(const char* name, bool closable) {
  return CreateSingleton<CDlgAskRepent>(name, closable);
}
bool CreateDisagreeDrawDialog(const char* name, bool closable) {
  return CreateSingleton<CDlgDisagreeDraw>(name, closable);
}
bool CreateDisagreeRepentDialog(const char* name, bool closable) {
  return CreateSingleton<CDlgDisagreeRepent>(name, closable);
}
bool CreateSystemOptionDialog(const char* name, bool closable) {
  return CreateSingleton<CDlgSystemOption>(name, closable);
}
