// The engine object's life, its states, its window and the frame.
#include <cstdarg>
#include <mutex>

#include "engines/hge/engine.h"
#include "platform/audio/current_device.h"
#include "platform/clock/clock.h"
#include "platform/gfx/window_surface.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace hge {
namespace {

constexpr const char* kWindowClass = "HGE__WNDCLASS";

// Guards creation, the added reference and the drop of the last one, so hgeCreate can't hand out
// an engine that Release is about to delete. g_Engine is atomic because Current() reads it without
// this lock.
std::mutex g_CreateMutex;
std::atomic<Engine*> g_Engine{nullptr};

// The static initializer runs once per process, even with several threads calling, and its result
// is kept. A second RegisterClassA with the same name would fail, although a later engine can use
// the class as it is.
bool RegisterEngineClass() {
  static const bool registered = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = &Engine::WindowProc;
    wc.lpszClassName = kWindowClass;
    return RegisterClassA(&wc) != 0;
  }();
  return registered;
}

}  // namespace

Engine::Engine() {
  m_Files.SetLog([this](const std::string& line) { LogLine(line); });
}

// System_Shutdown does nothing without a window, so textures are freed here again for an engine
// that was never initiated or was already shut down.
Engine::~Engine() {
  System_Shutdown();
  m_Textures.FreeAll();
  std::lock_guard lock(m_SoundMutex);
  m_Effects.clear();
}

Engine* Engine::Current() { return g_Engine.load(); }

void Engine::Release() {
  {
    std::lock_guard lock(g_CreateMutex);
    // The count drops and the global pointer is cleared under one lock, so a concurrent hgeCreate
    // either adds its reference first or finds null and builds a new engine.
    if (--m_Refs > 0) return;
    g_Engine.store(nullptr);
  }
  // Outside the lock: shutting down sends WM_DESTROY, whose handlers may use the engine's
  // entry points.
  delete this;
}

void Engine::Fail(const std::string& text) {
  m_Error = text;
  LogLine(text);
}

// Opening with "w" empties an existing file. An empty m_LogFile just closes the current log, after
// which LogLine drops its lines.
void Engine::OpenLog() {
  std::lock_guard lock(m_LogMutex);
  if (m_LogFp != nullptr) std::fclose(m_LogFp);
  m_LogFp = nullptr;
  if (m_LogFile.empty()) return;
  // A log that cannot be opened is no error: the engine runs without one.
  std::filesystem::path path = m_Files.AppDir().MakePath(m_LogFile);
  if (!path.empty()) m_LogFp = std::fopen(path.c_str(), "w");
}

void Engine::CloseLog() {
  std::lock_guard lock(m_LogMutex);
  if (m_LogFp != nullptr) std::fclose(m_LogFp);
  m_LogFp = nullptr;
}

void Engine::LogLine(const std::string& line) {
  std::lock_guard lock(m_LogMutex);
  if (m_LogFp == nullptr) return;
  std::fprintf(m_LogFp, "%s\n", line.c_str());
  // Flushing after each line keeps what was logged so far in the file even if the process then
  // crashes.
  std::fflush(m_LogFp);
}

void Engine::System_Log(const char* format, ...) {
  if (format == nullptr) return;
  char buffer[1024];
  va_list args;
  va_start(args, format);
  // vsnprintf cuts longer text to 1023 characters plus the terminator.
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  LogLine(buffer);
}

// States tested against m_Hwnd can change only while there is no window, since System_Initiate
// builds the window and buffers from such values. The others take effect at any time. A refused
// change is silent; callers can read the state back.
void Engine::System_SetState(hgeBoolState state, bool value) {
  switch (state) {
    case HGE_WINDOWED:
      if (!m_Hwnd) m_Windowed = value;
      break;
    case HGE_ZBUFFER:
      if (!m_Hwnd) m_ZBuffer = value;
      break;
    case HGE_TEXTUREFILTER:
      m_TextureFilter = value;
      break;
    case HGE_USESOUND:
      if (!m_Hwnd) m_UseSound = value;
      break;
    case HGE_DONTSUSPEND:
      m_DontSuspend = value;
      break;
    case HGE_HIDEMOUSE:
      m_HideMouse = value;
      break;
    case HGE_SHOWSPLASH:
      m_ShowSplash = value;
      break;
  }
}

