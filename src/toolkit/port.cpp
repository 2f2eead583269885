// Screen region save and restore through the library's image calls.
#include "toolkit/port.h"

namespace quorblet {

bool copy_port(Machine& m, int x, int y, int w, int h, void** port, PortHeap heap) {
  // Reversed corners would describe no region the buffer was sized for; such
  // a request saves nothing rather than letting the capture guess.
  if (w < 0 || h < 0) {
    *port = nullptr;
    return true;
  }
  const unsigned size = m.gfx.imagesize(x, y, x + w, y + h);
  // A region too large for the image format has no size (0) and no capture;
  // a zero-byte buffer would have no room even for the image's header.
  if (size == 0) {
    *port = nullptr;
    return true;
  }
  void* buffer = heap.allocate(size);
  *port = buffer;
  if (buffer == nullptr) return false;
  m.gfx.getimage(x, y, x + w, y + h, buffer);
  return true;
}

void copy_port_back(Machine& m, int x, int y, int /*w*/, int /*h*/, void* port, PortHeap heap) {
  if (port == nullptr) return;
  m.gfx.putimage(x, y, port, COPY_PUT);
  heap.release(port);
}

void copy_port_back(Machine& m, int x, int y, int w, int h, void** port, PortHeap heap) {
  copy_port_back(m, x, y, w, h, *port, heap);
  *port = nullptr;
}

}  // namespace quorblet
