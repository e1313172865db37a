#include "screen/backends/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <deque>
#include <iostream>
#include <thread>

#include "screen/backends/sdl/key_translation.h"
#include "screen/palette.h"

namespace screen {

namespace {

constexpr int kAudioRate = 44100;
constexpr Uint32 kEmptyPollWaitMs = 10;  // one wait stands for this many empty polls
constexpr double kPauseIterationMs = 0.1;

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

}  // namespace

struct SdlBackend::Impl {
  FileSystem* files = nullptr;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* frameTexture = nullptr;   // 640 x 350, nearest
  SDL_Texture* scaledTexture = nullptr;  // whole multiples of 640 x 350, sampled linearly
  int scaledX = 0, scaledY = 0;
  // The audio device is open only while tones play, so that a waiting program has no audio
  // thread waking up.
  bool audioAvailable = false;
  SDL_AudioDeviceID audio = 0;
  Clock::time_point audioUntil{};

  void OpenAudio() {
    if (audio != 0 || !audioAvailable) return;
    SDL_AudioSpec want{};
    want.freq = kAudioRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    SDL_AudioSpec have{};
    audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (audio == 0) {
      audioAvailable = false;
      return;
    }
    SDL_PauseAudioDevice(audio, 0);
  }
  void CloseAudioWhenDone() {
    if (audio != 0 && Clock::now() > audioUntil && SDL_GetQueuedAudioSize(audio) == 0) {
      SDL_CloseAudioDevice(audio);
      audio = 0;
    }
  }
  std::deque<RawKey> keys;
  char suppressText = 0;
  std::uint64_t presentedGeneration = ~0ULL;
  int presentedBackground = -1;
  bool windowDirty = true;
  bool closing = false;  // resized or exposed: present again
  Clock::time_point lastPresent{};
  double refreshMs = 1000.0 / 60;
  long freePolls = 0;  // empty polls already paid for by a wait
  std::vector<std::uint32_t> argb = std::vector<std::uint32_t>(kWidth * kHeight);

  void HandleEvent(const SDL_Event& e);
  void Pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
  }
  void Present(const FrameView& frame);
  bool NeedsPresent(const FrameView& frame) const {
    return windowDirty || frame.generation != presentedGeneration ||
           frame.background != presentedBackground;
  }
  void ToggleFullScreen() {
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    windowDirty = true;
  }
};

void SdlBackend::Impl::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      closing = true;  // the keys typed before still reach the program
      break;
    case SDL_KEYDOWN: {
      suppressText = 0;
      const KeyAction a = TranslateKeyDown(e.key.keysym.sym, e.key.keysym.mod);
      if (a.kind == KeyAction::Kind::ToggleFullScreen) {
        if (!e.key.repeat) ToggleFullScreen();
      } else if (a.kind == KeyAction::Kind::Key) {
        keys.push_back(a.key);
        suppressText = a.suppressText;
      }
      break;
    }
    case SDL_TEXTINPUT: {
      std::string_view text = e.text.text;
      if (suppressText != 0 && text.size() == 1 && text[0] == suppressText) {
        suppressText = 0;
        break;
      }
      std::vector<RawKey> typed;
      TranslateText(text, typed);
      keys.insert(keys.end(), typed.begin(), typed.end());
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
          e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        windowDirty = true;
      }
      break;
    default:
      break;
  }
}

void SdlBackend::Impl::Present(const FrameView& frame) {
  for (int i = 0; i < kWidth * kHeight; ++i) {
    const Rgb c = DisplayColour(frame.pixels[i], frame.background);
    argb[i] = 0xFF000000u | (Uint32{c.r} << 16) | (Uint32{c.g} << 8) | c.b;
  }
  SDL_UpdateTexture(frameTexture, nullptr, argb.data(), kWidth * 4);

  // The largest 4:3 area that fits the window.
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer, &outW, &outH);
  int areaW = outW, areaH = outW * 3 / 4;
  if (areaH > outH) {
    areaH = outH;
    areaW = outH * 4 / 3;
  }
  // Sharp bilinear: whole-factor nearest scaling first, then linear onto the area.
  const int kx = std::max(1, areaW / kWidth), ky = std::max(1, areaH / kHeight);
  if (!scaledTexture || kx != scaledX || ky != scaledY) {
    if (scaledTexture) SDL_DestroyTexture(scaledTexture);
    scaledTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                      kWidth * kx, kHeight * ky);
    if (scaledTexture) SDL_SetTextureScaleMode(scaledTexture, SDL_ScaleModeLinear);
    scaledX = kx;
    scaledY = ky;
  }
  SDL_Rect area{(outW - areaW) / 2, (outH - areaH) / 2, areaW, areaH};
  if (scaledTexture) {
    SDL_SetRenderTarget(renderer, scaledTexture);
    SDL_RenderCopy(renderer, frameTexture, nullptr, nullptr);
    SDL_SetRenderTarget(renderer, nullptr);
  }
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, scaledTexture ? scaledTexture : frameTexture, nullptr, &area);
  SDL_RenderPresent(renderer);
  presentedGeneration = frame.generation;
  presentedBackground = frame.background;
  windowDirty = false;
  lastPresent = Clock::now();
}

