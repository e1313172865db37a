// incline-lab in a web page: the program with the browser backend (built with Emscripten).
#include <memory>
#include <optional>

#include "app/program.h"
#include "screen/backends/web/web_backend.h"
#include "screen/screen.h"
#include "shared/opened_table.h"
#include "shared/settings_store.h"
#include "texts/catalogue.h"

int main() {
  // "en", "en-GB": English; anything else Russian, as a locale's value.
  const std::string language = screen::BrowserLanguage();
  texts::Use(texts::FromLocale(language.c_str(), nullptr, nullptr));
  auto backend = std::make_unique<screen::WebBackend>();
  auto display = std::make_unique<screen::Screen>(*backend);
  auto settings = std::make_unique<shared::SettingsStore>(backend->Files());
  // A class copy of the page: its class file gives a pupil without settings the class's errors.
  if (screen::FileSystem* classFiles = backend->ClassFiles()) {
    settings->UseClassFile(*classFiles, screen::WebBackend::kClassFileName,
                           screen::WebBackend::kClassFileName);
  }
  auto session = std::make_unique<shared::LabSession>();
  // The rows the last printed or downloaded report holds: leaving the page with others asks.
  std::optional<shared::TableRows> reported;
  if (auto table = backend->TakeTableToOpen()) {
    // A report's table the pupil chose or dropped on the page; one that cannot be taken is
    // named, and the program starts as without it.
    const std::string why = table->bytes.size() > screen::kMaxDataFileBytes
                                ? shared::FileStatusReason(screen::file_status::kTooLarge)
                                : shared::OpenTableBytes(table->bytes, *session);
    if (!why.empty()) {
      backend->ShowMessage(texts::Fill(texts::Current().program.openFailure,
                                       {{"file", table->name}, {"reason", why}}));
    } else {
      reported = shared::ShownRows(*session);
    }
  }
  backend->OnReportMade([&] { reported = session->reportRows; });
  backend->SetLeaveCheck([&] {
    const shared::TableRows now = shared::ShownRows(*session);
    return shared::HoldsTypedValue(now) && !(reported && shared::Covers(*reported, now));
  });
  const app::RunOutcome outcome = app::RunProgram(*display, *session, *settings);
  backend->Finish(display->View(), outcome.status);
  return outcome.status;
}
