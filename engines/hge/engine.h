// The engine object behind the HGE interface: one per process, reference counted. Its
// parts live in their own files: system and window (engine_system.cpp), drawing
// (engine_gfx.cpp), textures (engine_texture.cpp), sound (engine_sound.cpp) and the calls
// that forward to the resource files, ini and input (engine_calls.cpp).
#pragma once

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engines/hge/hge.h"
#include "engines/hge/hge_ini.h"
#include "engines/hge/hge_resource.h"
#include "engines/hge/hge_testing.h"
#include "engines/hge/input_state.h"
#include "engines/hge/texture_table.h"
#include "platform/audio/sample.h"
#include "platform/gfx/raster.h"
#include "platform/win/user_types.h"

namespace hge {

// Holds the engine's state and the services that work on it. Textures and effects are handed out
// as numeric handles and looked up in tables on use. Gfx_Clear and the three Gfx_Render calls act
// only between a successful Gfx_BeginScene and Gfx_EndScene, and return at once otherwise.
class Engine final : public HGE {
 public:
  Engine();
  ~Engine() override;

  // The process's engine, or null when none exists.
  static Engine* Current();
  void AddRef() { ++m_Refs; }

  void Release() override;

  bool System_Initiate() override;
  void System_Shutdown() override;
  bool System_Start() override;
  // Points into m_Error, so the text is good only until that string next changes or the engine is
  // destroyed.
  const char* System_GetErrorMessage() override { return m_Error.c_str(); }
  // The implicit this counts as argument 1, hence format is 2 and the checked arguments start at
  // 3.
  void System_Log(const char* format, ...) override __attribute__((format(printf, 2, 3)));

  // Each state enum has its own overload, so the enum decides the type of the value.
  // System_GetState uses the same scheme to choose its return type.
  void System_SetState(hgeBoolState state, bool value) override;
  void System_SetState(hgeFuncState state, hgeCallback value) override;
  void System_SetState(hgeHwndState state, HWND value) override;
  void System_SetState(hgeIntState state, int value) override;
  void System_SetState(hgeStringState state, const char* value) override;
  bool System_GetState(hgeBoolState state) override;
  hgeCallback System_GetState(hgeFuncState state) override;
  HWND System_GetState(hgeHwndState state) override;
  int System_GetState(hgeIntState state) override;
  const char* System_GetState(hgeStringState state) override;

  // Default arguments are taken from the static type of the pointer a call goes through. The ones
  // in this class must agree with those in HGE, or the same call would behave differently through
  // Engine* and HGE*.
  void* Resource_Load(const char* filename, DWORD* size = nullptr) override;
  void Resource_Free(void* res) override;
  bool Resource_AttachPack(const char* filename, const char* password = nullptr) override;
  void Resource_RemovePack(const char* filename) override;
  void Resource_RemoveAllPacks() override;
  char* Resource_MakePath(const char* filename = nullptr) override;

  int Ini_GetInt(const char* section, const char* name, int def) override;
  float Ini_GetFloat(const char* section, const char* name, float def) override;
  char* Ini_GetString(const char* section, const char* name, const char* def) override;

  float Timer_GetTime() override;
  float Timer_GetDelta() override { return m_Delta; }
  int Timer_GetFPS() override { return m_Fps; }

  HEFFECT Effect_Load(const char* filename, DWORD size = 0) override;
  void Effect_Free(HEFFECT eff) override;
  HCHANNEL Effect_Play(HEFFECT eff) override;
  HCHANNEL Effect_PlayEx(HEFFECT eff, int volume = 100, int pan = 0, float pitch = 1.0f,
                         bool loop = false) override;
  void Channel_Stop(HCHANNEL chn) override;
  void Channel_StopAll() override;
  bool Channel_IsPlaying(HCHANNEL chn) override;
  void Channel_SetVolume(HCHANNEL chn, int volume) override;
  void Channel_SetPanning(HCHANNEL chn, int pan) override;

  void Input_GetMousePos(float* x, float* y) override;
  void Input_SetMousePos(float x, float y) override;
  int Input_GetMouseWheel() override { return m_Input.Wheel(); }
  bool Input_IsMouseOver() override { return m_Input.MouseOver(); }
  bool Input_KeyDown(int key) override { return m_Input.KeyDown(key); }
  bool Input_KeyUp(int key) override { return m_Input.KeyUp(key); }
  bool Input_GetKeyState(int key) override { return m_Input.KeyState(key); }
  int Input_GetKey() override { return m_Input.Key(); }
  int Input_GetChar() override { return m_Input.Char(); }

  bool Gfx_BeginScene(HTARGET target = 0) override;
  void Gfx_EndScene() override;
  void Gfx_Clear(DWORD color) override;
  void Gfx_RenderLine(float x1, float y1, float x2, float y2, DWORD color = 0xFFFFFFFF,
                      float z = 0.5f) override;
  void Gfx_RenderTriple(const hgeTriple* triple) override;
  void Gfx_RenderQuad(const hgeQuad* quad) override;
  void Gfx_SetClipping(int x = 0, int y = 0, int w = 0, int h = 0) override;

