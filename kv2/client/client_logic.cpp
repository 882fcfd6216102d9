// The client's life: Init and Shutdown, the engine start and scene load, the teardown, and
// the timer tick that pumps game messages and runs one frame.
#include "kv2/client/client_logic.h"

#include <string>

#include "engines/hge/hge_resource_manager.h"
#include "engines/hge/pack_settings.h"
#include "kv2/client/client_paths.h"
#include "kv2/client/client_state.h"
#include "kv2/client/dialog_stack.h"
#include "kv2/client/engine_callbacks.h"
#include "kv2/client/frame_loop.h"
#include "kv2/client/glyph_font.h"
#include "kv2/client/log_context.h"
#include "kv2/client/record_file_type.h"
#include "kv2/client/scene_factory.h"
#include "kv2/client/title_bar.h"
#include "platform/text/gbk.h"
#include "platform/win/kernel.h"
#include "platform/win/message_box.h"
#include "platform/win/window.h"

// Sets up the rendering engine for a hosting window, drives it from that window's timer and takes
// it down again. Init creates and configures the engine, OnCreate starts it and loads the scene,
// and OnTimer drains the queued game messages before running a frame. OnDestroy then frees the
// scene and stops the engine, and Shutdown releases it. The client, engine, services, scene,
// resource manager and font are also published through global setters, so plain callback functions
// can reach them. A null m_Hge means there is no engine, and the teardown steps test it so that
// they may run in either order or twice.
CClientLogic::CClientLogic() {
  m_ViewWidth = kViewWidth;
  m_ViewHeight = kViewHeight;
  SetCurrentClient(this);
  SetBoardScene(nullptr);
  SetResourceManager(nullptr);
  SetGlyphFont(nullptr);
}

CClientLogic::~CClientLogic() {
  // ReleaseEngine nulls m_Hge, so this block is skipped after a normal Shutdown.
  if (m_Hge != nullptr) {
    // Destroyed without its window's teardown: take the scene and the engine down here.
    FreeScene();
    m_Hge->System_Shutdown();
    ReleaseEngine();
  }
  CloseProducerText();
  // The globals are cleared only while they still belong to this object; a client created later
  // has put itself there and keeps its entry.
  if (GetCurrentClient() == this) ClearClientState();
}

void CClientLogic::Init(IGameServices* services) {
  CSimpleClientLogic::Init(services);
  if (services == nullptr) return;
  m_Hge = hgeCreate(HGE_VERSION);
  if (m_Hge != nullptr) {
    m_Hge->System_SetState(HGE_HWNDPARENT, m_HostWindow);
    m_Hge->System_SetState(HGE_WINDOWED, true);
    m_Hge->System_SetState(HGE_SHOWSPLASH, false);
    m_Hge->System_SetState(HGE_SCREENBPP, 32);
    m_Hge->System_SetState(HGE_SCREENWIDTH, kViewWidth);
    m_Hge->System_SetState(HGE_SCREENHEIGHT, kViewHeight);
    m_Hge->System_SetState(HGE_DONTSUSPEND, true);
    // The engine calls these as plain functions without an object argument, so they depend on the
    // current client that the constructor registered.
    m_Hge->System_SetState(HGE_FRAMEFUNC, &ClientFrameFunc);
    m_Hge->System_SetState(HGE_RENDERFUNC, &ClientRenderFunc);
    m_Hge->System_SetState(HGE_FOCUSGAINFUNC, &ClientFocusGainFunc);
    m_Hge->System_SetState(HGE_FOCUSLOSTFUNC, &ClientFocusLostFunc);
    m_Hge->System_SetState(HGE_GFXRESTOREFUNC, &ClientGfxRestoreFunc);
    m_Hge->System_SetState(HGE_HIDEMOUSE, !IsFullWindow());
    const std::string log = EngineLogPath(services->GetInstallDir(), services->GetGameName());
    if (log.empty()) {
      LogContext("CClientLogic::Init", __LINE__, 2, this).Log("engine log path too long; no log");
    } else {
      m_Hge->System_SetState(HGE_LOGFILE, log.c_str());
    }
    m_Hge->System_SetState(HGE_TITLE, services->GetServerName());
  } else {
    LogContext("CClientLogic::Init", __LINE__, 3, this).Log("the engine could not be created");
  }
  services->SetTimer(kGameTimer, 40);  // replaces the 100 ms start: the game runs on 40 ms
  SetGameServices(services);
  SetHge(m_Hge);
  if (!SetBaseDirectory(services->GetInstallDir())) {
    LogContext("CClientLogic::Init", __LINE__, 3, this).Log("install directory too long");
  }
  if (m_Hge != nullptr) {
    // The ini path is built from the base directory, so SetBaseDirectory has to come first.
    m_Hge->System_SetState(HGE_INIFILE, (std::string(GetBaseDirectory()) + kSkinIni).c_str());
    m_Hge->System_SetState(HGE_HIDEMOUSE, true);
  }
  ClearQuitFlag();
}

