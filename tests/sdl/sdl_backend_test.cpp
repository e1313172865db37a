// The window backend under SDL's offscreen driver, and its key translation table.
#include <gtest/gtest.h>

#include <SDL.h>

#include <png.h>

#include <sys/mount.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "app/program.h"
#include "report/lab_report.h"
#include "results/report_documents.h"
#include "screen/backends/files/memory_file_system.h"
#include "screen/backends/sdl/key_translation.h"
#include "screen/backends/sdl/sdl_backend.h"
#include "screen/cp866.h"
#include "screen/palette.h"
#include "screen/screen.h"
#include "window_pixels.h"

// SDL's dynamically loaded drivers keep allocations for the life of the process; the leak
// checker runs on the program's own code in the other tests.
extern "C" const char* __lsan_default_options() {
  return "detect_leaks=0";
}
// Where the checker runs all the same (ASAN_OPTIONS=detect_leaks=1): fontconfig's patterns,
// held for the process by the report's font map (tests/lsan-fontconfig.supp).
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

namespace {

// No display and no sound card needed.
const bool kHeadlessDrivers = [] {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  return true;
}();

}  // namespace

using screen::KeyAction;
using screen::RawKey;

TEST(KeyTranslation, KeysWithoutCharactersAndTheKeypad) {
  struct Case {
    SDL_Keycode sym;
    Uint16 mod;
    KeyAction::Kind kind;
    int code, scan;
  } cases[] = {
      {SDLK_RETURN, 0, KeyAction::Kind::Key, 13, 0},
      {SDLK_ESCAPE, 0, KeyAction::Kind::Key, 27, 0},
      {SDLK_BACKSPACE, 0, KeyAction::Kind::Key, 8, 0},
      {SDLK_F1, 0, KeyAction::Kind::Key, 0, 59},
      {SDLK_F3, 0, KeyAction::Kind::Key, 0, 61},
      {SDLK_F10, 0, KeyAction::Kind::Key, 0, 68},
      {SDLK_HOME, 0, KeyAction::Kind::Key, 0, 71},
      {SDLK_UP, 0, KeyAction::Kind::Key, 0, 72},
      {SDLK_PAGEUP, 0, KeyAction::Kind::Key, 0, 73},
      {SDLK_LEFT, 0, KeyAction::Kind::Key, 0, 75},
      {SDLK_RIGHT, 0, KeyAction::Kind::Key, 0, 77},
      {SDLK_END, 0, KeyAction::Kind::Key, 0, 79},
      {SDLK_END, KMOD_LCTRL, KeyAction::Kind::Key, 0, 117},
      {SDLK_DOWN, 0, KeyAction::Kind::Key, 0, 80},
      {SDLK_PAGEDOWN, 0, KeyAction::Kind::Key, 0, 81},
      {SDLK_INSERT, 0, KeyAction::Kind::Key, 0, 82},
      {SDLK_DELETE, 0, KeyAction::Kind::Key, 0, 83},
      {SDLK_TAB, 0, KeyAction::Kind::Key, 9, 0},
      {SDLK_TAB, KMOD_LSHIFT, KeyAction::Kind::Key, 0, 15},
      {SDLK_KP_7, KMOD_NUM, KeyAction::Kind::Key, '7', 0},
      {SDLK_KP_PERIOD, KMOD_NUM, KeyAction::Kind::Key, '.', 0},
      {SDLK_KP_7, 0, KeyAction::Kind::Key, 0, 71},
      {SDLK_KP_1, KMOD_RCTRL, KeyAction::Kind::Key, 0, 117},
      {SDLK_KP_0, 0, KeyAction::Kind::Key, 0, 82},
      {SDLK_KP_PERIOD, 0, KeyAction::Kind::Key, 0, 83},
      {SDLK_KP_5, 0, KeyAction::Kind::None, 0, 0},
      {SDLK_a, 0, KeyAction::Kind::None, 0, 0},  // text input delivers it
      {SDLK_SPACE, 0, KeyAction::Kind::None, 0, 0},
      {SDLK_F11, 0, KeyAction::Kind::ToggleFullScreen, 0, 0},
      {SDLK_RETURN, KMOD_LALT, KeyAction::Kind::ToggleFullScreen, 0, 0},
      // The window's own keys.
      {SDLK_c, KMOD_LCTRL, KeyAction::Kind::CopyText, 0, 0},
      {SDLK_c, KMOD_RCTRL | KMOD_NUM, KeyAction::Kind::CopyText, 0, 0},
      {SDLK_INSERT, KMOD_LCTRL, KeyAction::Kind::CopyText, 0, 0},
      {SDLK_KP_0, KMOD_RCTRL, KeyAction::Kind::CopyText, 0, 0},  // Insert on the keypad
      {SDLK_KP_0, KMOD_RCTRL | KMOD_NUM, KeyAction::Kind::Key, '0', 0},
      {SDLK_c, 0, KeyAction::Kind::None, 0, 0},
      {SDLK_c, KMOD_LCTRL | KMOD_LALT, KeyAction::Kind::None, 0, 0},
      {SDLK_PRINTSCREEN, 0, KeyAction::Kind::SavePicture, 0, 0},
      {SDLK_PRINTSCREEN, KMOD_LALT, KeyAction::Kind::SavePicture, 0, 0},
      {SDLK_p, KMOD_LCTRL, KeyAction::Kind::SaveReport, 0, 0},
      {SDLK_p, KMOD_RCTRL | KMOD_SHIFT, KeyAction::Kind::SaveReport, 0, 0},
      {SDLK_p, 0, KeyAction::Kind::None, 0, 0},
      {SDLK_p, KMOD_LCTRL | KMOD_LALT, KeyAction::Kind::None, 0, 0},
  };
  for (const Case& c : cases) {
    const KeyAction a = screen::TranslateKeyDown(c.sym, c.mod);
    EXPECT_EQ(a.kind, c.kind) << SDL_GetKeyName(c.sym) << " mod " << c.mod;
    if (c.kind == KeyAction::Kind::Key) {
      EXPECT_EQ(a.key.code, c.code) << SDL_GetKeyName(c.sym);
      EXPECT_EQ(a.key.scan, c.scan) << SDL_GetKeyName(c.sym);
    }
  }
  EXPECT_EQ(screen::TranslateKeyDown(SDLK_KP_3, KMOD_NUM).suppressText, '3');
  // Ctrl with the key where C is, in a Cyrillic layout (keycode of the letter с).
  EXPECT_EQ(screen::TranslateKeyDown(0x441, KMOD_LCTRL, SDL_SCANCODE_C).kind,
            KeyAction::Kind::CopyText);
  EXPECT_EQ(screen::TranslateKeyDown(0x441, 0, SDL_SCANCODE_C).kind, KeyAction::Kind::None);
  // Ctrl with the key where P is (the letter з).
  EXPECT_EQ(screen::TranslateKeyDown(0x437, KMOD_LCTRL, SDL_SCANCODE_P).kind,
            KeyAction::Kind::SaveReport);
}