  HTEXTURE Texture_Create(int width, int height) override;
  HTEXTURE Texture_Load(const char* filename, DWORD size = 0, bool mipmap = false) override;
  void Texture_Free(HTEXTURE tex) override;
  // With original set this is the size asked for, otherwise the real one. A texture created 5 wide
  // reports 5 and 8 when power-of-two sizes are on.
  int Texture_GetWidth(HTEXTURE tex, bool original = false) override;
  int Texture_GetHeight(HTEXTURE tex, bool original = false) override;
  // Rows lie Texture_GetWidth(tex) pixels apart, for a region lock as well, so pixel (x, y) of the
  // locked area is at y * pitch + x. The result is null for a freed texture or a region reaching
  // beyond it.
  DWORD* Texture_Lock(HTEXTURE tex, bool readOnly = true, int left = 0, int top = 0, int width = 0,
                      int height = 0) override;
  // Has to follow any writing: whether the texture is opaque is worked out again when the lock
  // ends, and quads are drawn by that answer.
  void Texture_Unlock(HTEXTURE tex) override;

  // Beyond the interface: the parts the resource manager, the GUI and tests use.
  ResourceFiles& Files() { return m_Files; }
  TextureTable& Textures() { return m_Textures; }
  // The name the next primitives are logged under (a sprite sets it around its quad).
  void SetDrawLabel(const std::string* label) { m_Label = label; }
  // This is the live log. Record appends to it, so references to its elements may go stale with
  // the next primitive drawn.
  std::vector<testing::DrawRecord>& DrawLogRecords() { return m_DrawLog; }
  // Returned by reference so that a caller can switch logging by assignment. Record does nothing
  // while it is false.
  bool& DrawLogOn() { return m_DrawLogOn; }
  // The last frame presented (empty before the first): the window surface's pixels.
  platform::gfx::Surface Front() const;
  // Goes up once for each scene closed by Gfx_EndScene, whether the picture went to a window
  // surface or to m_Front.
  int Presented() const { return m_Presented; }
  int FramesRun() const { return m_FramesRun; }
  int RendersRun() const { return m_RendersRun; }
  // The engine window's procedure (input, cursor); registered as the window class's.
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  bool RunFrame();
  void OpenLog();
  void CloseLog();
  void LogLine(const std::string& line);
  void Fail(const std::string& text);
  void Record(testing::DrawRecord::Kind kind, const hgeVertex* v, int count, HTEXTURE tex,
              int blend);
  bool Drawing() const { return m_InScene; }

  // Starts at one, so whoever creates the engine holds a reference without calling AddRef.
  std::atomic<int> m_Refs{1};

  // States.
  HWND m_Hwnd = nullptr;
  HWND m_Parent = nullptr;
  bool m_Windowed = false, m_ZBuffer = false, m_TextureFilter = true, m_UseSound = true;
  bool m_DontSuspend = false, m_HideMouse = true, m_ShowSplash = true;
  // Null means that no callback has been set, so each one must be tested before it is called.
  hgeCallback m_FrameFunc = nullptr, m_RenderFunc = nullptr, m_FocusLostFunc = nullptr,
              m_FocusGainFunc = nullptr, m_GfxRestoreFunc = nullptr, m_ExitFunc = nullptr;
  int m_ScreenWidth = 800, m_ScreenHeight = 600, m_ScreenBpp = 32, m_SampleRate = 44100;
  int m_FxVolume = 100, m_FpsLimit = 0;
  std::string m_Title = "HGE", m_Icon, m_LogFile;
  std::string m_Error;
  // Backs the pointer that Resource_MakePath returns. The next call overwrites it, so a caller who
  // needs the path longer must copy it.
  std::string m_PathBuffer;

  // Services.
  ResourceFiles m_Files;
  // Must stay declared after m_Files: members are built in declaration order, and this initializer
  // calls into m_Files.
  IniStore m_Ini{m_Files.AppDir()};
  InputState m_Input;
  TextureTable m_Textures;

  // Time.
  double m_StartTime = 0, m_LastFrame = 0;
  float m_Delta = 0;
  int m_Fps = 0, m_FpsFrames = 0;
  double m_FpsSince = 0;

  // Graphics.
  platform::gfx::Surface m_Back, m_Front;
  // Also keeps the current clip rectangle, which Gfx_Clear fills and Record copies into the log.
  platform::gfx::Rasterizer m_Raster;
  // True from Gfx_BeginScene to Gfx_EndScene. It also stops a second scene from being opened
  // inside the first.
  bool m_InScene = false;
  bool m_InFrame = false;
  int m_Presented = 0, m_FramesRun = 0, m_RendersRun = 0;
  bool m_DrawLogOn = false;
  std::vector<testing::DrawRecord> m_DrawLog;
  // Borrowed, not owned: the string must stay alive while primitives are drawn under it. Record
  // copies the text, so logged records don't depend on it afterwards.
  const std::string* m_Label = nullptr;

  // Sound: effects may be played from any thread.
  std::mutex m_SoundMutex;
  // Handles start at 1, which leaves 0 free to mean "no effect".
  HEFFECT m_NextEffect = 1;
  // Shared ownership lets a sample outlive its entry here for as long as something else still
  // holds it.
  std::unordered_map<HEFFECT, std::shared_ptr<const platform::audio::Sample>> m_Effects;

  // Separate from m_SoundMutex, so writing the log doesn't have to wait for sound work on another
  // thread.
  std::mutex m_LogMutex;
  FILE* m_LogFp = nullptr;
};

}  // namespace hge