void CClientLogic::Shutdown() {
  SetQuitFlag();
  if (m_Hge != nullptr) {
    if (m_Hge->System_GetState(HGE_HIDEMOUSE)) {
      // ShowCursor changes a counter and the pointer shows from 0 upwards. From -2 the calls
      // return -1 and then 0, which ends the loop. The engine is asked for its mouse state before
      // it is released below.
      while (ShowCursor(TRUE) < 0) {
      }
    }
    ReleaseEngine();
  }
  CloseProducerText();
  CSimpleClientLogic::Shutdown();
  SetGameServices(nullptr);
}

// The member and the global are cleared before Release, so nothing reached from there finds the
// dying engine. The global is left alone when it holds a different engine, and a second call does
// nothing.
void CClientLogic::ReleaseEngine() {
  if (m_Hge == nullptr) return;
  HGE* hge = m_Hge;
  m_Hge = nullptr;
  if (GetHge() == hge) SetHge(nullptr);
  hge->Release();
}

void CClientLogic::OnCreate() {
  // A missing engine counts as started here because there is no engine error to show; LoadScene
  // then returns false and the failure path at the end runs.
  const bool started = m_Hge == nullptr || m_Hge->System_Initiate();
  if (!started) {
    // The error text is fetched from the engine, so the box has to come before ReleaseEngine.
    MessageBoxA(m_HostWindow, m_Hge->System_GetErrorMessage(), GBK_TEXT("初始化错误").c_str(),
                MB_ICONERROR);
    if (m_Services != nullptr) m_Services->CloseGame();
    // The window is closing: no scene is loaded for it, and the engine goes.
    LogContext("CClientLogic::OnCreate", __LINE__, 3, this).Log("the engine did not start");
    ReleaseEngine();
    return;
  }
  if (m_Hge != nullptr) {
    HWND engine = m_Hge->System_GetState(HGE_HWND);
    if (m_Services != nullptr) m_Services->DisableWindowSkin(engine);
    // The engine window is subclassed. The old procedure is stored before HgeWndProc goes in,
    // because messages may arrive as soon as it is installed and need somewhere to be passed on.
    auto previous = reinterpret_cast<WNDPROC>(GetWindowLongA(engine, GWL_WNDPROC));
    if (previous != nullptr) SetPreviousEngineProc(previous);
    SetWindowLongA(engine, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&HgeWndProc));
    ::SetFocus(engine);
  }
  if (IsFullWindow()) MoveWindow(m_HostWindow, 0, 0, m_ViewWidth, m_ViewHeight, FALSE);
  OnViewCreated();
  if (LoadScene()) {
    // ReadTitleBars uses m_Hge without a test; it relies on LoadScene having returned true, which
    // it does only with an engine.
    ReadTitleBars();
    return;
  }
  LogContext("CClientLogic::OnCreate", __LINE__, 3, this).Log("the skin could not be loaded");
  FreeScene();
  if (m_Hge != nullptr) {
    m_Hge->System_Shutdown();
    ReleaseEngine();
  }
}

