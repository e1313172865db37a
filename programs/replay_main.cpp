// incline-lab-replay [--out DIR] [--date YYYY-MM-DD] [--time HH:MM:SS] [--lang ru|en]
//                    [--class-file FILE] [--open CSV] SCRIPT|-
// Runs the program in the current directory against a key script, without a window.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "app/program.h"
#include "screen/backends/files/document_files.h"
#include "screen/backends/files/output_file.h"
#include "screen/backends/files/posix_file_system.h"
#include "screen/backends/headless/headless_backend.h"
#include "screen/backends/headless/script.h"
#include "screen/backends/headless/snapshot.h"
#include "screen/screen.h"
#include "screen/screen_text.h"
#include "shared/opened_table.h"
#include "texts/catalogue.h"

namespace {

int Usage(const char* message) {
  std::cerr << "incline-lab-replay: " << message << "\n"
            << "usage: incline-lab-replay [--out DIR] [--date YYYY-MM-DD] [--time HH:MM:SS] "
               "[--lang "
            << texts::LanguageList() << "] [--class-file FILE] [--open CSV] SCRIPT|-\n";
  return 2;
}

int CannotRead(const std::string& path, const std::string& reason) {
  std::cerr << "incline-lab-replay: cannot read " << path << ": " << reason << "\n";
  return 2;
}

bool ParseDate(const std::string& text, screen::ClockReading& clock) {
  int y = 0, m = 0, d = 0;
  char tail = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3) return false;
  if (y < 1 || m < 1 || m > 12 || d < 1) return false;
  // The days of the month, February's 29th only in a leap year.
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  if (d > kDays[m - 1] + (m == 2 && leap ? 1 : 0)) return false;
  clock.year = y;
  clock.month = m;
  clock.day = d;
  return true;
}

