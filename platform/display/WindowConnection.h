#pragma once

struct SDL_Window;

namespace platform {

// The descriptor of the window system's connection behind a window (X11's display socket), which the loop
// watches so that input ends its wait; -1 when the window system offers none that can be watched.
int windowConnectionDescriptor(SDL_Window* window);

}  // namespace platform
