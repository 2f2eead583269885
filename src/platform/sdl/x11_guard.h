// When the desktop destroys the window outright (instead of asking it to
// close, as its close button does), the X server answers every later request
// on the window with an error, and Xlib's default reaction is to end the
// process at once. The guard takes those errors instead and remembers that
// the window is gone, which the backend then treats like a close request.
#pragma once

struct SDL_Window;

namespace quorblet {

// Watches this window (on X11; elsewhere it does nothing).
void GuardX11Window(SDL_Window* window);
// Whether the watched window has been destroyed under us. Then SDL must not
// tear the window down itself: its tear-down would still address the window.
bool X11WindowLost();

}  // namespace quorblet
