// The window backend under SDL's offscreen driver, and its key translation table.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "app/program.h"
#include "screen/backends/sdl/key_translation.h"
#include "screen/backends/sdl/sdl_backend.h"
#include "screen/backends/files/memory_file_system.h"
#include "screen/screen.h"

// SDL's dynamically loaded drivers keep allocations for the life of the process; the leak
// checker runs on the program's own code in the other tests.
extern "C" const char* __lsan_default_options() {
  return "detect_leaks=0";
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
  s.SetColors(8, 7);
  PushKeyDown(SDLK_KP_4, KMOD_NUM);
  PushText("4");  // the same press: delivered once
  PushText("Ж");
  PushKeyDown(SDLK_END, KMOD_LCTRL);
  std::vector<std::string> got;
  for (int i = 0; i < 200 && got.size() < 3; ++i) {
    std::string k = s.PollKey();
    if (!k.empty()) got.push_back(k);
  }
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0], "4");
  EXPECT_EQ(got[1], "\x86");
  EXPECT_EQ(got[2], std::string("\0\x75", 2));
  s.Pause(20);  // presents and returns
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_THROW(
      {
        for (;;) s.PollKey();
      },
      screen::ProgramEnd);
}

TEST(SdlBackend, RunsTheProgramUntilTheWindowCloses) {
  screen::MemoryFileSystem files;
  auto backend = screen::SdlBackend::Create(files);
  ASSERT_NE(backend, nullptr);
  screen::Screen s(*backend);
  shared::LabSession session;
  PushKeyDown(SDLK_DOWN);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  const app::RunOutcome outcome = app::RunProgram(s, session);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(session.menuItem, 2);
  EXPECT_EQ(s.CharacterAt(3, 37), 'M');
}
