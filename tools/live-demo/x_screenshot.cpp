/*
 * Fetches a window's pixels from the X server and repacks them as opaque ARGB. It gets the native
 * handles from SDL, then the window size, then the image, and each step needs the one before it.
 * Each failed check returns false with a reason in error, before out is touched.
 */
#include "tools/live-demo/x_screenshot.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

bool GrabFromXServer(SDL_Window* window, platform::gfx::Surface& out, std::string& error) {
  SDL_SysWMinfo info;
  // SDL reads this version to learn which struct layout the caller was built with, so it is set
  // before the query.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    error = "not an X11 window";
    return false;
  }
  Display* display = info.info.x11.display;
  // Waits until the server has processed the requests already sent on this connection, so earlier
  // drawing is in the image.
  XSync(display, False);
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display, info.info.x11.window, &attributes)) {
    error = "no window attributes";
    return false;
  }
  XImage* image = XGetImage(display, info.info.x11.window, 0, 0, attributes.width,
                            attributes.height, AllPlanes, ZPixmap);
  if (image == nullptr) {
    error = "XGetImage failed";
    return false;
  }
  // The shifts below count a mask's trailing zero bits, which is undefined for 0.
  if (image->red_mask == 0 || image->green_mask == 0 || image->blue_mask == 0) {
    XDestroyImage(image);
    error = "not a true-colour window";
    return false;
  }
  out = platform::gfx::Surface(attributes.width, attributes.height);
  for (int y = 0; y < attributes.height; ++y) {
    for (int x = 0; x < attributes.width; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      const uint32_t r = (p & image->red_mask) >> __builtin_ctzl(image->red_mask);
      const uint32_t g = (p & image->green_mask) >> __builtin_ctzl(image->green_mask);
      const uint32_t b = (p & image->blue_mask) >> __builtin_ctzl(image->blue_mask);
      out.Set(x, y, platform::gfx::MakeArgb(0xFF, r, g, b));
    }
  }
  XDestroyImage(image);
  return true;
}
