/*
 * Keeps the objects and values shared across the client in one function-local static, built on
 * first use, which the accessors below read and write directly. Pointers are stored as given: no
 * setter frees the object it replaces, and a getter returns null until its setter has run.
 */
#include "kv2/client/client_state.h"

#include <cstring>

namespace {

constexpr size_t kBaseDirectoryMax = 259;

struct ClientState {
  CClientLogic* client = nullptr;
  IGameServices* services = nullptr;
  HGE* hge = nullptr;
  hgeResourceManager* resources = nullptr;
  GlyphFont* font = nullptr;
  CBoardScene* scene = nullptr;
  std::string baseDirectory;
  TitleBarRects titleBars;
  WNDPROC previousEngineProc = nullptr;
};

ClientState& State() {
  static ClientState state;
  return state;
}

}  // namespace

CClientLogic* GetCurrentClient() { return State().client; }
void SetCurrentClient(CClientLogic* client) { State().client = client; }
IGameServices* GetGameServices() { return State().services; }
void SetGameServices(IGameServices* services) { State().services = services; }
HGE* GetHge() { return State().hge; }
void SetHge(HGE* hge) { State().hge = hge; }
hgeResourceManager* GetResourceManager() { return State().resources; }
void SetResourceManager(hgeResourceManager* manager) { State().resources = manager; }
GlyphFont* GetGlyphFont() { return State().font; }
void SetGlyphFont(GlyphFont* font) { State().font = font; }
CBoardScene* GetBoardScene() { return State().scene; }
void SetBoardScene(CBoardScene* scene) { State().scene = scene; }

const char* GetBaseDirectory() { return State().baseDirectory.c_str(); }
bool SetBaseDirectory(const char* directory) {
  const char* d = directory != nullptr ? directory : "";
  // strnlen reads at most 260 characters, so a length of 259 fits and 260 or more is refused
  // without scanning further.
  const bool fits = strnlen(d, kBaseDirectoryMax + 1) <= kBaseDirectoryMax;
  State().baseDirectory = fits ? d : "";
  return fits;
}

TitleBarRects& GetTitleBarRects() { return State().titleBars; }

WNDPROC GetPreviousEngineProc() { return State().previousEngineProc; }
void SetPreviousEngineProc(WNDPROC proc) { State().previousEngineProc = proc; }

// Assigning a fresh state nulls the pointers and empties the directory and rectangles. References
// from GetTitleBarRects stay valid, since the object itself remains.
void ClearClientState() { State() = ClientState(); }
