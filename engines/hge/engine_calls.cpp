// Engine calls that forward to the resource files, the ini store and the input state.
#include "engines/hge/engine.h"

namespace hge {

void* Engine::Resource_Load(const char* filename, DWORD* size) {
  return m_Files.Resource_Load(filename, size);
}

void Engine::Resource_Free(void* res) { m_Files.Resource_Free(res); }

bool Engine::Resource_AttachPack(const char* filename, const char* password) {
  return m_Files.Resource_AttachPack(filename, password);
}

void Engine::Resource_RemovePack(const char* filename) { m_Files.Resource_RemovePack(filename); }

void Engine::Resource_RemoveAllPacks() { m_Files.Resource_RemoveAllPacks(); }

char* Engine::Resource_MakePath(const char* filename) {
  m_PathBuffer = m_Files.Resource_MakePath(filename);
  return m_PathBuffer.data();
}

int Engine::Ini_GetInt(const char* section, const char* name, int def) {
  return m_Ini.Ini_GetInt(section, name, def);
}

float Engine::Ini_GetFloat(const char* section, const char* name, float def) {
  return m_Ini.Ini_GetFloat(section, name, def);
}

char* Engine::Ini_GetString(const char* section, const char* name, const char* def) {
  // The interface hands out a writable buffer; the store's buffer is ours to give.
  return const_cast<char*>(m_Ini.Ini_GetString(section, name, def));
}

void Engine::Input_GetMousePos(float* x, float* y) {
  if (x != nullptr) *x = m_Input.MouseX();
  if (y != nullptr) *y = m_Input.MouseY();
}

void Engine::Input_SetMousePos(float x, float y) { m_Input.SetMousePos(x, y); }

}  // namespace hge
