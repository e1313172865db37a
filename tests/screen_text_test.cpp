// The screen's text as copied into a report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/backends/headless/snapshot.h"
#include "screen/cp866.h"
#include "screen/screen_text.h"
#include "tests/harness.h"

namespace {

// A frame whose cells are blank but for the given (row, column, code) entries (0-based).
struct Cells {
  std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(screen::kWidth * screen::kHeight);
  std::vector<std::uint8_t> cells = std::vector<std::uint8_t>(screen::kRows * screen::kColumns, 32);
  void Put(int row, int column, std::string_view codes) {
    for (char c : codes) cells[row * screen::kColumns + column++] = static_cast<std::uint8_t>(c);
  }
  screen::FrameView View() const { return {pixels.data(), cells.data(), 0, 1}; }
};

}  // namespace

TEST(ScreenText, CodesBecomeTheirUnicodeForms) {
  struct Case {
    std::string codes;
    std::string utf8;
  } cases[] = {
      {"a = 2S", "a = 2S"},
      // Look-alikes alone say nothing of their word's alphabet: as many Latin (a, o, c) as
      // Cyrillic (а, о, с) stay what they are.
      {"aoc\xA0\xAE\xE1", "aocаос"},
      {"\xF1", "±"},
      {"\xFD", "²"},
      {"\x7F", "Δ"},
      {"\x18\x19\x1A\x1B", "↑↓→←"},
      {"\xC9\xCD\xBB\xBA\xC8\xBC\xDA\xC4\xBF\xB3\xC0\xD9\xC3\xB4\xC5", "╔═╗║╚╝┌─┐│└┘├┤┼"},
      {"\x80\x9F\xE0\xEF\xF0", "АЯряЁ"},
      {std::string("x\0y", 3), "x y"},  // code 0 is a blank
  };
  for (const Case& c : cases) {
    Cells f;
    f.Put(0, 0, c.codes);
    EXPECT_EQ(screen::ScreenTextUtf8(f.View(), "\n"), c.utf8 + "\n") << c.utf8;
  }
}

TEST(ScreenText, TrailingBlanksAndEmptyLinesAreDropped) {
  Cells f;
  EXPECT_EQ(screen::ScreenTextUtf8(f.View(), "\n"), "");  // a blank screen copies as nothing
  f.Put(1, 3, "t");
  f.Put(1, 79, " ");
  f.Put(4, 0, std::string("end\0\0", 5));  // codes 0 after the text are blanks too
  f.Put(24, 0, std::string(80, ' '));
  // Empty lines before and between lines of text stay; leading blanks stay.
  EXPECT_EQ(screen::ScreenTextUtf8(f.View(), "\n"), "\n   t\n\n\nend\n");
  EXPECT_EQ(screen::ScreenTextUtf8(f.View(), "\r\n"), "\r\n   t\r\n\r\n\r\nend\r\n");
  f.Put(24, 79, "\xB3");  // the last cell of the screen
  const std::string text = screen::ScreenTextUtf8(f.View(), "\n");
  EXPECT_EQ(text.substr(text.size() - 84), "\n" + std::string(79, ' ') + "│\n");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 25);
}

// The shape a character shows: Cyrillic letters with a Latin twin as that twin.
std::u32string Shapes(const std::string& utf8) {
  static const std::u32string cyrillic = U"АВСЕНКМОРТХУасеорхук";
  static const std::u32string latin = U"ABCEHKMOPTXYaceopxyk";
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t c = screen::DecodeUtf8(utf8, i);
    const std::size_t at = cyrillic.find(c);
    out.push_back(at == std::u32string::npos ? c : latin[at]);
  }
  return out;
}

// On a real screen (the error table, with box lines, Δ headings and a message below): the copy
// has the replay runner's text with trailing blanks removed, every character in its cell with
// the same shape, only the alphabets of look-alike letters made one in each word.
TEST(ScreenText, ReadsAsTheSnapshotTextWithoutTrailingBlanks) {
  testing_support::ProgramRun run;
  run.Run("Down\nDown\nEnter\ntype 2.5\nRight\ntype .8\nEnd\n");
  const screen::FrameView frame = run.display->View();
  std::string expected;
  std::string snapshot = screen::SnapshotText(frame);
  std::size_t from = 0;
  while (from < snapshot.size()) {
    const std::size_t nl = snapshot.find('\n', from);
    std::string line = snapshot.substr(from, nl - from);
    line.erase(line.find_last_not_of(' ') + 1);
    expected += line + "\n";
    from = nl + 1;
  }
  while (expected.size() >= 2 && expected.substr(expected.size() - 2) == "\n\n")
    expected.pop_back();
  const std::string copied = screen::ScreenTextUtf8(frame, "\n");
  EXPECT_EQ(Shapes(copied), Shapes(expected));
  EXPECT_NE(copied, expected);
  EXPECT_NE(copied.find("│   Δ и   │   Δ о   │"), std::string::npos) << copied;
  EXPECT_NE(copied.find("│ Название измерительного прибора  │"), std::string::npos) << copied;
  EXPECT_NE(copied.find("│ ZAVELIN.DAT"), std::string::npos) << copied;
}
