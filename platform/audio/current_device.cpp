/*
 * Holds the process-wide sound device, created on first use and replaceable at run time. Real
 * output comes from a factory that a separately loaded library registers; if that fails, the
 * default falls back to a recorder. The device and the recorder clock share one mutex.
 */
#include "platform/audio/current_device.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>

#include "platform/diag/diag.h"

namespace platform::audio {
namespace {

std::mutex g_Mutex;
std::shared_ptr<Device> g_Device;
RecordingDevice::TimeSource g_TimeSource;

// Kept outside g_Mutex: CurrentDevice holds that lock while the library may be loading, and the
// library registers itself through SetLiveOutputFactory, which would deadlock if it took the lock.
std::atomic<LiveOutputFactory> g_LiveFactory{nullptr};

// The live library's factory, loading the library from beside this one when no part of the
// program has loaded it yet.
LiveOutputFactory LiveFactory(std::string& error) {
  if (LiveOutputFactory f = g_LiveFactory.load()) return f;
  Dl_info self{};
  if (dladdr(reinterpret_cast<void*>(&SetLiveOutputFactory), &self) == 0 || !self.dli_fname) {
    error = "the platform library cannot find its own folder";
    return nullptr;
  }
  const std::string live =
      (std::filesystem::path(self.dli_fname).parent_path() / "libdravo-live.so").string();
  // The handle is never closed, so the library stays loaded and its factory pointer stays valid.
  if (!dlopen(live.c_str(), RTLD_NOW | RTLD_GLOBAL)) {
    const char* why = dlerror();
    error = std::string("no real sound: ") + (why ? why : live);
    return nullptr;
  }
  // Loading should have registered the factory, so it is looked up a second time.
  if (LiveOutputFactory f = g_LiveFactory.load()) return f;
  error = live + " offers no sound device";
  return nullptr;
}

std::unique_ptr<Device> OpenLiveOutput(std::string& error) {
  LiveOutputFactory factory = LiveFactory(error);
  return factory ? factory(error) : nullptr;
}

// Called with g_Mutex held, which covers the read of g_TimeSource; it must not call anything that
// takes that lock.
std::shared_ptr<Device> MakeDefault() {
  const char* choice = std::getenv("DRAVO_AUDIO");
  if (choice != nullptr && std::strcmp(choice, "sdl") == 0) {
    std::string error;
    if (auto live = OpenLiveOutput(error)) return std::shared_ptr<Device>(std::move(live));
    DRAVO_WARN("audio", "%s; recording instead", error.c_str());
  }
  return std::make_shared<RecordingDevice>(g_TimeSource);
}

}  // namespace

std::shared_ptr<Device> CurrentDevice() {
  std::lock_guard<std::mutex> lock(g_Mutex);
  if (!g_Device) g_Device = MakeDefault();
  return g_Device;
}

void SetCurrentDevice(std::shared_ptr<Device> device) {
  if (!device) {
    std::lock_guard<std::mutex> lock(g_Mutex);
    device = std::make_shared<RecordingDevice>(g_TimeSource);
  }
  // Declared outside the locked block so that, if this was the last reference, the old device is
  // destroyed after g_Mutex is released.
  std::shared_ptr<Device> old;
  {
    std::lock_guard<std::mutex> lock(g_Mutex);
    old = std::move(g_Device);
    g_Device = std::move(device);
  }
}

void SetLiveOutputFactory(LiveOutputFactory factory) { g_LiveFactory.store(factory); }

bool UseLiveOutput() {
  std::string error;
  auto live = OpenLiveOutput(error);
  if (!live) {
    DRAVO_ERROR("audio", "%s", error.c_str());
    return false;
  }
  SetCurrentDevice(std::shared_ptr<Device>(std::move(live)));
  return true;
}

void SetRecorderTimeSource(RecordingDevice::TimeSource timeSource) {
  std::shared_ptr<Device> current;
  {
    std::lock_guard<std::mutex> lock(g_Mutex);
    g_TimeSource = timeSource;
    current = g_Device;
  }
  // The recorder is updated outside the lock; `current` keeps it alive even if another thread
  // replaces the device meanwhile.
  if (auto recorder = std::dynamic_pointer_cast<RecordingDevice>(current)) {
    recorder->SetTimeSource(std::move(timeSource));
  }
}

std::shared_ptr<RecordingDevice> CurrentRecorder() {
  return std::dynamic_pointer_cast<RecordingDevice>(CurrentDevice());
}

}  // namespace platform::audio