TEST(KeyTranslation, TextBecomesCodePage866) {
  std::vector<RawKey> keys;
  screen::TranslateText("7,Жя ", keys);
  ASSERT_EQ(keys.size(), 5u);
  EXPECT_EQ(keys[0].code, '7');
  EXPECT_EQ(keys[1].code, ',');
  EXPECT_EQ(keys[2].code, 0x86);
  EXPECT_EQ(keys[3].code, 0xEF);
  EXPECT_EQ(keys[4].code, ' ');
  keys.clear();
  screen::TranslateText("€", keys);  // not in the code page
  EXPECT_TRUE(keys.empty());
}

namespace {

void PushKeyDown(SDL_Keycode sym, Uint16 mod = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  SDL_PushEvent(&e);
}

// The window closed: the run ends once the keys before it are read.
// The backend's window: the one window there is (each test makes its own backend).
SDL_Window* TheWindow() {
  for (Uint32 id = 1; id < (1u << 16); ++id) {
    if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
  }
  return nullptr;
}

// The window's pixels as SDL's window surface holds them, 0xRRGGBB row by row, and their size.
std::vector<std::uint32_t> ReadWindow(int& width, int& height) {
  width = height = 0;
  SDL_Window* window = TheWindow();
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!surface) return {};
  width = surface->w;
  height = surface->h;
  std::vector<std::uint32_t> out(static_cast<std::size_t>(width) * height);
  SDL_ConvertPixels(width, height, surface->format->format, surface->pixels, surface->pitch,
                    SDL_PIXELFORMAT_RGB888, out.data(), width * 4);
  for (std::uint32_t& p : out) p &= 0xFFFFFFu;
  return out;
}

