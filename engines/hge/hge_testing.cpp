/*
 * Gives tests a view into the running engine through free functions. Each call looks up
 * Engine::Current() afresh, so nothing here holds on to an engine between calls. Without one,
 * getters return an empty or zero value and the other calls do nothing, except that saving a frame
 * reports an error.
 */
#include "engines/hge/hge_testing.h"

#include "engines/hge/engine.h"
#include "platform/gfx/image_codec.h"

namespace hge::testing {
namespace {

// DrawLog() returns a reference, so its empty answer needs an object that outlives the call.
const std::vector<DrawRecord> kNoRecords;

}  // namespace

void EnableDrawLog(bool on) {
  if (Engine* e = Engine::Current()) {
    e->DrawLogOn() = on;
    // Records are dropped when switching off as well, so read them first.
    e->DrawLogRecords().clear();
  }
}

const std::vector<DrawRecord>& DrawLog() {
  Engine* e = Engine::Current();
  return e != nullptr ? e->DrawLogRecords() : kNoRecords;
}

void ClearDrawLog() {
  if (Engine* e = Engine::Current()) e->DrawLogRecords().clear();
}

platform::gfx::Surface Frame() {
  Engine* e = Engine::Current();
  return e != nullptr ? e->Front() : platform::gfx::Surface();
}

int PresentedFrames() {
  Engine* e = Engine::Current();
  return e != nullptr ? e->Presented() : 0;
}

bool SaveFramePng(const std::string& path, std::string& error) {
  platform::gfx::Surface frame = Frame();
  // Covers both a missing engine and an engine that has presented nothing yet.
  if (frame.Empty()) {
    error = "no frame was presented";
    return false;
  }
  return platform::gfx::SavePngFile(path, frame, error);
}

void SetPowerOfTwoTextures(bool on) {
  if (Engine* e = Engine::Current()) e->Textures().SetPowerOfTwo(on);
}

void SetTextureName(HTEXTURE tex, const std::string& name) {
  if (Engine* e = Engine::Current()) {
    // An unknown handle is ignored.
    if (Texture* t = e->Textures().Find(tex)) t->name = name;
  }
}

void FireFocusLost() {
  Engine* e = Engine::Current();
  if (e == nullptr) return;
  // With no callback set nothing is called; the callback's result is dropped.
  if (hgeCallback f = e->System_GetState(HGE_FOCUSLOSTFUNC)) f();
}

void FireFocusGain() {
  Engine* e = Engine::Current();
  if (e == nullptr) return;
  if (hgeCallback f = e->System_GetState(HGE_FOCUSGAINFUNC)) f();
}

int FramesRun() {
  Engine* e = Engine::Current();
  return e != nullptr ? e->FramesRun() : 0;
}

int RendersRun() {
  Engine* e = Engine::Current();
  return e != nullptr ? e->RendersRun() : 0;
}

}  // namespace hge::testing
