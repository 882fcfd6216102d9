/*
 * Converts between Ogg Vorbis bytes and interleaved 16-bit PCM, all in memory. Decoding first
 * walks the page chain, then lets libvorbisfile pull bytes through callbacks over a MemoryStream
 * and gathers the PCM in a local Sample. Encoding goes the other way: float chunks pass through
 * libvorbis analysis, become packets, and the packets become pages appended to a local vector.
 * Both directions hand over their result only at the very end, so a failure leaves `out` as it was
 * and puts a message starting with "ogg:" in `error`.
 */
#include "platform/audio/ogg.h"

#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstring>

namespace platform::audio {
namespace {

// A read position over borrowed bytes, which must outlive the decoder using them. The callbacks
// keep pos within 0..size, so size - pos cannot wrap.
struct MemoryStream {
  const uint8_t* data;
  size_t size;
  size_t pos;
};

// Follows the fread contract: the result counts whole items, and 0 at the end of the data tells
// libvorbisfile there is no more.
size_t ReadMem(void* ptr, size_t size, size_t count, void* source) {
  auto* s = static_cast<MemoryStream*>(source);
  if (size == 0) return 0;
  size_t want = size * count;
  size_t left = s->size - s->pos;
  // Rounds down to whole items: with 10 bytes left and items of 4, 8 bytes are copied and 2 is
  // returned.
  if (want > left) want = left - left % size;
  std::memcpy(ptr, s->data + s->pos, want);
  s->pos += want;
  return want / size;
}

int SeekMem(void* source, ogg_int64_t offset, int whence) {
  auto* s = static_cast<MemoryStream*>(source);
  ogg_int64_t base = whence == SEEK_SET   ? 0
                     : whence == SEEK_CUR ? static_cast<ogg_int64_t>(s->pos)
                                          : static_cast<ogg_int64_t>(s->size);
  const ogg_int64_t size = static_cast<ogg_int64_t>(s->size);
  // No valid target is further than size from any base, so larger offsets are refused before the
  // addition below could overflow. A refused seek leaves pos unchanged.
  if (offset < -size || offset > size) return -1;
  ogg_int64_t target = base + offset;
  // A target equal to size is allowed, because libvorbisfile seeks to the end to learn the length.
  if (target < 0 || target > static_cast<ogg_int64_t>(s->size)) return -1;
  s->pos = static_cast<size_t>(target);
  return 0;
}

long TellMem(void* source) { return static_cast<long>(static_cast<MemoryStream*>(source)->pos); }

std::string VorbisError(long code) {
  switch (code) {
    case OV_EREAD:
      return "read error";
    case OV_ENOTVORBIS:
      return "not a Vorbis stream";
    case OV_EVERSION:
      return "unsupported Vorbis version";
    case OV_EBADHEADER:
      return "bad Vorbis header";
    case OV_EFAULT:
      return "decoder fault";
    case OV_HOLE:
      return "damaged data (hole in the stream)";
    case OV_EBADLINK:
      return "damaged stream link";
    case OV_EINVAL:
      return "invalid stream";
    default:
      return "Vorbis error " + std::to_string(code);
  }
}

// Walks the page headers: every page must be whole and the last must close the stream, so a
// file cut short is refused even when the decoder would play what is left.
bool CheckPages(std::span<const uint8_t> bytes, std::string& error) {
  size_t pos = 0;
  uint8_t lastFlags = 0;
  while (pos < bytes.size()) {
    // The fixed part of a page header is 27 bytes: the flags are at offset 5 and the segment count
    // at offset 26.
    if (bytes.size() - pos < 27 || std::memcmp(bytes.data() + pos, "OggS", 4) != 0) {
      error = "ogg: damaged or cut page at byte " + std::to_string(pos);
      return false;
    }
    const uint8_t* page = bytes.data() + pos;
    size_t segments = page[26];
    if (bytes.size() - pos < 27 + segments) {
      error = "ogg: cut page at byte " + std::to_string(pos);
      return false;
    }
    size_t body = 0;
    // The segment table holds one length byte per segment. Segments of 255 and 10 give a body of
    // 265, so that page takes 27 + 2 + 265 = 294 bytes.
    for (size_t i = 0; i < segments; ++i) body += page[27 + i];
    // The subtraction cannot wrap, because the check above has shown that the header and table
    // fit.
    if (bytes.size() - pos - 27 - segments < body) {
      error = "ogg: cut page at byte " + std::to_string(pos);
      return false;
    }
    lastFlags = page[5];
    pos += 27 + segments + body;
  }
  // 0x04 is the end-of-stream flag. Only the last page's flags survive the loop, so a file cut
  // exactly between two pages is caught here.
  if ((lastFlags & 0x04) == 0) {
    error = "ogg: the stream is cut short (no end-of-stream page)";
    return false;
  }
  return true;
}

}  // namespace

bool DecodeOgg(std::span<const uint8_t> bytes, Sample& out, std::string& error) {
  if (bytes.size() < 4 || std::memcmp(bytes.data(), "OggS", 4) != 0) {
    error = "ogg: no OggS header";
    return false;
  }
  if (!CheckPages(bytes, error)) return false;
  MemoryStream stream{bytes.data(), bytes.size(), 0};
  // With no close callback libvorbisfile leaves the source alone; the stream is a local and needs
  // no closing.
  ov_callbacks callbacks{ReadMem, SeekMem, nullptr, TellMem};
  OggVorbis_File vf;
  int rc = ov_open_callbacks(&stream, &vf, nullptr, 0, callbacks);
  if (rc < 0) {
    error = "ogg: " + VorbisError(rc);
    return false;
  }
  // Declared only after a successful open, since a failed one has already cleared vf. From here
  // each return path runs ov_clear.
  struct Closer {
    OggVorbis_File* f;
    ~Closer() { ov_clear(f); }
  } closer{&vf};

  vorbis_info* info = ov_info(&vf, -1);
  if (info == nullptr || info->rate <= 0 || info->rate > 384000) {
    error = "ogg: bad stream parameters";
    return false;
  }
  if (info->channels != 1 && info->channels != 2) {
    error = "ogg: " + std::to_string(info->channels) + " channels (1 or 2 supported)";
    return false;
  }
  const int channels = info->channels;
  const long rate = info->rate;
  // Counts 16-bit values, not frames: 44100 Hz stereo gives 44100 * 600 * 2 = 52920000. The rate
  // limit above keeps this product small enough for size_t.
  const size_t maxSamples = static_cast<size_t>(rate) * kMaxOggSeconds * channels;

  Sample sample;
  sample.channels = channels;
  sample.rate = static_cast<int>(rate);
  char buffer[8192];
  int section = 0;
  for (;;) {
    // The arguments 0, 2, 1 ask for little-endian, 16-bit, signed output. The result is a byte
    // count, 0 at the end, or a negative code; even a hole, which a player could skip, ends the
    // decoding.
    long n = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section);
    if (n == 0) break;
    if (n < 0) {
      error = "ogg: " + VorbisError(n);
      return false;
    }
    // Chained streams may change their layout; we take only one.
    vorbis_info* now = ov_info(&vf, section);
    if (now == nullptr || now->channels != channels || now->rate != rate) {
      error = "ogg: the stream changes its channels or rate";
      return false;
    }
    size_t count = static_cast<size_t>(n) / 2;
    // Checked before the buffer grows, so a small file that expands hugely cannot take more memory
    // than the limit allows.
    if (sample.pcm.size() + count > maxSamples) {
      error = "ogg: longer than " + std::to_string(kMaxOggSeconds) + " seconds";
      return false;
    }
    size_t at = sample.pcm.size();
    sample.pcm.resize(at + count);
    std::memcpy(sample.pcm.data() + at, buffer, count * 2);
  }
  // A final partial frame cannot occur with whole-frame reads, but keep the invariant.
  sample.pcm.resize(sample.pcm.size() - sample.pcm.size() % static_cast<size_t>(channels));
  // The caller's name is carried over because the next line replaces the whole Sample.
  sample.name = std::move(out.name);
  out = std::move(sample);
  return true;
}