// Every window pixel set to one colour that no frame shows, so that the pixels a presentation
// rewrites stand out.
constexpr std::uint32_t kUnwritten = 0x123456;
void MarkWindow() {
  SDL_Surface* surface = SDL_GetWindowSurface(TheWindow());
  ASSERT_NE(surface, nullptr);
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0x12, 0x34, 0x56));
}

void PushQuit() {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
}

void PushText(const char* text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  SDL_strlcpy(e.text.text, text, sizeof e.text.text);
  SDL_PushEvent(&e);
}

}  // namespace

TEST(SdlBackend, DeliversKeysOnceAndEndsOnClose) {
  screen::MemoryFileSystem files;
  auto backend = screen::SdlBackend::Create(files);
  ASSERT_NE(backend, nullptr);
  screen::Screen s(*backend);
  s.ClearScreen();
  s.SetColors(screen::Ink::Attribute(8), screen::Ink::Attribute(7));
  PushKeyDown(SDLK_KP_4, KMOD_NUM);
  PushText("4");  // the same press: delivered once
  PushText("Ж");
  PushKeyDown(SDLK_END, KMOD_LCTRL);
  std::vector<screen::Key> got;
  for (int i = 0; i < 200 && got.size() < 3; ++i) {
    const screen::Key k = s.PollKey();
    if (!k.IsNone()) got.push_back(k);
  }
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0], screen::Key::Char('4'));
  EXPECT_EQ(got[1], screen::Key::Char('\x86'));
  EXPECT_EQ(got[2], screen::Key::Extended(0x75));
  s.Pause(20);  // presents and returns
  PushQuit();
  EXPECT_THROW(
      {
        for (;;) s.PollKey();
      },
      screen::ProgramEnd);
}

