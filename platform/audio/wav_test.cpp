#include "platform/audio/wav.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::audio {
namespace {

// Builds WAV bytes chunk by chunk so a test can make any header lie.
class WavBuilder {
 public:
  WavBuilder& Chunk(const char* id, const std::vector<uint8_t>& body, int64_t claimedSize = -1) {
    Tag(m_Body, id);
    Le32(m_Body,
         claimedSize < 0 ? static_cast<uint32_t>(body.size()) : static_cast<uint32_t>(claimedSize));
    m_Body.insert(m_Body.end(), body.begin(), body.end());
    if (body.size() % 2 == 1) m_Body.push_back(0);
    return *this;
  }
  WavBuilder& Fmt(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits,
                  int blockAlign = -1) {
    std::vector<uint8_t> b;
    uint16_t align = blockAlign < 0 ? static_cast<uint16_t>(channels * bits / 8)
                                    : static_cast<uint16_t>(blockAlign);
    Le16(b, tag);
    Le16(b, channels);
    Le32(b, rate);
    Le32(b, rate * align);
    Le16(b, align);
    Le16(b, bits);
    return Chunk("fmt ", b);
  }
  std::vector<uint8_t> Bytes(int64_t riffSize = -1) const {
    std::vector<uint8_t> out;
    Tag(out, "RIFF");
    Le32(out,
         riffSize < 0 ? static_cast<uint32_t>(m_Body.size() + 4) : static_cast<uint32_t>(riffSize));
    Tag(out, "WAVE");
    out.insert(out.end(), m_Body.begin(), m_Body.end());
    return out;
  }
  static void Le16(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(static_cast<uint8_t>(x));
    v.push_back(static_cast<uint8_t>(x >> 8));
  }
  static void Le32(std::vector<uint8_t>& v, uint32_t x) {
    Le16(v, x & 0xFFFF);
    Le16(v, x >> 16);
  }
  static void Tag(std::vector<uint8_t>& v, const char* t) {
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(t[i]));
  }

 private:
  std::vector<uint8_t> m_Body;
};

std::vector<uint8_t> Pcm16(std::initializer_list<int16_t> values) {
  std::vector<uint8_t> b;
  for (int16_t v : values) WavBuilder::Le16(b, static_cast<uint16_t>(v));
  return b;
}

