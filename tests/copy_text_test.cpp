// Copied text as a person reads the screen: each word in one alphabet, the acceleration's
// picture as the letter a, and the replay runner's `copy NAME` as Ctrl+C would copy.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "screen/cp866.h"
#include "screen/screen_text.h"
#include "tests/harness.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The words of a text that mix Latin and Cyrillic letters.
std::string MixedWords(const std::string& utf8) {
  std::string mixed, word;
  bool latin = false, cyrillic = false;
  auto end = [&] {
    if (latin && cyrillic) mixed += word + "\n";
    word.clear();
    latin = cyrillic = false;
  };
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t start = i;
    const char32_t c = screen::DecodeUtf8(utf8, i);
    const bool isLatin = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    const bool isCyrillic = c >= 0x400 && c <= 0x4FF;
    if (!isLatin && !isCyrillic) {
      end();
      continue;
    }
    latin |= isLatin;
    cyrillic |= isCyrillic;
    word += utf8.substr(start, i - start);
  }
  end();
  return mixed;
}

}  // namespace

TEST(CopyRules, EachWordReadsInOneAlphabet) {
  // What the screen prints (look-alikes mixed as the texts have them), and how it copies.
  struct Case {
    const char* shown;
    const char* copied;
  } cases[] = {
      {"РАСЧET ПOГРEШHOСTИ", "РАСЧЕТ ПОГРЕШНОСТИ"},  // Latin E, T, O, H in Cyrillic words
      {"PАСЧET ПOГPEШHOСTИ", "РАСЧЕТ ПОГРЕШНОСТИ"},  // a Latin P first
      {"MEHЮ.", "МЕНЮ."},
      {"Bxoд в пyнкт мeню", "Вход в пункт меню"},
      {"Koe-кaкaя", "Кое-какая"},  // a word of look-alikes takes its chunk's alphabet
      {"paбoты,дeмoнcтpaция ee", "работы,демонстрация ее"},  // and else its neighbours'
      {"штaтивы c лaпкaми", "штативы с лапками"},
      {"пpaвильнo, a тaкжe", "правильно, а также"},
      {"3aнeceниe дaнныx", "Занесение данных"},  // a 3 before letters is З
      {"дaтчик.3) 3aпy-", "датчик.3) Запу-"},    // but a number stays a number
      {"ZAVELIN.DAT", "ZAVELIN.DAT"},            // Latin words stay Latin
      {"ZАVЕLIN.DАT", "ZAVELIN.DAT"},            // even with Cyrillic А and Е in them
      {"Page Up,Page Down-Пepeлиcтывaниe", "Page Up,Page Down-Перелистывание"},
      {"Ctrl+End F10 GW-BASIC", "Ctrl+End F10 GW-BASIC"},
      {"Сeкундoмeр │ .01  c│", "Секундомер │ .01  с│"},  // a unit after the table's line
      {"языке C++ для", "языке C++ для"},                // a look-alike with signs is left as it is
      {"формуле a = 2L/(t*t)", "формуле a = 2L/(t*t)"},  // the neighbours disagree
      {"│ N oпытa │ t (c) │ L (м) │", "│ N опыта │ t (c) │ L (м) │"},
      {"Error in the file ZAVELIN.DAT", "Error in the file ZAVELIN.DAT"},
      {"a = 2 ± .843", "a = 2 ± .843"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(screen::CopiedLine(c.shown), c.copied) << c.shown;
    EXPECT_EQ(MixedWords(screen::CopiedLine(c.shown)), "") << c.shown;
  }
}

class CopyCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("incline-copy-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "out");
    // The standard instrument errors.
    fs::copy_file(fs::path(INCLINE_SOURCE_DIR) / "tests/golden/results_one_row.dat",
                  dir_ / "ZAVELIN.DAT");
  }
  void TearDown() override { fs::remove_all(dir_); }
  testing_support::ReplayResult Replay(const std::string& options, const std::string& script) {
    return testing_support::ReplayIn(dir_.string(), options + " --out out -", script);
  }
  std::string Out(const std::string& name) { return ReadFile(dir_ / "out" / name); }
  fs::path dir_;
};

// t = 1 s, L = 1 m with the standard errors: the results and the error table as copied.
TEST_F(CopyCommand, ResultsAndErrorTableCopyAsTheyRead) {
  const auto run = Replay("",
                          "Down\nDown\nEnter\ntype 1\nRight\ntype 1\nEnd\ncopy errors\n"
                          "End\ncopy results\n");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  const std::string copied = Out("results.txt");
  EXPECT_NE(copied.find("\n                             a = 2 ± .843\n"), std::string::npos)
      << copied;
  EXPECT_NE(copied.find("a(м/с²)│ 2"), std::string::npos) << copied;
  EXPECT_NE(copied.find("РАСЧЕТ ПОГРЕШНОСТИ"), std::string::npos) << copied;
  EXPECT_EQ(MixedWords(copied), "");
  const std::string errors = Out("errors.txt");
  EXPECT_NE(errors.find("\n                               РАСЧЕТ ПОГРЕШНОСТИ\n"), std::string::npos)
      << errors;
  EXPECT_NE(errors.find("ZAVELIN.DAT"), std::string::npos) << errors;
  EXPECT_EQ(MixedWords(errors), "");
  // Lines end in LF, trailing blanks and empty lines dropped, as the window's clipboard.
  EXPECT_EQ(copied.find(" \n"), std::string::npos);
  EXPECT_EQ(copied.back(), '\n');
  EXPECT_NE(copied.substr(copied.size() - 2), "\n\n");
}

// Every screen of the road, in both languages, copies with no word in two alphabets; the
// snapshots' texts (CharacterAt) keep the letters as printed.
TEST_F(CopyCommand, NoCopiedWordMixesTheAlphabets) {
  const char* const screens[] = {"menu",  "info", "page1",  "page2",  "page3",
                                 "table", "help", "errors", "results"};
  const std::string script =
      "copy menu\nEnter\ncopy info\nSpace\nDown\nEnter\ncopy page1\nPgDn\ncopy page2\nPgDn\n"
      "copy page3\nEsc\nDown\nDown\nEnter\ntype 2.5\nRight\ntype .8\ncopy table\nF1\ncopy help\n"
      "Space\nEnd\ncopy errors\nsnap errors-snap\nEnd\ncopy results\n";
  for (const char* options : {"--lang en", "--lang ru"}) {
    const auto run = Replay(options, script);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    for (const char* name : screens) {
      const std::string text = Out(std::string(name) + ".txt");
      EXPECT_FALSE(text.empty()) << options << " " << name;
      EXPECT_EQ(MixedWords(text), "") << options << " " << name << ":\n" << text;
    }
  }
  // The snapshot of the last, Russian, run keeps the letters as printed.
  EXPECT_NE(MixedWords(Out("errors-snap.txt")), "");
}

TEST_F(CopyCommand, ANameThatCouldLeaveTheFolderIsABadLine) {
  const auto run = Replay("", "copy ../outside\n");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.out.find("-:1: copy needs a name"), std::string::npos) << run.out;
  EXPECT_FALSE(fs::exists(dir_ / "outside.txt"));
}