std::unique_ptr<SdlBackend> SdlBackend::Create(FileSystem& files) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The picture is small: SDL's software renderer draws it without loading a GPU driver stack
  // (tens of megabytes). SDL_RENDER_DRIVER in the environment still picks another renderer.
  SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::cerr << "incline-lab: cannot open a window: " << SDL_GetError() << "\n";
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->files = &files;

  // A 4:3 window that fits the desktop: as large as 1.5 x 720 or 85% of the usable height.
  SDL_Rect usable{0, 0, 1280, 960};
  SDL_GetDisplayUsableBounds(0, &usable);
  int h = std::min(720, usable.h * 85 / 100);
  h = std::max(h, 350);
  const int w = h * 4 / 3;
  impl->window = SDL_CreateWindow("Incline Lab", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                                  h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!impl->window) {
    std::cerr << "incline-lab: cannot open a window: " << SDL_GetError() << "\n";
    SDL_Quit();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(impl->window, 320, 240);
  impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_TARGETTEXTURE);
  if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, 0);
  if (!impl->renderer) {
    std::cerr << "incline-lab: cannot draw in the window: " << SDL_GetError() << "\n";
    SDL_DestroyWindow(impl->window);
    SDL_Quit();
    return nullptr;
  }
  impl->frameTexture = SDL_CreateTexture(impl->renderer, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight);
  SDL_SetTextureScaleMode(impl->frameTexture, SDL_ScaleModeNearest);
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0) {
    impl->refreshMs = 1000.0 / mode.refresh_rate;
  }

  // Sound is optional: without a device the program runs on silently.
  impl->audioAvailable = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  SDL_StartTextInput();
  return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(impl)));
}

SdlBackend::SdlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlBackend::~SdlBackend() {
  if (impl_->audio != 0) SDL_CloseAudioDevice(impl_->audio);
  if (impl_->scaledTexture) SDL_DestroyTexture(impl_->scaledTexture);
  if (impl_->frameTexture) SDL_DestroyTexture(impl_->frameTexture);
  SDL_DestroyRenderer(impl_->renderer);
  SDL_DestroyWindow(impl_->window);
  SDL_Quit();
}

bool SdlBackend::PollKey(const FrameView& frame, RawKey& key) {
  Impl& m = *impl_;
  // Empty polls already paid for by the last wait return at once; a key that arrives meanwhile
  // is read by the next wait, which returns as soon as it comes.
  if (m.keys.empty() && m.freePolls > 0) {
    --m.freePolls;
    return false;
  }
  m.Pump();
  if (m.closing && m.keys.empty()) throw ProgramEnd{0, false};
  if (m.keys.empty()) {
    // A changed picture reaches the window at most once per display refresh.
    if (m.NeedsPresent(frame) && MsSince(m.lastPresent) >= m.refreshMs) m.Present(frame);
    // Wait for an event; the milliseconds waited stand for as many empty polls.
    Uint32 timeout = kEmptyPollWaitMs;
    if (m.NeedsPresent(frame)) {
      const double due = m.refreshMs - MsSince(m.lastPresent);
      timeout = static_cast<Uint32>(std::clamp(due, 1.0, double{kEmptyPollWaitMs}));
    }
    m.CloseAudioWhenDone();
    const Clock::time_point start = Clock::now();
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, static_cast<int>(timeout))) m.HandleEvent(e);
    m.Pump();
    m.freePolls = std::max(0L, std::lround(MsSince(start)) - 1);
    if (m.closing && m.keys.empty()) throw ProgramEnd{0, false};
    if (m.keys.empty()) return false;
  }
  key = m.keys.front();
  m.keys.pop_front();
  m.freePolls = 0;
  return true;
}

void SdlBackend::Pause(long iterations, const FrameView& frame) {
  Impl& m = *impl_;
  const Clock::time_point start = Clock::now();
  m.Pump();
  if (m.closing) throw ProgramEnd{0, false};
  if (m.NeedsPresent(frame)) {
    // Every step of an animation is shown, each in a display refresh of its own; the wait for
    // the refresh counts as part of the pause.
    const double due = m.refreshMs - MsSince(m.lastPresent);
    if (due > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(due));
    m.Present(frame);
  }
  const double total = static_cast<double>(iterations) * kPauseIterationMs;
  for (;;) {
    const double left = total - MsSince(start);
    if (left <= 0) break;
    std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(std::min(left, 10.0)));
    m.Pump();
    if (m.closing) throw ProgramEnd{0, false};
  }
}

void SdlBackend::PlayTone(int freq_hz, float duration_ticks) {
  Impl& m = *impl_;
  if (freq_hz <= 0 || !(duration_ticks > 0)) return;
  m.OpenAudio();
  if (m.audio == 0) return;
  const auto samples =
      static_cast<std::size_t>(std::min(duration_ticks, 200.0f) / 18.2f * kAudioRate);
  std::vector<Sint16> wave(samples);
  const double half = kAudioRate / (2.0 * freq_hz);
  for (std::size_t i = 0; i < samples; ++i) {
    wave[i] = (static_cast<long>(static_cast<double>(i) / half) % 2) ? -6000 : 6000;
  }
  SDL_QueueAudio(m.audio, wave.data(), static_cast<Uint32>(samples * sizeof(Sint16)));
  const Uint32 queuedMs = SDL_GetQueuedAudioSize(m.audio) / sizeof(Sint16) * 1000 / kAudioRate;
  m.audioUntil = Clock::now() + std::chrono::milliseconds(queuedMs + 500);
}

ClockReading SdlBackend::Now() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  const double fraction =
      std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(t)).count();
  return ClockReading{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                      local.tm_hour,        local.tm_min,     local.tm_sec + fraction};
}

FileSystem& SdlBackend::Files() {
  return *impl_->files;
}

void SdlBackend::PresentNow(const FrameView& frame) {
  impl_->Present(frame);
}

}  // namespace screen
