// The 2D engine interface the game client draws, sounds and reads input with: one engine
// object per process (hgeCreate / Release), run as a child window of the hosting window,
// one frame per System_Start. Handles are small numbers; 0 is "none" everywhere.
#pragma once

#include <cstdint>

#include "engines/hge/hge_keys.h"
#include "platform/win/win_types.h"

#define HGE_VERSION 0x180

using HTEXTURE = DWORD;
using HTARGET = DWORD;
using HEFFECT = DWORD;
using HCHANNEL = DWORD;

// Blend modes: colour stage, alpha stage and z-write bits, combined with |.
constexpr int BLEND_COLORMUL = 0;
constexpr int BLEND_COLORADD = 1;
constexpr int BLEND_ALPHAADD = 0;
constexpr int BLEND_ALPHABLEND = 2;
constexpr int BLEND_NOZWRITE = 0;
constexpr int BLEND_ZWRITE = 4;
constexpr int BLEND_DEFAULT = BLEND_COLORMUL | BLEND_ALPHABLEND | BLEND_NOZWRITE;
constexpr int BLEND_DEFAULT_Z = BLEND_COLORMUL | BLEND_ALPHABLEND | BLEND_ZWRITE;

enum hgeBoolState {
  HGE_WINDOWED = 1,
  HGE_ZBUFFER = 2,
  HGE_TEXTUREFILTER = 3,
  HGE_USESOUND = 4,
  HGE_DONTSUSPEND = 5,
  HGE_HIDEMOUSE = 6,
  HGE_SHOWSPLASH = 7,
};

enum hgeFuncState {
  HGE_FRAMEFUNC = 20,
  HGE_RENDERFUNC = 21,
  HGE_FOCUSLOSTFUNC = 22,
  HGE_FOCUSGAINFUNC = 23,
  HGE_GFXRESTOREFUNC = 24,
  HGE_EXITFUNC = 25,
};

enum hgeHwndState {
  HGE_HWND = 40,
  HGE_HWNDPARENT = 41,
};

enum hgeIntState {
  HGE_SCREENWIDTH = 60,
  HGE_SCREENHEIGHT = 61,
  HGE_SCREENBPP = 62,
  HGE_SAMPLERATE = 63,
  HGE_FXVOLUME = 64,
  HGE_FPS = 65,
};

enum hgeStringState {
  HGE_ICON = 80,
  HGE_TITLE = 81,
  HGE_INIFILE = 82,
  HGE_LOGFILE = 83,
};

using hgeCallback = bool (*)();

// Screen coordinates in pixels; tx, ty normalised across the texture's real size.
struct hgeVertex {
  float x = 0, y = 0;
  float z = 0.5f;
  DWORD col = 0xFFFFFFFF;
  float tx = 0, ty = 0;
};

struct hgeTriple {
  hgeVertex v[3];
  HTEXTURE tex = 0;
  int blend = BLEND_DEFAULT;
};

// Corners top-left, top-right, bottom-right, bottom-left.
struct hgeQuad {
  hgeVertex v[4];
  HTEXTURE tex = 0;
  int blend = BLEND_DEFAULT;
};

class HGE {
 public:
  virtual void Release() = 0;

  virtual bool System_Initiate() = 0;
  virtual void System_Shutdown() = 0;
  virtual bool System_Start() = 0;
  virtual const char* System_GetErrorMessage() = 0;
  virtual void System_Log(const char* format, ...) __attribute__((format(printf, 2, 3))) = 0;

  virtual void System_SetState(hgeBoolState state, bool value) = 0;
  virtual void System_SetState(hgeFuncState state, hgeCallback value) = 0;
  virtual void System_SetState(hgeHwndState state, HWND value) = 0;
  virtual void System_SetState(hgeIntState state, int value) = 0;
  virtual void System_SetState(hgeStringState state, const char* value) = 0;
  virtual bool System_GetState(hgeBoolState state) = 0;
  virtual hgeCallback System_GetState(hgeFuncState state) = 0;
  virtual HWND System_GetState(hgeHwndState state) = 0;
  virtual int System_GetState(hgeIntState state) = 0;
  virtual const char* System_GetState(hgeStringState state) = 0;

