// What puts the window's pixels on the screen. The window backend scales the picture into a
// canvas of 32-bit window pixels and hands over the boxes it rewrote; a presenter owns that
// canvas and sends the boxes. Chosen once, when the window is made: on an X server whose pixels
// are 32-bit xRGB the program sends them itself (x11_presenter.h), elsewhere, or when
// INCLINE_LAB_PRESENTER=sdl asks for it, SDL's window surface does.
#pragma once

#include <cstdint>
#include <memory>

#include "screen/backends/sdl/window_layout.h"

struct SDL_Window;

namespace screen {

struct PixelBox {
  int x = 0, y = 0, w = 0, h = 0;
};

// The window pixels drawn into: `size.w` 32-bit pixels a row, `pitch` bytes apart; `format`
// says how a colour is written in them (it changes only with a new canvas).
struct Canvas {
  std::uint8_t* base = nullptr;
  int pitch = 0;
  Size size;
  std::uint32_t format = 0;
};

class WindowPresenter {
 public:
  virtual ~WindowPresenter() = default;

  // The window's size in pixels as it stands now.
  virtual Size WindowPixels() = 0;
  // A canvas as large as the window, its pixels kept from the frame before while the size
  // stays; the window is asked for its size again only when `mayHaveChanged`. A null base when
  // none can be had.
  virtual Canvas Resize(bool mayHaveChanged) = 0;
  // The canvas's pixel value of a colour.
  virtual std::uint32_t Colour(std::uint8_t r, std::uint8_t g, std::uint8_t b) const = 0;
  // Sends the boxes of the canvas that changed to the window.
  virtual void Send(const PixelBox* boxes, int count) = 0;
  // Shows the hidden window with the canvas as drawn: true when it appears with that picture
  // already in it (nothing is to be sent), false when the whole canvas is still to be sent.
  virtual bool ShowFirstFrame() = 0;
  // At an exposure: true when it is the first after ShowFirstFrame and already shows what the
  // window should (the window need not be drawn again).
  virtual bool TakeMapExposure() { return false; }
  // The window went full screen or back, or is shown for the first time in either: where no
  // window manager does it, the presenter places the window itself.
  virtual void FullScreenChanged(bool /*fullScreen*/) {}
};

// The presenter for `window` (which outlives it); null when the window can be drawn in no way.
std::unique_ptr<WindowPresenter> OpenWindowPresenter(SDL_Window* window);

}  // namespace screen
