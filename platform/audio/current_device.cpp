#include "platform/audio/current_device.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/audio/sdl_device.h"
#include "platform/diag/diag.h"

namespace platform::audio {
namespace {

std::mutex g_Mutex;
std::shared_ptr<Device> g_Device;
RecordingDevice::TimeSource g_TimeSource;

std::shared_ptr<Device> MakeDefault() {
  const char* choice = std::getenv("DRAVO_AUDIO");
  if (choice != nullptr && std::strcmp(choice, "sdl") == 0) {
    std::string error;
    if (auto sdl = SdlDevice::Open(error)) return std::shared_ptr<Device>(std::move(sdl));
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
  std::shared_ptr<Device> old;
  {
    std::lock_guard<std::mutex> lock(g_Mutex);
    old = std::move(g_Device);
    g_Device = std::move(device);
  }
}

bool UseLiveOutput() {
  std::string error;
  auto sdl = SdlDevice::Open(error);
  if (!sdl) {
    DRAVO_ERROR("audio", "%s", error.c_str());
    return false;
  }
  SetCurrentDevice(std::shared_ptr<Device>(std::move(sdl)));
  return true;
}

void SetRecorderTimeSource(RecordingDevice::TimeSource timeSource) {
  std::shared_ptr<Device> current;
  {
    std::lock_guard<std::mutex> lock(g_Mutex);
    g_TimeSource = timeSource;
    current = g_Device;
  }
  if (auto recorder = std::dynamic_pointer_cast<RecordingDevice>(current)) {
    recorder->SetTimeSource(std::move(timeSource));
  }
}

std::shared_ptr<RecordingDevice> CurrentRecorder() {
  return std::dynamic_pointer_cast<RecordingDevice>(CurrentDevice());
}

}  // namespace platform::audio