// Counts fields as ParseDate does: 09:05 fills two and 09:05:07x four, and both are refused. Only
// the time fields change, so --date and --time can come in either order.
bool ParseTime(const std::string& text, screen::ClockReading& clock) {
  int h = 0, m = 0, s = 0;
  char tail = 0;
  if (std::sscanf(text.c_str(), "%2d:%2d:%2d%c", &h, &m, &s, &tail) != 3) return false;
  if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59) return false;
  clock.hour = h;
  clock.minute = m;
  clock.second = s;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string outDir = ".";
  std::string scriptPath;
  std::string classFile;  // only when asked for: a run does not depend on the machine's files
  std::string openFile;   // --open: a report's CSV whose table the run starts with
  screen::ClockReading clock{1999, 3, 5, 9, 5, 7};
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--out" || arg == "--date" || arg == "--time" || arg == "--lang" ||
         arg == "--class-file" || arg == "--open") &&
        i + 1 < argc) {
      const std::string value = argv[++i];
      if (arg == "--out") {
        outDir = value;
      } else if (arg == "--lang") {
        // Russian unless asked: the locale never changes a run.
        const texts::Catalogue* c = texts::Find(value);
        if (!c) return Usage(("unknown language: " + value).c_str());
        texts::Use(*c);
      } else if (arg == "--class-file") {
        if (value.empty() || value.back() == '/') return Usage("--class-file needs a file name");
        classFile = value;
      } else if (arg == "--open") {
        if (value.empty()) return Usage("--open needs a file name");
        openFile = value;
      } else if (arg == "--date" ? !ParseDate(value, clock) : !ParseTime(value, clock)) {
        return Usage(("bad " + arg.substr(2) + ": " + value).c_str());
      }
    } else if (scriptPath.empty() && (arg == "-" || arg.rfind("--", 0) != 0)) {
      scriptPath = arg;
    } else {
      return Usage(("unexpected argument: " + arg).c_str());
    }
  }
  if (scriptPath.empty()) return Usage("no script");
  // The report's table is read before anything else: a file that is not one ends the run here.
  shared::LabSession opened;
  if (!openFile.empty()) {
    screen::PosixFileSystem openFiles("");
    if (const std::string why = shared::OpenTableFile(openFiles, openFile, opened); !why.empty()) {
      std::cerr << "incline-lab-replay: cannot open " << openFile << ": " << why << "\n";
      return 2;
    }
  }

  // The script is read a line at a time as the program asks for keys.
  std::ifstream file;
  struct stat input {};
  if (scriptPath == "-" && ::fstat(0, &input) == 0 && S_ISDIR(input.st_mode)) {
    return CannotRead("standard input", "it is a folder, not a script");
  }
  if (scriptPath != "-") {
    // A folder opens as a file would, and fails only when it is read.
    std::error_code ignored;
    if (std::filesystem::is_directory(scriptPath, ignored)) {
      return CannotRead(scriptPath, "it is a folder, not a script");
    }
    errno = 0;
    file.open(scriptPath, std::ios::binary);
    if (!file) return CannotRead(scriptPath, errno != 0 ? std::strerror(errno) : "cannot open it");
  }
  screen::ScriptReader reader(scriptPath == "-" ? std::cin : file);

  // Every file goes through ReplaceOutputFiles: a file of the run's own name is replaced, but
  // a link, FIFO, folder or another user's file at the name fails that output alone.
  bool snapshotsOk = true;
  auto failed = [](const std::string& what, const screen::OutputResult& r) {
    std::cerr << "incline-lab-replay: cannot write " << what << ": " << r.detail << "\n";
  };
  auto writeSnapshot = [&](const std::string& name, const screen::FrameView& frame) {
    const std::string png = screen::SnapshotPng(frame);
    const std::string text = screen::SnapshotText(frame);
    const screen::OutputResult r =
        screen::ReplaceOutputFiles(outDir, name, {{".png", png}, {".txt", text}});
    if (!r.Ok()) {
      failed(outDir + "/" + name + ".png/.txt", r);
      snapshotsOk = false;
    }
  };

  // `report NAME`: DIR/NAME.pdf and DIR/NAME.csv; before the first results nothing is written.
  bool reportsOk = true;
  auto writeReport = [&](const std::string& name, const screen::Documents& documents) {
    if (!screen::FindDocument(documents, screen::DocumentKind::kPdf)) {
      std::cerr << "incline-lab-replay: report " << name << ": no results yet, nothing written\n";
      return;
    }
    const screen::OutputResult written = screen::WriteDocuments(
        documents, {screen::DocumentKind::kPdf, screen::DocumentKind::kCsv}, outDir, name);
    if (!written.Ok()) {
      failed(outDir + "/" + name + ".pdf/.csv", written);
      reportsOk = false;
    }
  };

  screen::PosixFileSystem files(".");
  screen::HeadlessBackend backend({}, clock, files, &std::cout, writeSnapshot);
  backend.SetReportSink(writeReport);
  backend.SetFeed([&reader](screen::ScriptCommand& command) { return reader.Next(command); });
  // `copy NAME`: the text the window's Ctrl+C would put on the clipboard.
  backend.SetCopySink([&](const std::string& name, const screen::FrameView& frame) {
    const std::string text = screen::ScreenTextUtf8(frame, "\n");
    const screen::OutputResult r = screen::ReplaceOutputFiles(outDir, name, {{".txt", text}});
    if (!r.Ok()) {
      failed(outDir + "/" + name + ".txt", r);
      snapshotsOk = false;
    }
  });
  std::optional<screen::PosixFileSystem> classFiles;
  auto display = std::make_unique<screen::Screen>(backend);
  shared::SettingsStore settings(files);
  if (!classFile.empty()) {
    const std::size_t slash = classFile.rfind('/');
    classFiles.emplace(slash == std::string::npos ? "." : classFile.substr(0, slash + 1));
    settings.UseClassFile(*classFiles,
                          slash == std::string::npos ? classFile : classFile.substr(slash + 1),
                          classFile);
  }
  auto session = std::make_unique<shared::LabSession>(opened);
  const app::RunOutcome outcome = app::RunProgram(*display, *session, settings);
  if (reader.Failed()) {
    std::cout.flush();
    std::cerr << scriptPath << ":" << reader.Error().line << ": " << reader.Error().message << "\n";
    return 2;
  }
  writeSnapshot("final", display->View());
  if (outcome.endOfScript) {
    std::cout << "end of script\n";
  } else {
    std::cout << "exit " << outcome.status << "\n";
  }
  std::cout.flush();
  if (!snapshotsOk || !reportsOk) return 3;
  return outcome.endOfScript ? 0 : outcome.status;
}
