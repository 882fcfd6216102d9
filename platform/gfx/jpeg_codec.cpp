// JPEG through libjpeg. Its errors arrive through an error manager that jumps back with
// longjmp; every object that changes after setjmp lives on the heap in one state block, so
// nothing the jump returns to holds a stale register copy. Warnings (a truncated or damaged
// stream, which libjpeg would fill in with grey) count as errors.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <jpeglib.h>

#include "platform/gfx/image_codec.h"

namespace platform::gfx {
namespace {

struct ErrorManager {
  // Must stay the first member: libjpeg knows only this part, and the callbacks cast its address
  // back to the whole ErrorManager.
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
  // Counts warnings; `message` keeps the text of the first, unless a fatal error overwrites it.
  int warnings;
};

// libjpeg expects this handler not to return, and its default one ends the process. The text is
// formatted before the jump so that the code at setjmp can report it.
void OnError(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

void OnMessage(j_common_ptr cinfo, int level) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  // A negative level is a warning; the others are trace output and are dropped. Only the first
  // warning is formatted, since later ones are often its consequences.
  if (level < 0 && err->warnings++ == 0) (*cinfo->err->format_message)(cinfo, err->message);
}

// Replaces the default handler, which prints to stderr.
void Quiet(j_common_ptr) {}

void InstallErrors(ErrorManager& err) {
  // Fills in the whole table of handlers, so the replacements must come after it.
  jpeg_std_error(&err.base);
  err.base.error_exit = &OnError;
  err.base.emit_message = &OnMessage;
  err.base.output_message = &Quiet;
  err.message[0] = 0;
  err.warnings = 0;
}

struct ReadState {
  jpeg_decompress_struct cinfo;
  ErrorManager err;
  Surface image;
  std::vector<uint8_t> row;
};

struct WriteState {
  jpeg_compress_struct cinfo;
  ErrorManager err;
  // Starts null so that jpeg_mem_dest allocates it with malloc, which is why it is released with
  // std::free.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  std::vector<uint8_t> row;
};

}  // namespace

// The picture is built in `state` and moved to `out` only at the end, so a failure at any step
// leaves the caller's surface alone.
bool DecodeJpeg(ByteSpan bytes, Surface& out, std::string& error) {
  if (bytes.size() < 4) {
    error = "JPEG: file too short";
    return false;
  }
  auto state = std::make_unique<ReadState>();
  jpeg_decompress_struct* cinfo = &state->cinfo;
  cinfo->err = &state->err.base;
  // Creating the decompressor can already report an error, so both the handlers and the jump
  // target must be ready before that call.
  InstallErrors(state->err);
  // Gives 0 on the first pass; a fatal error in a later libjpeg call comes back here with 1.
  if (setjmp(state->err.jump)) {
    error = std::string("JPEG: ") + state->err.message;
    jpeg_destroy_decompress(cinfo);
    return false;
  }
  jpeg_create_decompress(cinfo);
  jpeg_mem_src(cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(cinfo, TRUE);
  // Checked straight after the header, before libjpeg sets up its working buffers and the surface
  // is allocated.
  if (!Surface::SizeAllowed(cinfo->image_width, cinfo->image_height)) {
    error = "JPEG: picture size out of range";
    jpeg_destroy_decompress(cinfo);
    return false;
  }
  // libjpeg converts neither of these to RGB, so jpeg_start_decompress would fail with a less
  // clear message.
  if (cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK) {
    error = "JPEG: CMYK pictures are not supported";
    jpeg_destroy_decompress(cinfo);
    return false;
  }
  // Must be set between reading the header, which picks a default, and starting. Grey pictures
  // then arrive as three bytes per pixel too.
  cinfo->out_color_space = JCS_RGB;
  jpeg_start_decompress(cinfo);
  int width = static_cast<int>(cinfo->output_width);
  int height = static_cast<int>(cinfo->output_height);
  state->image = Surface(width, height);
  state->row.resize(static_cast<size_t>(width) * 3);
  while (cinfo->output_scanline < cinfo->output_height) {
    JSAMPROW rows[1] = {state->row.data()};
    // Taken before the read, which advances output_scanline.
    int y = static_cast<int>(cinfo->output_scanline);
    if (jpeg_read_scanlines(cinfo, rows, 1) != 1) break;
    Argb* dst = state->image.Row(y);
    const uint8_t* in = state->row.data();
    for (int x = 0; x < width; ++x, in += 3) dst[x] = MakeArgb(255, in[0], in[1], in[2]);
  }
  // Destroying the decompressor is allowed at any point, whereas jpeg_finish_decompress would
  // raise an error if rows were left unread.
  if (cinfo->output_scanline < cinfo->output_height || state->err.warnings > 0) {
    error = std::string("JPEG: damaged or truncated data") +
            (state->err.message[0] ? std::string(" (") + state->err.message + ")" : "");
    jpeg_destroy_decompress(cinfo);
    return false;
  }
  jpeg_finish_decompress(cinfo);
  jpeg_destroy_decompress(cinfo);
  // Finishing reads on to the end marker and can add warnings, so the count is tested a second
  // time.
  if (state->err.warnings > 0) {
    error = std::string("JPEG: damaged data (") + state->err.message + ")";
    return false;
  }
  out = std::move(state->image);
  return true;
}

std::vector<uint8_t> EncodeJpeg(const Surface& image, int quality) {
  if (image.Empty()) return {};
  auto state = std::make_unique<WriteState>();
  jpeg_compress_struct* cinfo = &state->cinfo;
  cinfo->err = &state->err.base;
  InstallErrors(state->err);
  if (setjmp(state->err.jump)) {
    jpeg_destroy_compress(cinfo);
    std::free(state->buffer);
    return {};
  }
  jpeg_create_compress(cinfo);
  jpeg_mem_dest(cinfo, &state->buffer, &state->size);
  cinfo->image_width = static_cast<JDIMENSION>(image.Width());
  cinfo->image_height = static_cast<JDIMENSION>(image.Height());
  cinfo->input_components = 3;
  cinfo->in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so it has to be set before this call.
  jpeg_set_defaults(cinfo);
  // TRUE keeps the quantisation values within the 8 bits that baseline JPEG allows, even at low
  // quality.
  jpeg_set_quality(cinfo, quality < 1 ? 1 : quality > 100 ? 100 : quality, TRUE);
  jpeg_start_compress(cinfo, TRUE);
  state->row.resize(static_cast<size_t>(image.Width()) * 3);
  while (cinfo->next_scanline < cinfo->image_height) {
    const Argb* src = image.Row(static_cast<int>(cinfo->next_scanline));
    uint8_t* o = state->row.data();
    for (int x = 0; x < image.Width(); ++x) {
      *o++ = static_cast<uint8_t>(RedOf(src[x]));
      *o++ = static_cast<uint8_t>(GreenOf(src[x]));
      *o++ = static_cast<uint8_t>(BlueOf(src[x]));
    }
    JSAMPROW rows[1] = {state->row.data()};
    jpeg_write_scanlines(cinfo, rows, 1);
  }
  jpeg_finish_compress(cinfo);
  // `buffer` and `size` are final only after jpeg_finish_compress, and the bytes must be copied
  // out before the buffer is freed.
  std::vector<uint8_t> bytes(state->buffer, state->buffer + state->size);
  jpeg_destroy_compress(cinfo);
  std::free(state->buffer);
  return bytes;
}

}  // namespace platform::gfx