TEST(Wav, DecodesEachSupportedLayout) {
  std::vector<uint8_t> extensible;
  {
    // WAVE_FORMAT_EXTENSIBLE: 40-byte fmt with the PCM sub-format.
    std::vector<uint8_t> b;
    WavBuilder::Le16(b, 0xFFFE);
    WavBuilder::Le16(b, 2);
    WavBuilder::Le32(b, 48000);
    WavBuilder::Le32(b, 48000 * 4);
    WavBuilder::Le16(b, 4);
    WavBuilder::Le16(b, 16);
    WavBuilder::Le16(b, 22);
    WavBuilder::Le16(b, 16);
    WavBuilder::Le32(b, 3);
    WavBuilder::Le16(b, 1);  // sub-format GUID starts with PCM
    b.resize(40, 0);
    extensible = WavBuilder().Chunk("fmt ", b).Chunk("data", Pcm16({1, -1, 300, -300})).Bytes();
  }
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    int channels;
    int rate;
    std::vector<int16_t> pcm;
  } cases[] = {
      {"8-bit mono, unsigned around 128",
       WavBuilder().Fmt(1, 1, 8000, 8).Chunk("data", {0x80, 0xFF, 0x00, 0x81}).Bytes(),
       1,
       8000,
       {0, 32512, -32768, 256}},
      {"16-bit stereo",
       WavBuilder().Fmt(1, 2, 44100, 16).Chunk("data", Pcm16({100, -100, 32767, -32768})).Bytes(),
       2,
       44100,
       {100, -100, 32767, -32768}},
      {"extensible 16-bit stereo", extensible, 2, 48000, {1, -1, 300, -300}},
      {"odd-sized chunk before fmt is padded and skipped",
       WavBuilder().Chunk("LIST", {1, 2, 3}).Fmt(1, 1, 22050, 16).Chunk("data", Pcm16({7})).Bytes(),
       1,
       22050,
       {7}},
      {"data before fmt",
       WavBuilder().Chunk("data", Pcm16({5, 6})).Fmt(1, 1, 11025, 16).Bytes(),
       1,
       11025,
       {5, 6}},
      {"trailing partial frame dropped",
       WavBuilder().Fmt(1, 2, 8000, 16).Chunk("data", {1, 0, 2, 0, 3}).Bytes(),
       2,
       8000,
       {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sample s;
    s.name = "kept";
    std::string error;
    ASSERT_TRUE(DecodeWav(c.bytes, s, error)) << error;
    EXPECT_EQ(s.channels, c.channels);
    EXPECT_EQ(s.rate, c.rate);
    EXPECT_EQ(s.pcm, c.pcm);
    EXPECT_EQ(s.name, "kept");
  }
}

TEST(Wav, RefusesBadFilesWithAReasonAndLeavesTheTargetAlone) {
  const auto data = Pcm16({1, 2, 3, 4});
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
  } cases[] = {
      {"empty", {}, "no RIFF WAVE header"},
      {"not RIFF", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "no RIFF WAVE header"},
      {"RIFF size beyond the file",
       WavBuilder().Fmt(1, 1, 8000, 16).Chunk("data", data).Bytes(1000), "truncated"},
      {"data chunk claims more than there is",
       WavBuilder().Fmt(1, 1, 8000, 16).Chunk("data", data, 0x7FFFFFF0).Bytes(), "claims"},
      {"fmt chunk too short", WavBuilder().Chunk("fmt ", {1, 0, 1, 0}).Bytes(), "shorter than 16"},
      {"float samples", WavBuilder().Fmt(3, 1, 8000, 32).Chunk("data", data).Bytes(), "not PCM"},
      {"three channels", WavBuilder().Fmt(1, 3, 8000, 16).Chunk("data", data).Bytes(), "channels"},
      {"24 bits", WavBuilder().Fmt(1, 1, 8000, 24).Chunk("data", data).Bytes(), "bits"},
      {"rate 0", WavBuilder().Fmt(1, 1, 0, 16).Chunk("data", data).Bytes(), "rate"},
      {"block align lies", WavBuilder().Fmt(1, 2, 8000, 16, 1).Chunk("data", data).Bytes(),
       "block align"},
      {"zero block align", WavBuilder().Fmt(1, 1, 8000, 16, 0).Chunk("data", data).Bytes(),
       "block align"},
      {"no data chunk", WavBuilder().Fmt(1, 1, 8000, 16).Bytes(), "no data"},
      {"no fmt chunk", WavBuilder().Chunk("data", data).Bytes(), "no fmt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sample s;
    s.pcm = {42};
    std::string error;
    EXPECT_FALSE(DecodeWav(c.bytes, s, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(s.pcm, std::vector<int16_t>{42});
  }
}

TEST(Wav, EveryTruncationOfAGoodFileIsRefused) {
  Sample original;
  original.channels = 2;
  original.rate = 22050;
  for (int i = 0; i < 64; ++i) original.pcm.push_back(static_cast<int16_t>(i * 511 - 16000));
  const std::vector<uint8_t> bytes = EncodeWav(original);
  for (size_t len = 0; len < bytes.size(); ++len) {
    Sample s;
    std::string error;
    EXPECT_FALSE(DecodeWav(std::span(bytes.data(), len), s, error)) << "length " << len;
  }
  Sample back;
  std::string error;
  ASSERT_TRUE(DecodeWav(bytes, back, error)) << error;
  EXPECT_EQ(back.pcm, original.pcm);
  EXPECT_EQ(back.rate, 22050);
  EXPECT_EQ(back.channels, 2);
}

}  // namespace
}  // namespace platform::audio
