// The program in each language on the whole road a pupil takes: every screen in English shows no
// Cyrillic letter, the settings file is the same in every language, and --lang ru is the run
// without the option.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "screen/cp866.h"
#include "tests/harness.h"

namespace fs = std::filesystem;

namespace {

// Menu, information, the three description pages, the table and its help, the missing file's
// message, the error table and its help, the results and their help, the saver.
const char* const kRoad = R"(snap menu
Enter
snap info
Space
Down
Enter
snap page1
PgDn
snap page2
PgDn
snap page3
Esc
Down
Down
Enter
type 2.5
Right
type .8
snap table
F1
snap table_help
Space
End
snap missing_file
Space
type .001
Right
type .0005
Down
type .2
Left
type .01
snap errors
F1
snap errors_help
Space
End
snap results
F1
snap results_help
Space
report report
idle 50000
snap saver
Space
snap back
)";

const char* const kSnaps[] = {"menu",    "info",         "page1",        "page2",  "page3",
                              "table",   "table_help",   "missing_file", "errors", "errors_help",
                              "results", "results_help", "saver",        "back"};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct RoadRun {
  fs::path dir;
  testing_support::ReplayResult result;
};

RoadRun RoadIn(const std::string& name, const std::string& options) {
  RoadRun run;
  run.dir = fs::temp_directory_path() / ("incline-lang-" + std::to_string(::getpid()) + "-" + name);
  fs::remove_all(run.dir);
  fs::create_directories(run.dir / "out");
  run.result = testing_support::ReplayIn(run.dir.string(), options + " --out out -", kRoad);
  return run;
}

// The Cyrillic letters of a UTF-8 text, with the line they stand on.
std::string CyrillicIn(const std::string& utf8) {
  std::string found;
  int line = 1;
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t cp = screen::DecodeUtf8(utf8, i);
    if (cp == '\n') ++line;
    if (cp >= 0x400 && cp <= 0x4FF) {
      found += "line " + std::to_string(line) + ": ";
      screen::AppendUtf8(found, cp);
      found += "\n";
    }
  }
  return found;
}

TEST(Languages, EnglishRoadShowsNoCyrillicAndKeepsTheSettingsFile) {
  const RoadRun ru = RoadIn("ru", "");
  const RoadRun en = RoadIn("en", "--lang en");
  ASSERT_EQ(ru.result.exitCode, 0) << ru.result.out;
  ASSERT_EQ(en.result.exitCode, 0) << en.result.out;
  for (const char* snap : kSnaps) {
    const std::string text = ReadFile(en.dir / "out" / (std::string(snap) + ".txt"));
    ASSERT_FALSE(text.empty()) << snap;
    EXPECT_EQ(CyrillicIn(text), "") << snap << ":\n" << text;
    // Each Russian screen has Cyrillic letters, so the English one is not the Russian one.
    EXPECT_NE(CyrillicIn(ReadFile(ru.dir / "out" / (std::string(snap) + ".txt"))), "") << snap;
  }
  // The lab report of the results: in English too, with decimal points.
  const std::string csv = ReadFile(en.dir / "out" / "report.csv");
  EXPECT_NE(csv.find("No.;t, s;L, m;a, m/s²\r\n1;2.5;0.8;0.256\r\n"), std::string::npos) << csv;
  EXPECT_EQ(CyrillicIn(csv), "");
  EXPECT_NE(ReadFile(ru.dir / "out" / "report.csv").find("1;2,5;0,8;0,256"), std::string::npos);
  std::string pdfText;
  if (FILE* p = ::popen(
          (INCLINE_PDFTOTEXT " '" + (en.dir / "out" / "report.pdf").string() + "' -").c_str(),
          "r")) {
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, p)) > 0) pdfText.append(buffer, got);
    ::pclose(p);
  }
  EXPECT_NE(pdfText.find("Determining the acceleration of a ball"), std::string::npos) << pdfText;
  EXPECT_NE(pdfText.find("0.256"), std::string::npos) << pdfText;
  EXPECT_EQ(CyrillicIn(pdfText), "") << pdfText;
  const std::string saved = ReadFile(ru.dir / "ZAVELIN.DAT");
  ASSERT_FALSE(saved.empty());
  EXPECT_EQ(ReadFile(en.dir / "ZAVELIN.DAT"), saved);
  // The header is the same Russian remark in every language.
  EXPECT_EQ(
      saved.rfind(screen::ToCp866("REM *********** Зарвиган ... файл набора погрешностей"), 0), 0u);
  fs::remove_all(ru.dir);
  fs::remove_all(en.dir);
}

TEST(Languages, LangRuIsTheRunWithoutTheOptionWhateverTheLocale) {
  // The runner ignores the locale: an English one changes nothing.
  ::setenv("LC_ALL", "en_US.UTF-8", 1);
  ::setenv("LANG", "en_US.UTF-8", 1);
  const RoadRun plain = RoadIn("plain", "");
  const RoadRun ru = RoadIn("langru", "--lang ru");
  ASSERT_EQ(plain.result.exitCode, 0);
  ASSERT_EQ(ru.result.exitCode, 0);
  EXPECT_EQ(ru.result.out, plain.result.out);
  for (const char* snap : kSnaps) {
    for (const char* ext : {".png", ".txt"}) {
      const std::string file = std::string(snap) + ext;
      EXPECT_EQ(ReadFile(ru.dir / "out" / file), ReadFile(plain.dir / "out" / file)) << file;
    }
  }
  EXPECT_EQ(ReadFile(ru.dir / "ZAVELIN.DAT"), ReadFile(plain.dir / "ZAVELIN.DAT"));
  fs::remove_all(plain.dir);
  fs::remove_all(ru.dir);
}

}  // namespace
