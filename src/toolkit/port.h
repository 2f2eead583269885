// Saving a screen rectangle into a buffer of its own and putting it back.
#pragma once

#include <cstddef>
#include <cstdlib>

#include "platform/machine.h"

namespace quorblet {

// Where the saved images live. The default is the C heap; a test can pass
// one whose allocate fails.
struct PortHeap {
  void* (*allocate)(std::size_t bytes) = std::malloc;
  void (*release)(void* block) = std::free;
};

// Captures columns x..x+w and rows y..y+h into a new buffer and stores its
// address in *port; true. When the buffer cannot be had, false: nothing is
// captured, *port becomes null and the caller ends as memory running out
// ends its program. A region with a negative width or height, or one too
// large for the library's image format (imagesize 0), is not saved: nothing
// is allocated or captured, *port becomes null, and the answer is true.
bool copy_port(Machine& m, int x, int y, int w, int h, void** port, PortHeap heap = {});
// Puts the saved pixels back with their top-left corner at (x, y) and
// releases the buffer (w and h are not used). A null handle does nothing.
void copy_port_back(Machine& m, int x, int y, int w, int h, void* port, PortHeap heap = {});
// The same, and the caller's handle is cleared so it cannot be used again.
void copy_port_back(Machine& m, int x, int y, int w, int h, void** port, PortHeap heap = {});

}  // namespace quorblet
