// incline-lab in a web page: the program with the browser backend (built with Emscripten).
#include <memory>

#include "app/program.h"
#include "screen/backends/web/web_backend.h"
#include "screen/screen.h"
#include "texts/catalogue.h"

int main() {
  // "en", "en-GB": English; anything else Russian, as a locale's value.
  const std::string language = screen::BrowserLanguage();
  texts::Use(texts::FromLocale(language.c_str(), nullptr, nullptr));
  auto backend = std::make_unique<screen::WebBackend>();
  auto display = std::make_unique<screen::Screen>(*backend);
  // A class copy of the page: its class file gives a pupil without settings the class's errors.
  if (screen::FileSystem* classFiles = backend->ClassFiles()) {
    display->UseClassFile(*classFiles, screen::WebBackend::kClassFileName,
                          screen::WebBackend::kClassFileName);
  }
  auto session = std::make_unique<shared::LabSession>();
  const app::RunOutcome outcome = app::RunProgram(*display, *session);
  backend->Finish(display->View(), outcome.status);
  return outcome.status;
}