// A left click and a touch reach the program as pointer presses on the picture pixel under them,
// in arrival order with the keys; other buttons, SDL's mouse press made from a touch and clicks
// on the bars do not.
TEST(SdlBackend, ClicksAndTouchesBecomePointerPressesOnThePicture) {
  screen::MemoryFileSystem files;
  auto backend = screen::SdlBackend::Create(files);
  ASSERT_NE(backend, nullptr);
  screen::Screen s(*backend);
  s.ClearScreen();
  s.SetColors(screen::Ink::Attribute(8), screen::Ink::Attribute(7));
  s.Pause(1);  // presented once
  int w = 0, h = 0;
  ReadWindow(w, h);  // the offscreen window's surface is as large as the window
  ASSERT_GT(w, 0);
  const screen::Area a = screen::PictureArea(screen::Size{w, h});
  auto click = [](int x, int y, Uint8 button, Uint32 which) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  };
  click(a.x + a.w / 2, a.y + a.h / 4, SDL_BUTTON_LEFT, 0);
  PushKeyDown(SDLK_DOWN);
  click(a.x + 5, a.y + 5, SDL_BUTTON_RIGHT, 0);
  click(a.x + 5, a.y + 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
  if (a.x > 0) click(a.x - 1, a.y + 5, SDL_BUTTON_LEFT, 0);
  if (a.y > 0) click(a.x + 5, a.y - 1, SDL_BUTTON_LEFT, 0);
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.x = static_cast<float>(a.x + a.w - 1) / w;
  finger.tfinger.y = static_cast<float>(a.y + a.h - 1) / h;
  SDL_PushEvent(&finger);
  std::vector<screen::Input> got;
  for (int i = 0; i < 200 && got.size() < 3; ++i) {
    screen::Input in = s.PollInput();
    if (!in.key.IsNone() || in.pointer) got.push_back(in);
  }
  ASSERT_EQ(got.size(), 3u);
  ASSERT_TRUE(got[0].pointer);
  EXPECT_EQ(got[0].pointer->x, 320);
  EXPECT_EQ(got[0].pointer->y, 87);
  EXPECT_EQ(got[1].key, screen::Key::Extended(0x50));
  ASSERT_TRUE(got[2].pointer);
  EXPECT_EQ(got[2].pointer->x, 639);
  EXPECT_EQ(got[2].pointer->y, 349);
  for (int i = 0; i < 50; ++i) EXPECT_FALSE(s.PollInput().pointer);
}

// Esc on the menu is ignored: the keys after it still move the highlight, and only the closed
// window ends the run.
TEST(SdlBackend, RunsTheProgramUntilTheWindowCloses) {
  screen::MemoryFileSystem files;
  auto backend = screen::SdlBackend::Create(files);
  ASSERT_NE(backend, nullptr);
  screen::Screen s(*backend);
  shared::LabSession session;
  shared::SettingsStore settings(files);
  PushKeyDown(SDLK_DOWN);
  PushKeyDown(SDLK_ESCAPE);
  PushKeyDown(SDLK_DOWN);
  PushQuit();
  const app::RunOutcome outcome = app::RunProgram(s, session, settings);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(session.menuItem, 3);
  EXPECT_EQ(s.CharacterAt(3, 37), 'M');
}

// Only the changed part of the picture is rescaled, and the window then holds exactly what a
// whole rescaling would give: changes in separate places, one that is undone, a new background.
// A frame reaches the window within the pause that has it, as in an animation.
TEST(SdlBackend, PresentsOnlyTheChangesAndMatchesAWholeRescaling) {
  screen::MemoryFileSystem files;
  auto backend = screen::SdlBackend::Create(files);
  ASSERT_NE(backend, nullptr);
  std::vector<std::uint8_t> pixels = window_test::Checkered();
  std::vector<std::uint8_t> cells(screen::kRows * screen::kColumns, ' ');
  std::uint64_t generation = 1;
  auto present = [&](int background) {
    backend->Pause(1, screen::FrameView{pixels.data(), cells.data(), background, generation++});
  };
  present(0);
  int w = 0, h = 0;
  std::vector<std::uint32_t> window = ReadWindow(w, h);
  ASSERT_GE(w, 640);
  ASSERT_GE(h, 480);
  std::string where;
  EXPECT_EQ(window_test::CountDifferencesFromFullScaling(window, w, h, pixels.data(), 0, where), 0)
      << where;

  const screen::Area area = screen::PictureArea(screen::Size{w, h});
  const std::vector<std::uint32_t> whole = window;
  MarkWindow();
  pixels[0] = 15;                // a corner
  pixels[200 * 640 + 320] = 9;   // the middle
  pixels[201 * 640 + 322] = 14;  // the next row, two columns on
  pixels[349 * 640 + 639] = 12;  // the other corner
  const std::uint8_t kept = pixels[100 * 640 + 100];
  pixels[100 * 640 + 100] = 7;
  present(0);
  pixels[100 * 640 + 100] = kept;  // changed and changed back
  present(0);
  window = ReadWindow(w, h);
  // Each changed run of rows costs its own few window pixels, not the window; the pixels left
  // alone hold what the whole presentation before gave them.
  std::uint64_t rewritten = 0;
  for (std::size_t i = 0; i < window.size(); ++i) {
    if (window[i] == kUnwritten) {
      window[i] = whole[i];
    } else {
      ++rewritten;
    }
  }
  where.clear();
  EXPECT_EQ(window_test::CountDifferencesFromFullScaling(window, w, h, pixels.data(), 0, where), 0)
      << where;
  const std::uint64_t cell = static_cast<std::uint64_t>(area.w / 640 + 2) * (area.h / 350 + 2);
  EXPECT_GT(rewritten, 0u);
  EXPECT_LE(rewritten, 4 * cell + 3 * 2 * cell + 2 * cell);

  present(1);  // the background colour changes every attribute-0 pixel
  window = ReadWindow(w, h);
  where.clear();
  EXPECT_EQ(window_test::CountDifferencesFromFullScaling(window, w, h, pixels.data(), 1, where), 0)
      << where;
}

