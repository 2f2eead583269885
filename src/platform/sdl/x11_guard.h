// When the desktop destroys the window outright (instead of asking it to
// close, as its close button does), the X server answers every later request
// on the window with an error, and Xlib's default reaction is to end the
// process at once. The guard takes those errors instead and remembers that
// the window is gone, which the backend then treats like a close request.
#pragma once

struct SDL_Window;

namespace quorblet {

// Puts the guard's handler in place before SDL's video starts. SDL keeps the
// handler it finds and puts it back when its video stops, just before it
// closes its second connection (the one that wakes a waiting event loop); a
// wake-up that reached the server after the window was destroyed is then
// answered with an error that would otherwise end the process. The window
// stays watched after it is closed, so such late errors are taken too.
void GuardX11Errors();
// Watches this window (on X11; elsewhere it does nothing).
void GuardX11Window(SDL_Window* window);
// Whether the watched window has been destroyed under us. Then SDL must not
// tear the window down itself: its tear-down would still address the window.
bool X11WindowLost();

}  // namespace quorblet
