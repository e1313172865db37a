#include "screen/backends/sdl/window_presenter.h"

#include <SDL.h>

#include <vector>

#include "screen/backends/sdl/x11_presenter.h"

namespace screen {

namespace {

// SDL's window surface: the canvas is the surface itself, or, where the window's pixels are not
// 32-bit, a 32-bit copy whose changed boxes are converted into it before each update.
class SurfacePresenter final : public WindowPresenter {
 public:
  explicit SurfacePresenter(SDL_Window* window) : window_(window) {}
  ~SurfacePresenter() override {
    if (staging_) SDL_FreeSurface(staging_);
  }
  SurfacePresenter(const SurfacePresenter&) = delete;
  SurfacePresenter& operator=(const SurfacePresenter&) = delete;

  Size WindowPixels() override {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    return surface ? Size{surface->w, surface->h} : Size{};
  }

  // SDL keeps the surface as long as the window's size stays, and makes a new one after a
  // change; asking for it costs nothing when nothing changed.
  Canvas Resize(bool) override {
    surface_ = SDL_GetWindowSurface(window_);
    if (!surface_) return Canvas{};
    if (surface_->format->BytesPerPixel == 4) {
      if (staging_) SDL_FreeSurface(staging_);
      staging_ = nullptr;
    } else if (!staging_ || staging_->w != surface_->w || staging_->h != surface_->h) {
      if (staging_) SDL_FreeSurface(staging_);
      staging_ =
          SDL_CreateRGBSurfaceWithFormat(0, surface_->w, surface_->h, 32, SDL_PIXELFORMAT_ARGB8888);
      if (!staging_) return Canvas{};
    }
    SDL_Surface* target = staging_ ? staging_ : surface_;
    return Canvas{static_cast<std::uint8_t*>(target->pixels), target->pitch,
                  Size{target->w, target->h}, surface_->format->format};
  }

  std::uint32_t Colour(std::uint8_t r, std::uint8_t g, std::uint8_t b) const override {
    const SDL_Surface* target = staging_ ? staging_ : surface_;
    return target ? SDL_MapRGB(target->format, r, g, b) : 0;
  }

  void Send(const PixelBox* boxes, int count) override {
    if (!surface_ || count <= 0) return;
    rects_.clear();
    for (int i = 0; i < count; ++i) {
      rects_.push_back(SDL_Rect{boxes[i].x, boxes[i].y, boxes[i].w, boxes[i].h});
      if (staging_) {
        SDL_Rect to = rects_.back();
        SDL_BlitSurface(staging_, &rects_.back(), surface_, &to);
      }
    }
    SDL_UpdateWindowSurfaceRects(window_, rects_.data(), count);
  }

  // Shown first, then sent: SDL has no way to put pixels in a window before it is mapped.
  bool ShowFirstFrame() override {
    SDL_ShowWindow(window_);
    return false;
  }

 private:
  SDL_Window* window_;
  SDL_Surface* surface_ = nullptr;
  SDL_Surface* staging_ = nullptr;  // only while the window's pixels are not 32-bit
  std::vector<SDL_Rect> rects_;
};

}  // namespace

std::unique_ptr<WindowPresenter> OpenWindowPresenter(SDL_Window* window) {
  // INCLINE_LAB_PRESENTER=sdl leaves the pixels to SDL's window surface also on an X server,
  // for a server on which the program's own way of sending them goes wrong.
  const char* choice = SDL_getenv("INCLINE_LAB_PRESENTER");
  if (!choice || SDL_strcasecmp(choice, "sdl") != 0) {
    if (std::unique_ptr<X11Presenter> x = X11Presenter::Open(window)) return x;
  }
  if (!SDL_GetWindowSurface(window)) return nullptr;
  return std::make_unique<SurfacePresenter>(window);
}

}  // namespace screen