// --pixel-perfect: the largest whole multiple of 640 x 480 in the window, centred, each window
// pixel exactly the colour of the source pixel under its centre (no blend), black bars around;
// a click maps through the same area.
TEST(SdlBackend, PixelPerfectShowsSharpBlocksWithBars) {
  screen::MemoryFileSystem files;
  screen::WindowOptions options;
  options.pixelPerfect = true;
  auto backend = screen::SdlBackend::Create(files, options);
  ASSERT_NE(backend, nullptr);
  std::vector<std::uint8_t> pixels = window_test::Checkered();
  std::vector<std::uint8_t> cells(screen::kRows * screen::kColumns, ' ');
  backend->Pause(1, screen::FrameView{pixels.data(), cells.data(), 0, 1});
  int w = 0, h = 0;
  const std::vector<std::uint32_t> window = ReadWindow(w, h);
  const screen::Area a = screen::WholeMultipleArea(screen::Size{w, h});
  ASSERT_EQ(a.w % 640, 0) << w << "x" << h;
  ASSERT_EQ(a.h * 4, a.w * 3);
  const window_test::PixelMap cols(screen::kWidth, a.w), rows(screen::kHeight, a.h);
  int wrong = 0;
  std::string first;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint32_t want = 0;
      if (x >= a.x && x < a.x + a.w && y >= a.y && y < a.y + a.h) {
        want = window_test::Rgb(
            pixels[rows.SourceOf(y - a.y) * screen::kWidth + cols.SourceOf(x - a.x)], 0);
      }
      if (window[std::size_t(y) * w + x] != want && ++wrong <= 5) {
        first += "(" + std::to_string(x) + "," + std::to_string(y) + ")\n";
      }
    }
  }
  EXPECT_EQ(wrong, 0) << first;
}