void Engine::System_SetState(hgeFuncState state, hgeCallback value) {
  switch (state) {
    case HGE_FRAMEFUNC:
      m_FrameFunc = value;
      break;
    case HGE_RENDERFUNC:
      m_RenderFunc = value;
      break;
    case HGE_FOCUSLOSTFUNC:
      m_FocusLostFunc = value;
      break;
    case HGE_FOCUSGAINFUNC:
      m_FocusGainFunc = value;
      break;
    case HGE_GFXRESTOREFUNC:
      m_GfxRestoreFunc = value;
      break;
    case HGE_EXITFUNC:
      m_ExitFunc = value;
      break;
  }
}

void Engine::System_SetState(hgeHwndState state, HWND value) {
  // The parent is fixed once the window exists; the engine window is never set from outside.
  if (state == HGE_HWNDPARENT && !m_Hwnd) m_Parent = value;
}

void Engine::System_SetState(hgeIntState state, int value) {
  switch (state) {
    case HGE_SCREENWIDTH:
      if (!m_Hwnd) m_ScreenWidth = value;
      break;
    case HGE_SCREENHEIGHT:
      if (!m_Hwnd) m_ScreenHeight = value;
      break;
    case HGE_SCREENBPP:
      if (!m_Hwnd) m_ScreenBpp = value;
      break;
    case HGE_SAMPLERATE:
      if (!m_Hwnd) m_SampleRate = value;
      break;
    case HGE_FXVOLUME:
      m_FxVolume = value;
      break;
    case HGE_FPS:
      m_FpsLimit = value;
      break;
  }
}

// A null value counts as an empty string. Title and log file also act on a running engine: the
// window text changes at once and the log is reopened under the new name. Before System_Initiate
// they are only stored.
void Engine::System_SetState(hgeStringState state, const char* value) {
  std::string text = value != nullptr ? value : "";
  switch (state) {
    case HGE_ICON:
      m_Icon = text;
      break;
    case HGE_TITLE:
      m_Title = text;
      if (m_Hwnd) SetWindowTextA(m_Hwnd, m_Title.c_str());
      break;
    case HGE_INIFILE:
      m_Ini.SetIniFile(text);
      break;
    case HGE_LOGFILE:
      m_LogFile = text;
      if (m_Hwnd) OpenLog();
      break;
  }
}

bool Engine::System_GetState(hgeBoolState state) {
  switch (state) {
    case HGE_WINDOWED:
      return m_Windowed;
    case HGE_ZBUFFER:
      return m_ZBuffer;
    case HGE_TEXTUREFILTER:
      return m_TextureFilter;
    case HGE_USESOUND:
      return m_UseSound;
    case HGE_DONTSUSPEND:
      return m_DontSuspend;
    case HGE_HIDEMOUSE:
      return m_HideMouse;
    case HGE_SHOWSPLASH:
      return m_ShowSplash;
  }
  return false;
}

hgeCallback Engine::System_GetState(hgeFuncState state) {
  switch (state) {
    case HGE_FRAMEFUNC:
      return m_FrameFunc;
    case HGE_RENDERFUNC:
      return m_RenderFunc;
    case HGE_FOCUSLOSTFUNC:
      return m_FocusLostFunc;
    case HGE_FOCUSGAINFUNC:
      return m_FocusGainFunc;
    case HGE_GFXRESTOREFUNC:
      return m_GfxRestoreFunc;
    case HGE_EXITFUNC:
      return m_ExitFunc;
  }
  return nullptr;
}

HWND Engine::System_GetState(hgeHwndState state) {
  return state == HGE_HWND ? m_Hwnd : state == HGE_HWNDPARENT ? m_Parent : nullptr;
}

int Engine::System_GetState(hgeIntState state) {
  switch (state) {
    case HGE_SCREENWIDTH:
      return m_ScreenWidth;
    case HGE_SCREENHEIGHT:
      return m_ScreenHeight;
    case HGE_SCREENBPP:
      return m_ScreenBpp;
    case HGE_SAMPLERATE:
      return m_SampleRate;
    case HGE_FXVOLUME:
      return m_FxVolume;
    case HGE_FPS:
      return m_FpsLimit;
  }
  return 0;
}

