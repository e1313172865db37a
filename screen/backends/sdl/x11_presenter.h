// The window's pixels sent to an X server by the program itself, when the window is on one.
//
// SDL's window surface ends every update with a round trip to the server, so that each
// presentation costs a wake-up of its own. Here a small update is copied into the request
// (XPutImage) and goes without one; only a large one goes through shared memory and waits for
// the server to have read it. The first frame is in the server's memory before the window is
// mapped, and drawn by the server as the window appears.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "screen/backends/sdl/window_presenter.h"

namespace screen {

class X11Presenter final : public WindowPresenter {
 public:
  // Null when the window is not on an X server, or its pixels are not 32-bit xRGB in this
  // machine's byte order: SDL's window surface then presents instead.
  static std::unique_ptr<X11Presenter> Open(SDL_Window* window);
  ~X11Presenter() override;
  X11Presenter(const X11Presenter&) = delete;
  X11Presenter& operator=(const X11Presenter&) = delete;

  // The window's size as the X server has it, which SDL's idea of it may not yet be (a round
  // trip: asked only when the window may have changed).
  bool WindowSize(int& w, int& h);
  // Whether a window manager manages the screen; without one, nobody but the program places
  // and sizes its window (a kiosk started from xinit or the display manager).
  bool Managed();
  // Moves and sizes the window on the screen, and gives where it was before; only for a window
  // no manager manages (one that does places the window itself).
  PixelBox Place(const PixelBox& where);

  // A picture of w x h pixels (its contents undefined); false when it cannot be had.
  bool Resize(int w, int h);
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Pixel (x, y) is Pixels()[y * Pitch() / 4 + x], 0xFFRRGGBB.
  std::uint32_t* Pixels() { return pixels_; }
  int Pitch() const { return width_ * 4; }

  // Sends the boxes of the picture to the window.
  void Send(const PixelBox* boxes, int count) override;
  // Maps the window with the whole picture drawn in it as it appears (call in place of sending
  // the first frame, before SDL shows the window). Without a window manager the program maps
  // the window and the server copies the picture in at once; under one, which maps the window
  // when it is ready, the picture is the window's background until then.
  void MapWithPicture();
  // At the first exposure after MapWithPicture: true when that exposure already shows what the
  // window should, the picture and nothing sent since (the window's background is black again
  // from here on).
  bool TakeMapExposure() override;

  // As the window backend asks: the window's size from the server (SDL's where the server does
  // not answer), the picture as the canvas, MapWithPicture as the first frame, and a full
  // screen made by the program itself where no window manager makes it.
  Size WindowPixels() override;
  Canvas Resize(bool mayHaveChanged) override;
  std::uint32_t Colour(std::uint8_t r, std::uint8_t g, std::uint8_t b) const override;
  bool ShowFirstFrame() override;
  void FullScreenChanged(bool fullScreen) override;

  struct X;

 private:
  X11Presenter() = default;
  void Release();
  std::unique_ptr<X> x_;
  SDL_Window* sdlWindow_ = nullptr;
  std::optional<PixelBox>
      windowedPlace_;  // where the window was before the program covered the screen
  std::uint32_t* pixels_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  bool pictureAtMap_ = false;
  bool sentSinceMap_ = false;
  bool backgroundSet_ = false;
};

}  // namespace screen