// Ctrl+C, Ctrl+Insert and PrintScreen are served by the window: the text on the clipboard, a
// picture in the folder, and no key for the program, not even the text event of the press.
TEST(SdlBackend, WindowKeysCopyTheTextAndSaveThePictureWithoutAKeyForTheProgram) {
  const std::string folder = "/tmp/incline-sdl-keys-" + std::to_string(getpid());
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  screen::MemoryFileSystem files;
  auto backend = screen::SdlBackend::Create(files, screen::WindowOptions{false, folder, folder});
  ASSERT_NE(backend, nullptr);
  screen::Screen s(*backend);
  s.ClearScreen();
  s.SetColors(screen::Ink::Attribute(8), screen::Ink::Attribute(7));
  s.MoveTextCursor(2, 3);
  s.PrintText(screen::ToCp866("a = 2S/t² ± ") + "\x7f", screen::LineEnd::Yes);
  SDL_SetClipboardText("");
  PushKeyDown(SDLK_c, KMOD_LCTRL);
  PushText("c");
  PushKeyDown(SDLK_INSERT, KMOD_LCTRL);
  PushKeyDown(SDLK_PRINTSCREEN);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(s.PollKey(), screen::keys::kNone) << "poll " << i;
  char* clip = SDL_GetClipboardText();
  EXPECT_EQ(std::string(clip), "\n  a = 2S/t² ± Δ\n");
  SDL_free(clip);

  std::vector<std::filesystem::path> saved;
  for (const auto& e : std::filesystem::directory_iterator(folder)) saved.push_back(e.path());
  ASSERT_EQ(saved.size(), 1u);
  const std::string name = saved[0].filename().string();
  // incline-lab-YYYY-MM-DD-HHMMSS.png
  EXPECT_EQ(name.size(), std::string("incline-lab-2026-12-24-093000.png").size()) << name;
  EXPECT_EQ(name.rfind("incline-lab-20", 0), 0u) << name;
  EXPECT_EQ(name.substr(name.size() - 4), ".png");
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, saved[0].c_str())) << image.message;
  EXPECT_EQ(image.width, 1280u);
  EXPECT_EQ(image.height, 960u);
  EXPECT_TRUE(image.format & PNG_FORMAT_FLAG_COLORMAP);
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
  const screen::FrameView frame = s.View();
  for (int sy = 0; sy < screen::kHeight; ++sy) {
    for (int sx = 0; sx < screen::kWidth; ++sx) {
      // The centre of the source pixel's block: column 2 sx + 1, row (sy + 1/2) * 960 / 350.
      const int x = 2 * sx + 1, cy = ((2 * sy + 1) * 960) / 700;
      const std::uint8_t* p = &rgb[(static_cast<std::size_t>(cy) * 1280 + x) * 3];
      const screen::Rgb want =
          screen::DisplayColour(frame.pixels[sy * screen::kWidth + sx], frame.background);
      ASSERT_TRUE(p[0] == want.r && p[1] == want.g && p[2] == want.b) << sx << "," << sy;
    }
  }
  std::filesystem::remove_all(folder);
}

// On a real disk: a second picture in the same second gets a name of its own instead of
// overwriting the first, and a folder that cannot be written costs the picture, not the program.
TEST(SdlBackend, PicturesNeverOverwriteAndAFolderThatFailsLosesOnlyThePicture) {
  const std::string root = "/tmp/incline-sdl-pictures-" + std::to_string(getpid());
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root + "/ok");
  std::ofstream(root + "/file") << "not a folder";
  struct Case {
    std::string folder;
    std::size_t files;  // pictures expected in the folder after three presses
  } cases[] = {{root + "/ok", 3}, {root + "/missing", 0}, {root + "/file", 0}};
  for (const Case& c : cases) {
    screen::MemoryFileSystem files;
    auto backend =
        screen::SdlBackend::Create(files, screen::WindowOptions{false, c.folder, c.folder});
    ASSERT_NE(backend, nullptr);
    screen::Screen s(*backend);
    s.ClearScreen();
    for (int i = 0; i < 3; ++i) PushKeyDown(SDLK_PRINTSCREEN);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(s.PollKey(), screen::keys::kNone) << c.folder;
    std::size_t found = 0;
    std::error_code ec;
    if (std::filesystem::is_directory(c.folder, ec)) {
      for (const auto& e : std::filesystem::directory_iterator(c.folder)) {
        EXPECT_GT(std::filesystem::file_size(e.path()), 1000u) << e.path();
        ++found;
      }
    }
    EXPECT_EQ(found, c.files) << c.folder;
  }
  EXPECT_FALSE(std::filesystem::exists(root + "/missing"));
  std::filesystem::remove_all(root);
}