// Returns false when there is no engine, the pack is not attached or no scene is created. The
// resource manager and the font are handed to the globals and not freed here on failure; the
// caller runs FreeScene for that.
bool CClientLogic::LoadScene() {
  if (m_Hge == nullptr) return false;
  RegisterRecordFileType(GetBaseDirectory());
  const std::string pack = m_Hge->Ini_GetString("GENERAL", "DATA_FILE", "");
  if (!m_Hge->Resource_AttachPack(pack.c_str(), hge::PackPassword().c_str())) {
    LogContext("CClientLogic::LoadScene", __LINE__, 3, this)
        .Log("resource pack [%s] not attached", pack.c_str());
    return false;
  }
  auto* resources = new hgeResourceManager(kResourceScript);
  SetResourceManager(resources);
  resources->Precache(1);
  auto* font = new GlyphFont(GBK_TEXT("宋体").c_str(), 12, false, false, false);
  font->SetLineSpacing(2);
  SetGlyphFont(font);
  return CreateClientScene(SceneContext{resources, m_Services, this, &CClientLogic::SendMove,
                                        &CClientLogic::SendResultReached,
                                        &CClientLogic::SendChat}) != nullptr;
}

// Dialogs close while the resource manager and font still exist, and the globals are nulled after
// each delete. A second call, as from the destructor after OnDestroy, therefore deletes only null
// pointers.
void CClientLogic::FreeScene() {
  SetQuitFlag();
  CloseAllDialogs();  // the scene goes last
  SetBoardScene(nullptr);
  delete GetResourceManager();
  SetResourceManager(nullptr);
  delete GetGlyphFont();
  SetGlyphFont(nullptr);
}

void CClientLogic::ReadTitleBars() {
  TitleBarRects& bars = GetTitleBarRects();
  const std::pair<const char*, RECT*> keys[] = {
      {"TitleBar_Rect", &bars.rect}, {"TitleBar_Rect_2", &bars.rect2},
      {"TitleBar_Exclude_Rect", &bars.exclude}};
  for (auto [key, rect] : keys) {
    const std::string text = m_Hge->Ini_GetString("GENERAL", key, "");
    ParseIntRect(text.c_str(), *rect);
  }
}

// The engine is stopped but m_Hge stays set; Shutdown or the destructor releases it later.
void CClientLogic::OnDestroy() {
  if (m_Hge != nullptr) {
    m_Hge->Resource_RemoveAllPacks();
    FreeScene();
  }
  if (m_Services != nullptr) m_Services->KillTimer(kGameTimer);
  OnViewDestroyed();
  if (m_Hge != nullptr) m_Hge->System_Shutdown();
}

void CClientLogic::OnTimer(unsigned id) {
  // A tick that comes inside a modal loop of a tick (a message box, a file dialog) leaves
  // the messages queued and the frame unrun.
  if (id != kGameTimer || m_InTimer) return;
  m_InTimer = true;
  // Both conditions are read again after each message, since handling one may stop the pump or
  // take the services away.
  while (m_Pump && m_Services != nullptr && m_Services->ProcessGameMessage()) {
  }
  // The window handle is null until System_Initiate has succeeded, so no frame runs before that.
  // With a parent window set, System_Start returns after one pass instead of looping.
  if (m_Hge != nullptr && m_Hge->System_GetState(HGE_HWND) != nullptr) m_Hge->System_Start();
  m_InTimer = false;
}

std::string CClientLogic::GetBillingFilePath(const char* shortName) {
  const char* name = shortName != nullptr ? shortName : "";
  return FormatString(260, "Skin\\%s\\Billing.%s.dat", name, name);
}

void CClientLogic::ShowProducerText() {
  if (m_Services == nullptr) return;
  if (m_ProducerText != nullptr) {
    if (m_Services->IsGlintfaceRunning(m_ProducerText)) return;  // still showing
    CloseHandle(m_ProducerText);
    m_ProducerText = nullptr;
  }
  RECT box{355, 220, 670, 435};
  HWND engine = m_Hge != nullptr ? m_Hge->System_GetState(HGE_HWND) : nullptr;
  // The handle is kept for the next call, which closes it once the program has ended and before
  // another is started.
  m_ProducerText = m_Services->StartGlintface(GetBillingFilePath(kGameShortName).c_str(), &box,
                                              engine, nullptr, 0, true);
}

void CClientLogic::CloseProducerText() {
  if (m_ProducerText == nullptr) return;
  // The program is stopped only if it still runs, but the handle is closed in both cases because
  // the client owns it.
  if (m_Services != nullptr && m_Services->IsGlintfaceRunning(m_ProducerText)) {
    m_Services->StopGlintface(m_ProducerText);
  }
  CloseHandle(m_ProducerText);
  m_ProducerText = nullptr;
}
