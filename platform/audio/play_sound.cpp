/*
 * Plays one sound at a time for the Windows PlaySound calls. Both entry points turn the name into
 * a resolved path and pass it to PlayFile, which stops or refuses according to the flags, loads
 * the file and starts it on the current device. The device and channel of that sound are kept in
 * globals under one mutex, so a later call can stop it.
 */
#include "platform/audio/play_sound.h"

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "platform/audio/current_device.h"
#include "platform/audio/sound_file.h"
#include "platform/diag/diag.h"
#include "platform/files/path_map.h"
#include "platform/text/gbk.h"

namespace {

using platform::audio::ChannelId;

std::mutex g_Mutex;
// Holding the device that started the sound lets a stop reach it even after the current device has
// been changed.
std::shared_ptr<platform::audio::Device> g_Device;  // where the current PlaySound sound runs
ChannelId g_Channel = 0;

// Call with g_Mutex held. Repeating it does no harm, since it leaves both globals empty.
void StopCurrent() {
  if (g_Device && g_Channel != 0) g_Device->Stop(g_Channel);
  g_Device.reset();
  g_Channel = 0;
}

BOOL PlayFile(const std::optional<platform::files::ResolvedPath>& resolved, bool named,
              DWORD flags) {
  std::unique_lock<std::mutex> lock(g_Mutex);
  if ((flags & SND_PURGE) != 0 || !named) {
    StopCurrent();
    return TRUE;
  }
  // SND_RESOURCE (0x40004) contains the SND_MEMORY bit, so it is compared as a whole mask. An
  // alias flag is accepted when SND_FILENAME is also set.
  if ((flags & SND_MEMORY) != 0 || (flags & SND_RESOURCE) == SND_RESOURCE ||
      ((flags & SND_ALIAS) != 0 && (flags & SND_FILENAME) == 0)) {
    DRAVO_FIXME("audio", flags & (SND_MEMORY | SND_RESOURCE | SND_ALIAS),
                "PlaySound: sounds from memory, resources or aliases (flags 0x%X) are not built",
                static_cast<unsigned>(flags & (SND_MEMORY | SND_RESOURCE | SND_ALIAS)));
    return FALSE;
  }
  if ((flags & SND_NOSTOP) != 0 && g_Device && g_Device->IsPlaying(g_Channel)) return FALSE;
  // The old sound stops before the new file is looked at, so a missing or broken file also ends in
  // silence.
  StopCurrent();

  std::error_code ec;
  if (!resolved || !resolved->exists ||
      !std::filesystem::is_regular_file(resolved->linuxPath, ec)) {
    return FALSE;
  }
  std::string error;
  auto sample = platform::audio::LoadSoundFile(resolved->linuxPath, error);
  if (!sample) {
    DRAVO_WARN("audio", "PlaySound: %s", error.c_str());
    return FALSE;
  }
  auto device = platform::audio::CurrentDevice();
  platform::audio::PlayParams params;
  params.loop = (flags & SND_LOOP) != 0;
  ChannelId channel = device->Play(sample, params);
  if (channel == 0) return FALSE;
  g_Device = device;
  g_Channel = channel;
  if ((flags & SND_ASYNC) == 0 && !params.loop) {
    // Waiting without the lock lets another thread stop or replace the sound meanwhile. The local
    // shared_ptr keeps the device alive, and a 100 ms sound is waited for at most 350 ms.
    lock.unlock();
    device->WaitUntilDone(channel, static_cast<uint32_t>(sample->DurationMs()) + 250);
  }
  return TRUE;
}

}  // namespace

// Names are taken against the current directory, as every Windows file call does.
BOOL PlaySoundA(LPCSTR pszSound, HMODULE, DWORD fdwSound) {
  const bool named = pszSound != nullptr && *pszSound != '\0';
  return PlayFile(named ? platform::files::ResolvePath(pszSound) : std::nullopt, named, fdwSound);
}

BOOL PlaySoundW(LPCWSTR pszSound, HMODULE, DWORD fdwSound) {
  const bool named = pszSound != nullptr && *pszSound != u'\0';
  return PlayFile(named ? platform::files::ResolvePathWide(pszSound) : std::nullopt, named,
                  fdwSound);
}