namespace {

// The title of the one window open.
std::string WindowTitle() {
  for (Uint32 id = 1024; id > 0; --id) {
    if (SDL_Window* w = SDL_GetWindowFromID(id)) return SDL_GetWindowTitle(w);
  }
  return "";
}

// The name stamp the window gives a file saved `ahead` seconds from now.
std::string StampAhead(int ahead) {
  const std::time_t t = std::time(nullptr) + ahead;
  std::tm local{};
  localtime_r(&t, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
  return stamp;
}

}  // namespace

// On a real disk, the title says why a report or a picture was not saved: every name of the
// second taken, a folder that cannot be written, a full disk (where a small one can be mounted).
TEST(SdlBackend, TheTitleNamesWhyAFileWasNotSaved) {
  const std::string root = "/tmp/incline-sdl-why-" + std::to_string(getpid());
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root + "/taken");
  std::filesystem::create_directories(root + "/full");
  // All 99 report names of this second and of the next minute, by a PDF or a CSV of that name:
  // on a loaded machine making the window can take seconds.
  constexpr int kSecondsTaken = 60;
  for (int ahead = 0; ahead < kSecondsTaken; ++ahead) {
    const std::string stamp = StampAhead(ahead);
    for (int n = 1; n <= 99; ++n) {
      std::ofstream(root + "/taken/incline-lab-report-" + stamp +
                    (n > 1 ? "-" + std::to_string(n) : "") + (n % 2 ? ".pdf" : ".csv"))
          << "taken";
    }
  }
  const bool full =
      geteuid() == 0 && mount("tmpfs", (root + "/full").c_str(), "tmpfs", 0, "size=16k") == 0;
  if (full) {
    // Filled to the last block.
    std::ofstream filler(root + "/full/filler", std::ios::binary);
    const std::string block(512, 'x');
    for (int i = 0; i < 64 && filler; ++i) filler.write(block.data(), block.size()).flush();
  }
  report::ReportInput in;
  in.experiments.push_back({2.5f, 0.8f, 0.256f, "2.5", ".8"});
  in.meanAcceleration = 0.256f;
  in.absoluteError = 0.043f;
  const report::LabReport r = report::MakeLabReport(in);
  struct Case {
    std::string folder;
    SDL_Keycode key;
    Uint16 mod;
    const char* title;
  } cases[] = {
      {root + "/taken", SDLK_p, KMOD_LCTRL,
       "Incline Lab — отчёт не сохранён: в эту секунду свободных имён файла не осталось"},
      {root + "/missing", SDLK_p, KMOD_LCTRL,
       "Incline Lab — отчёт не сохранён: в папку /tmp/incline-sdl-why-"},
      {root + "/missing", SDLK_PRINTSCREEN, 0,
       "Incline Lab — снимок не сохранён: в папку /tmp/incline-sdl-why-"},
      {root + "/full", SDLK_p, KMOD_LCTRL, "Incline Lab — отчёт не сохранён: диск переполнен"},
      {root + "/full", SDLK_PRINTSCREEN, 0, "Incline Lab — снимок не сохранён: диск переполнен"},
  };
  for (const Case& c : cases) {
    if (c.folder == root + "/full" && !full) continue;
    SCOPED_TRACE(c.folder + " " + std::to_string(c.key));
    screen::MemoryFileSystem files;
    auto backend =
        screen::SdlBackend::Create(files, screen::WindowOptions{false, c.folder, c.folder});
    ASSERT_NE(backend, nullptr);
    screen::Screen s(*backend);
    s.ClearScreen();
    backend->OfferReport(results::ReportDocuments(r, texts::Current().report));
    PushKeyDown(c.key, c.mod);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(s.PollKey(), screen::keys::kNone);
    EXPECT_EQ(WindowTitle().rfind(c.title, 0), 0u) << WindowTitle();
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root + "/taken"), {}),
            kSecondsTaken * 99);
  if (full) {
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root + "/full"), {}), 1);
    umount2((root + "/full").c_str(), MNT_DETACH);
  }
  std::filesystem::remove_all(root);
}
