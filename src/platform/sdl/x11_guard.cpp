// The X error handler is a C callback of the one X connection SDL opens, so
// the window it watches and what it has seen live here, for the process.
#include "platform/sdl/x11_guard.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace quorblet {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

Window g_watched = 0;
bool g_lost = false;
XErrorHandler g_previous = nullptr;

int OnXError(Display* display, XErrorEvent* error) {
  if (g_watched != 0 && error->resourceid == g_watched) {
    g_lost = true;
    return 0;
  }
  return g_previous != nullptr ? g_previous(display, error) : 0;
}

void Install() {
  XErrorHandler previous = XSetErrorHandler(OnXError);
  if (previous != OnXError) g_previous = previous;
}

}  // namespace

void GuardX11Errors() { Install(); }

void GuardX11Window(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  g_watched = info.info.x11.window;
  g_lost = false;
  Install();
}

bool X11WindowLost() { return g_lost; }

#else

void GuardX11Errors() {}
void GuardX11Window(SDL_Window*) {}
bool X11WindowLost() { return false; }

#endif

}  // namespace quorblet
