/*
 * Checks the Ogg code by encoding generated tones and decoding them again, then by feeding the
 * decoder cut and altered copies of a good stream. The last test goes through LoadSoundFile with
 * real files in the build tree, where the extension contradicts the content. Comparisons use
 * loudness and length rather than single samples, because Vorbis is lossy.
 */
#include "platform/audio/ogg.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/sound_file.h"

namespace platform::audio {
namespace {

// The second channel gets 660 Hz instead of 440, so the stereo channels carry different signals.
// The peak of 12000 leaves headroom below 32767.
Sample Tone(int channels, int rate, int frames) {
  Sample s;
  s.channels = channels;
  s.rate = rate;
  for (int f = 0; f < frames; ++f) {
    for (int c = 0; c < channels; ++c) {
      double hz = c == 0 ? 440.0 : 660.0;
      s.pcm.push_back(static_cast<int16_t>(12000 * std::sin(2 * M_PI * hz * f / rate)));
    }
  }
  return s;
}

// Root mean square of one channel, or 0 for an empty sample. It ignores small phase and waveform
// changes that lossy coding brings.
double Rms(const Sample& s, int channel) {
  double sum = 0;
  size_t n = s.Frames();
  for (size_t f = 0; f < n; ++f) {
    double v = s.pcm[f * s.channels + channel];
    sum += v * v;
  }
  return n ? std::sqrt(sum / n) : 0;
}

std::vector<uint8_t> Encoded(const Sample& s) {
  std::vector<uint8_t> bytes;
  std::string error;
  EXPECT_TRUE(EncodeOgg(s, 0.4f, bytes, error)) << error;
  return bytes;
}

// Both cases last 200 ms (4410 / 22050 and 8820 / 44100). The frame count must match exactly
// although the encoder works in blocks, since the last page records where the audio really ends.
TEST(Ogg, EncodedToneDecodesWithItsLayoutLengthAndLoudness) {
  struct Case {
    int channels;
    int rate;
    int frames;
  } cases[] = {{1, 22050, 4410}, {2, 44100, 8820}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channels);
    Sample tone = Tone(c.channels, c.rate, c.frames);
    std::vector<uint8_t> bytes = Encoded(tone);
    Sample back;
    std::string error;
    ASSERT_TRUE(DecodeOgg(bytes, back, error)) << error;
    EXPECT_EQ(back.channels, c.channels);
    EXPECT_EQ(back.rate, c.rate);
    EXPECT_EQ(back.Frames(), static_cast<size_t>(c.frames));
    for (int ch = 0; ch < c.channels; ++ch) {
      // Allows 15 percent either way.
      EXPECT_NEAR(Rms(back, ch), Rms(tone, ch), Rms(tone, ch) * 0.15);
    }
  }
}

TEST(Ogg, CutOrDamagedStreamsAreRefused) {
  const std::vector<uint8_t> good = Encoded(Tone(1, 22050, 6000));
  ASSERT_GT(good.size(), 400u);
  std::vector<uint8_t> flipped = good;
  flipped[good.size() / 2] ^= 0x5A;  // a page's CRC no longer matches
  std::vector<uint8_t> badHeader = good;
  // The first page has 27 header bytes and a one-entry segment table, so its packet starts at
  // offset 28. Offset 30 falls in the "vorbis" signature.
  badHeader[30] ^= 0xFF;  // inside the identification header packet
  // The first page is 27 + 1 + 30 = 58 bytes, so the cut at 60 leaves one whole page and two bytes
  // of the next. The four bytes "OggS" pass the first check in DecodeOgg and fail in the page
  // walk.
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"not ogg", {'R', 'I', 'F', 'F'}},
      {"just the capture pattern", {'O', 'g', 'g', 'S'}},
      {"cut in the headers", {good.begin(), good.begin() + 60}},
      {"cut at half", {good.begin(), good.begin() + static_cast<long>(good.size() / 2)}},
      {"cut one byte short", {good.begin(), good.end() - 1}},
      {"byte flipped in audio", flipped},
      {"byte flipped in a header", badHeader},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sample s;
    // A marker value: it must survive each refused decode, which proves `out` is not touched on
    // failure.
    s.pcm = {9};
    std::string error;
    EXPECT_FALSE(DecodeOgg(c.bytes, s, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(s.pcm, std::vector<int16_t>{9});
  }
}

TEST(SoundFile, TellsWavFromOggByContentAndNamesTheFileInErrors) {
  const std::filesystem::path dir =
      std::filesystem::path(DRAVO_BINARY_DIR) / "test-work" / "sound_file";
  std::filesystem::create_directories(dir);
  auto write = [&](const char* name, const std::vector<uint8_t>& bytes) {
    std::FILE* f = std::fopen((dir / name).c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return dir / name;
  };
  // Misleading extensions on purpose: the content decides.
  auto oggPath = write("tone.wav", Encoded(Tone(1, 11025, 2000)));
  auto junkPath = write("junk.ogg", {'J', 'U', 'N', 'K', 0, 0});
  std::string error;
  auto sample = LoadSoundFile(oggPath, error);
  ASSERT_TRUE(sample) << error;
  EXPECT_EQ(sample->name, "tone.wav");
  // The 2000 frames show that the file named .wav really went through the Ogg decoder.
  EXPECT_EQ(sample->Frames(), 2000u);
  EXPECT_FALSE(LoadSoundFile(junkPath, error));
  EXPECT_NE(error.find("junk.ogg"), std::string::npos) << error;
  EXPECT_FALSE(LoadSoundFile(dir / "missing.wav", error));
  EXPECT_NE(error.find("missing.wav"), std::string::npos) << error;
}

}  // namespace
}  // namespace platform::audio