  // Resources: zip packs first (attach order), then files under the application directory.
  virtual void* Resource_Load(const char* filename, DWORD* size = nullptr) = 0;
  virtual void Resource_Free(void* res) = 0;
  virtual bool Resource_AttachPack(const char* filename, const char* password = nullptr) = 0;
  virtual void Resource_RemovePack(const char* filename) = 0;
  virtual void Resource_RemoveAllPacks() = 0;
  virtual char* Resource_MakePath(const char* filename = nullptr) = 0;

  // On HGE_INIFILE; a missing key or an empty value gives the default.
  virtual int Ini_GetInt(const char* section, const char* name, int def) = 0;
  virtual float Ini_GetFloat(const char* section, const char* name, float def) = 0;
  virtual char* Ini_GetString(const char* section, const char* name, const char* def) = 0;

  // Seconds since System_Initiate; seconds between this frame and the previous one.
  virtual float Timer_GetTime() = 0;
  virtual float Timer_GetDelta() = 0;
  virtual int Timer_GetFPS() = 0;

  virtual HEFFECT Effect_Load(const char* filename, DWORD size = 0) = 0;
  virtual void Effect_Free(HEFFECT eff) = 0;
  virtual HCHANNEL Effect_Play(HEFFECT eff) = 0;
  // volume 0..100, pan -100..100, pitch a speed factor.
  virtual HCHANNEL Effect_PlayEx(HEFFECT eff, int volume = 100, int pan = 0, float pitch = 1.0f,
                                 bool loop = false) = 0;
  virtual void Channel_Stop(HCHANNEL chn) = 0;
  virtual void Channel_StopAll() = 0;
  virtual bool Channel_IsPlaying(HCHANNEL chn) = 0;
  virtual void Channel_SetVolume(HCHANNEL chn, int volume) = 0;
  virtual void Channel_SetPanning(HCHANNEL chn, int pan) = 0;

  // Input of the current frame, built from the engine window's messages.
  virtual void Input_GetMousePos(float* x, float* y) = 0;
  virtual void Input_SetMousePos(float x, float y) = 0;
  virtual int Input_GetMouseWheel() = 0;
  virtual bool Input_IsMouseOver() = 0;
  virtual bool Input_KeyDown(int key) = 0;
  virtual bool Input_KeyUp(int key) = 0;
  virtual bool Input_GetKeyState(int key) = 0;
  virtual int Input_GetKey() = 0;
  virtual int Input_GetChar() = 0;

  virtual bool Gfx_BeginScene(HTARGET target = 0) = 0;
  virtual void Gfx_EndScene() = 0;
  virtual void Gfx_Clear(DWORD color) = 0;
  virtual void Gfx_RenderLine(float x1, float y1, float x2, float y2, DWORD color = 0xFFFFFFFF,
                              float z = 0.5f) = 0;
  virtual void Gfx_RenderTriple(const hgeTriple* triple) = 0;
  virtual void Gfx_RenderQuad(const hgeQuad* quad) = 0;
  // No arguments (or a zero size): the whole screen again.
  virtual void Gfx_SetClipping(int x = 0, int y = 0, int w = 0, int h = 0) = 0;

  virtual HTEXTURE Texture_Create(int width, int height) = 0;
  virtual HTEXTURE Texture_Load(const char* filename, DWORD size = 0, bool mipmap = false) = 0;
  virtual void Texture_Free(HTEXTURE tex) = 0;
  // original: the size asked for (or of the picture); else the real size, the row pitch.
  virtual int Texture_GetWidth(HTEXTURE tex, bool original = false) = 0;
  virtual int Texture_GetHeight(HTEXTURE tex, bool original = false) = 0;
  // Pixels 0xAARRGGBB from (left, top); rows are Texture_GetWidth(tex) apart. A zero
  // width or height locks the whole texture.
  virtual DWORD* Texture_Lock(HTEXTURE tex, bool readOnly = true, int left = 0, int top = 0,
                              int width = 0, int height = 0) = 0;
  virtual void Texture_Unlock(HTEXTURE tex) = 0;

 protected:
  virtual ~HGE() = default;
};

// The process's engine with one more reference; null for another interface version.
HGE* hgeCreate(int version);