bool EncodeOgg(const Sample& sample, float quality, std::vector<uint8_t>& out, std::string& error) {
  if (sample.channels != 1 && sample.channels != 2) {
    error = "ogg: 1 or 2 channels can be encoded";
    return false;
  }
  vorbis_info vi;
  vorbis_info_init(&vi);
  // Fails for rate, channel and quality combinations the encoder has no setup for. Only vi exists
  // at this point, so it alone is cleared.
  if (vorbis_encode_init_vbr(&vi, sample.channels, sample.rate, quality) != 0) {
    vorbis_info_clear(&vi);
    error = "ogg: the encoder refuses these parameters";
    return false;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 1);  // fixed serial: the same input gives the same bytes

  std::vector<uint8_t> bytes;
  auto writePage = [&bytes](const ogg_page& page) {
    bytes.insert(bytes.end(), page.header, page.header + page.header_len);
    bytes.insert(bytes.end(), page.body, page.body + page.body_len);
  };
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  // Flushing, unlike pageout, emits pages that are not full. The three headers thus end their own
  // page and audio starts on a fresh one, as Vorbis in Ogg requires.
  ogg_page page;
  while (ogg_stream_flush(&os, &page) != 0) writePage(page);

  const size_t frames = sample.Frames();
  const size_t chunk = 1024;
  size_t done = 0;
  bool eos = false;
  while (!eos) {
    // 2500 frames go in as 1024, 1024 and 452; the next round has n == 0. An empty sample gets
    // there at once.
    size_t n = frames - done < chunk ? frames - done : chunk;
    if (n == 0) {
      // Writing zero frames tells the encoder the input is over, so it releases its last blocks
      // and marks the final packet as end of stream.
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** buffers = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      for (size_t f = 0; f < n; ++f) {
        for (int c = 0; c < sample.channels; ++c) {
          // Turns interleaved PCM into one float array per channel, scaled to -1 up to just under
          // 1. Frame 3 of the right stereo channel comes from pcm[7].
          buffers[c][f] = sample.pcm[(done + f) * sample.channels + c] / 32768.0f;
        }
      }
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      done += n;
    }
    // Analysis needs overlapping blocks, so one chunk may yield no block or several; both are
    // normal.
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&vd, &packet) != 0) {
        ogg_stream_packetin(&os, &packet);
        while (ogg_stream_pageout(&os, &page) != 0) {
          writePage(page);
          if (ogg_page_eos(&page) != 0) eos = true;
        }
      }
    }
    // If the final drain produced no end-of-stream page, whatever is still queued is flushed and
    // the loop ends regardless, so it cannot spin on n == 0.
    if (n == 0 && !eos) {
      while (ogg_stream_flush(&os, &page) != 0) {
        writePage(page);
        if (ogg_page_eos(&page) != 0) eos = true;
      }
      eos = true;
    }
  }
  // The block and the DSP state refer to vi, so the info is cleared last.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  out = std::move(bytes);
  return true;
}

}  // namespace platform::audio
