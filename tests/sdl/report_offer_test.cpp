// The window and the documents of the report it is offered: the PDF is made only when the pupil
// asks for the report (Ctrl+P), and an offer with no PDF (the program's start offers only the
// page that there is nothing to report yet) saves nothing.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "screen/backends/files/memory_file_system.h"
#include "screen/backends/sdl/sdl_backend.h"
#include "screen/screen.h"
#include "texts/catalogue.h"

namespace {

namespace fs = std::filesystem;

// No display and no sound card needed.
const bool kHeadlessDrivers = [] {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  return true;
}();

void PressCtrlP() {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_p;
  e.key.keysym.mod = KMOD_LCTRL;
  SDL_PushEvent(&e);
}

std::string Title() {
  for (Uint32 id = 1024; id > 0; --id) {
    if (SDL_Window* w = SDL_GetWindowFromID(id)) return SDL_GetWindowTitle(w);
  }
  return "";
}

int FilesIn(const fs::path& d) {
  return static_cast<int>(std::distance(fs::directory_iterator(d), {}));
}

TEST(WindowReport, ThePdfIsMadeOnlyOnCtrlP) {
  const fs::path d = fs::temp_directory_path() / ("incline-offer-" + std::to_string(::getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  int pdfs = 0, pages = 0;
  const screen::Documents report = {
      {screen::DocumentKind::kPdf,
       [&pdfs](std::string&) {
         ++pdfs;
         return std::string("%PDF-1.5 made");
       }},
      {screen::DocumentKind::kCsv, [](std::string&) { return std::string("1;2,5;0,8\r\n"); }},
      {screen::DocumentKind::kHtml,
       [&pages](std::string&) {
         ++pages;
         return std::string("<p>");
       }},
  };
  screen::MemoryFileSystem files;
  auto backend =
      screen::SdlBackend::Create(files, screen::WindowOptions{false, d.string(), d.string()});
  ASSERT_NE(backend, nullptr);
  screen::Screen s(*backend);
  s.ClearScreen();

  // Only the page that there is nothing yet: Ctrl+P says so and writes nothing.
  s.OfferReport({report[2]});
  PressCtrlP();
  for (int i = 0; i < 20; ++i) s.PollKey();
  EXPECT_NE(Title().find(texts::Current().program.noReport), std::string::npos) << Title();
  EXPECT_EQ(FilesIn(d), 0);

  s.OfferReport(report);
  for (int i = 0; i < 20; ++i) s.PollKey();
  s.ResultsShown(true);
  s.ResultsShown(false);
  EXPECT_EQ(pdfs, 0);
  PressCtrlP();
  for (int i = 0; i < 20; ++i) s.PollKey();
  EXPECT_EQ(pdfs, 1);
  EXPECT_EQ(pages, 0);
  ASSERT_EQ(FilesIn(d), 2) << Title();
  for (const auto& entry : fs::directory_iterator(d)) {
    const std::string name = entry.path().filename().string();
    EXPECT_EQ(name.rfind("incline-lab-report-", 0), 0u) << name;
    EXPECT_TRUE(entry.path().extension() == ".pdf" || entry.path().extension() == ".csv") << name;
  }
  fs::remove_all(d);
}

}  // namespace