// For icon, title and log file the pointer leads into the engine's own string, so setting that
// state again or releasing the engine can invalidate it.
const char* Engine::System_GetState(hgeStringState state) {
  switch (state) {
    case HGE_ICON:
      return m_Icon.c_str();
    case HGE_TITLE:
      return m_Title.c_str();
    case HGE_INIFILE:
      return m_Ini.IniFile().c_str();
    case HGE_LOGFILE:
      return m_LogFile.c_str();
  }
  return "";
}

// A second call with the window already there succeeds without changing anything. The log opens
// before the checks so that their failures are written to it, and the checks come before window
// creation, so a failure leaves m_Hwnd null.
bool Engine::System_Initiate() {
  if (m_Hwnd) return true;
  m_Error.clear();
  OpenLog();
  LogLine("HGE Started..");
  if (!platform::gfx::Surface::SizeAllowed(m_ScreenWidth, m_ScreenHeight) || m_ScreenWidth <= 0 ||
      m_ScreenHeight <= 0) {
    Fail("Initiate: bad screen size " + std::to_string(m_ScreenWidth) + "x" +
         std::to_string(m_ScreenHeight));
    return false;
  }
  if (m_Parent != nullptr && !IsWindow(m_Parent)) {
    Fail("Initiate: the parent window does not exist");
    return false;
  }
  if (!RegisterEngineClass()) {
    Fail("Initiate: can't register the window class");
    return false;
  }
  // A child window starts hidden: the host shows it once a frame has been drawn into it.
  DWORD style = m_Parent != nullptr ? WS_CHILD : (WS_POPUP | WS_VISIBLE);
  m_Hwnd = CreateWindowExA(0, kWindowClass, m_Title.c_str(), style, 0, 0, m_ScreenWidth,
                           m_ScreenHeight, m_Parent, nullptr, nullptr, nullptr);
  if (m_Hwnd == nullptr) {
    Fail("Initiate: can't create the window");
    return false;
  }
  // Until the window service tells the drawing service window sizes, the engine does.
  if (!platform::gfx::WindowSurface(m_Hwnd)) {
    platform::gfx::SetWindowSurfaceSize(m_Hwnd, m_ScreenWidth, m_ScreenHeight);
  }
  m_Back = platform::gfx::Surface(m_ScreenWidth, m_ScreenHeight, 0xFF000000);
  m_Front = platform::gfx::Surface();
  // The raster keeps the address of m_Back, which is why System_Shutdown detaches it before
  // emptying that surface.
  m_Raster.SetTarget(&m_Back);
  m_InScene = false;
  m_Presented = m_FramesRun = m_RendersRun = 0;
  if (m_UseSound) platform::audio::SetRecorderTimeSource([] { return platform::clock::NowMs(); });
  // One reading serves all three marks, so the first frame's delta is the time since this call.
  m_StartTime = m_LastFrame = m_FpsSince = platform::clock::NowSeconds();
  m_Delta = 0;
  m_Fps = m_FpsFrames = 0;
  System_Log("Screen: %dx%dx%d, %s", m_ScreenWidth, m_ScreenHeight, m_ScreenBpp,
             m_Parent != nullptr ? "child window" : "own window");
  return true;
}

// Without a window this returns at once, so it may be called twice or before System_Initiate.
void Engine::System_Shutdown() {
  if (!m_Hwnd) return;
  LogLine("Finishing..");
  Channel_StopAll();
  m_Textures.FreeAll();
  m_Front = Front();  // the last frame stays readable once the window is gone
  // m_Hwnd is cleared before the window is destroyed. WindowProc then no longer matches the handle
  // and sends WM_DESTROY straight to DefWindowProcA, and a handler that calls System_Shutdown
  // again returns at the first line.
  HWND hwnd = m_Hwnd;
  m_Hwnd = nullptr;
  DestroyWindow(hwnd);
  platform::gfx::RemoveWindowSurface(hwnd);
  m_Raster.SetTarget(nullptr);
  m_Back = platform::gfx::Surface();
  m_InScene = false;
  LogLine("The End.");
  CloseLog();
}

