/*
 * Stands in for a sound device by keeping a table of channels and a log of events. Play adds to
 * both, while later calls look the channel up and log only if it still counts as playing, which is
 * worked out from the clock and not from any real output. Public methods that touch this state
 * take m_Mutex, and the private helpers expect it to be held. The time source runs under that
 * lock, so it must not call back into the device.
 */
#include "platform/audio/recording_device.h"

#include <cmath>

namespace platform::audio {

RecordingDevice::RecordingDevice(TimeSource timeSource) : m_TimeSource(std::move(timeSource)) {}

void RecordingDevice::SetTimeSource(TimeSource timeSource) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_TimeSource = std::move(timeSource);
}

// Without a time source the counter goes up first, so the first event has time 1 and no two events
// share a time.
uint64_t RecordingDevice::Stamp() { return m_TimeSource ? m_TimeSource() : ++m_Counter; }
uint64_t RecordingDevice::Current() const { return m_TimeSource ? m_TimeSource() : m_Counter; }

const RecordingDevice::Channel* RecordingDevice::Find(ChannelId channel) const {
  for (const Channel& c : m_Channels) {
    if (c.id == channel) return &c;
  }
  return nullptr;
}

// The cast only removes the const added here, as this overload is called on a non-const object.
RecordingDevice::Channel* RecordingDevice::Find(ChannelId channel) {
  return const_cast<Channel*>(static_cast<const RecordingDevice*>(this)->Find(channel));
}

bool RecordingDevice::Playing(const Channel& c) const {
  if (c.stopped) return false;
  if (c.loop) return true;
  // A sound started at 1000 with 100 ms plays at 1099 and is over at 1100.
  return Current() - c.start < c.lengthMs;
}

ChannelId RecordingDevice::Play(std::shared_ptr<const Sample> sample, const PlayParams& params) {
  if (!sample) return 0;
  PlayParams p = Clamped(params);
  std::lock_guard<std::mutex> lock(m_Mutex);
  // Finished channels are forgotten so a long run does not grow the table.
  std::erase_if(m_Channels, [this](const Channel& c) { return !Playing(c); });
  // Ids start at 1 and skip 0 when the counter wraps, because 0 is what Play returns for "nothing
  // started".
  ChannelId id = m_NextChannel++;
  if (m_NextChannel == 0) m_NextChannel = 1;
  // Taken once, so the logged time and the channel's start are the same instant.
  uint64_t now = Stamp();
  // Rounded up: 100 ms at pitch 3 becomes 34 ms. The division uses the clamped pitch, not the
  // caller's.
  uint64_t length =
      static_cast<uint64_t>(std::ceil(static_cast<double>(sample->DurationMs()) / p.pitch));
  m_Channels.push_back({id, sample->name, now, length, p.loop, false});
  m_Events.push_back(
      {SoundEvent::Kind::Play, now, id, sample->name, p.volume, p.pan, p.pitch, p.loop});
  return id;
}

void RecordingDevice::Stop(ChannelId channel) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  Channel* c = Find(channel);
  // Unknown, finished and already stopped channels are ignored, so a second Stop logs nothing.
  if (c == nullptr || !Playing(*c)) return;
  c->stopped = true;
  SoundEvent e;
  e.kind = SoundEvent::Kind::Stop;
  e.time = Stamp();
  e.channel = channel;
  e.name = c->name;
  m_Events.push_back(e);
}

void RecordingDevice::StopAll() {
  std::vector<ChannelId> ids;
  {
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (const Channel& c : m_Channels) ids.push_back(c.id);
  }
  // Stop locks the same non-recursive mutex, so the ids are copied first and the lock is released
  // before this loop.
  for (ChannelId id : ids) Stop(id);
}

bool RecordingDevice::IsPlaying(ChannelId channel) const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  const Channel* c = Find(channel);
  return c != nullptr && Playing(*c);
}

void RecordingDevice::SetVolume(ChannelId channel, int volume) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  Channel* c = Find(channel);
  if (c == nullptr || !Playing(*c)) return;
  SoundEvent e;
  e.kind = SoundEvent::Kind::Volume;
  e.time = Stamp();
  e.channel = channel;
  e.name = c->name;
  // Only the volume matters here; the other fields are neutral fillers that let Clamped apply the
  // same range as Play.
  e.volume = Clamped({volume, 0, 1.0f, false}).volume;
  m_Events.push_back(e);
}

void RecordingDevice::SetPan(ChannelId channel, int pan) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  Channel* c = Find(channel);
  if (c == nullptr || !Playing(*c)) return;
  SoundEvent e;
  e.kind = SoundEvent::Kind::Pan;
  e.time = Stamp();
  e.channel = channel;
  e.name = c->name;
  e.pan = Clamped({100, pan, 1.0f, false}).pan;
  m_Events.push_back(e);
}

// Returns at once: waiting on a clock that the test itself moves would never end.
void RecordingDevice::WaitUntilDone(ChannelId, uint32_t) {}

std::vector<SoundEvent> RecordingDevice::Events() const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  return m_Events;
}

void RecordingDevice::Clear() {
  std::lock_guard<std::mutex> lock(m_Mutex);
  // Only the log is emptied. Channels play on, and ids and the call counter continue.
  m_Events.clear();
}

}  // namespace platform::audio