// Runs one frame and returns the frame function's answer, where true means stop. Callers must have
// checked that m_FrameFunc is set. m_InFrame stays true through both callbacks, which is how
// System_Start detects a nested call.
bool Engine::RunFrame() {
  double now = platform::clock::NowSeconds();
  m_Delta = static_cast<float>(now - m_LastFrame);
  m_LastFrame = now;
  ++m_FpsFrames;
  // The rate is refreshed once at least a second has passed and is rounded: 61 frames in 1.02 s
  // give 59.8 + 0.5, cut to 60.
  if (now - m_FpsSince >= 1.0) {
    m_Fps = static_cast<int>(m_FpsFrames / (now - m_FpsSince) + 0.5);
    m_FpsFrames = 0;
    m_FpsSince = now;
  }
  // Input gathered since the last frame is fixed here, before the callbacks read it; EndFrame
  // clears it after both have run.
  m_Input.BeginFrame();
  m_InFrame = true;
  ++m_FramesRun;
  bool stop = m_FrameFunc();
  // The frame function may have shut the engine down, so the window is checked again before
  // rendering.
  if (!stop && m_RenderFunc != nullptr && m_Hwnd) {
    ++m_RendersRun;
    m_RenderFunc();
  }
  m_Input.EndFrame();
  m_InFrame = false;
  return stop;
}

// With a parent window this runs a single frame and returns true even if the frame function asked
// to stop. Without one it loops until a stop, WM_QUIT or the loss of the window. False means that
// no frame was run.
bool Engine::System_Start() {
  if (!m_Hwnd) {
    Fail("System_Start: System_Initiate wasn't called");
    return false;
  }
  if (m_FrameFunc == nullptr) {
    Fail("System_Start: No frame function defined");
    return false;
  }
  if (m_InFrame) {
    // A modal loop inside the frame or render function dispatched the host's frame timer:
    // a frame inside a frame would run the game's loop re-entrantly.
    LogLine("System_Start: called during a frame; skipped");
    return false;
  }
  if (m_Parent != nullptr) {
    // Inside a host: one frame per call; the host's loop runs ours.
    RunFrame();
    return true;
  }
  while (m_Hwnd) {
    MSG msg;
    // The queue is emptied before each frame, so the frame sees all input that was waiting.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) return true;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    // A dispatched message may have shut the engine down, so the window is checked before the
    // frame.
    if (!m_Hwnd || RunFrame()) break;
  }
  return true;
}

float Engine::Timer_GetTime() {
  return static_cast<float>(platform::clock::NowSeconds() - m_StartTime);
}

// Feeds messages for the current engine's window to m_Input with the client size, then lets
// default handling go on. Messages sent while CreateWindowExA is still running arrive before
// m_Hwnd is set and get only the default handling.
LRESULT CALLBACK Engine::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Engine* engine = Current();
  if (engine != nullptr && hwnd == engine->m_Hwnd) {
    RECT rc{};
    GetClientRect(hwnd, &rc);
    engine->m_Input.OnMessage(message, wParam, lParam, rc.right - rc.left, rc.bottom - rc.top);
    if (message == WM_SETCURSOR && engine->m_HideMouse && LOWORD(lParam) == HTCLIENT) {
      SetCursor(nullptr);
      // TRUE ends the handling of WM_SETCURSOR, so default processing can't put a cursor back.
      // Outside the client area the cursor is left alone.
      return TRUE;
    }
  }
  // WM_DESTROY needs nothing of ours, and no quit message is posted: the host owns the loop.
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace hge

// Returns the one engine of the process, adding a reference if it exists. Each successful call
// needs its own Release, and a version other than HGE_VERSION gets null.
HGE* hgeCreate(int version) {
  if (version != HGE_VERSION) return nullptr;
  std::lock_guard lock(hge::g_CreateMutex);
  hge::Engine* engine = hge::g_Engine.load();
  if (engine != nullptr) {
    engine->AddRef();
    return engine;
  }
  engine = new hge::Engine();
  hge::g_Engine.store(engine);
  return engine;
}
