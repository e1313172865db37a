/*
 * Turns a line of text into UTF-8 in which letters that look alike in Latin and Cyrillic carry the
 * codes of their word's alphabet. ReadLine decides: it splits the line into words, finds a script
 * for each from its own letters, its chunk or the words around it, and then swaps the twins.
 * ScreenTextUtf8 feeds it the cells of a frame and CopiedLine a UTF-8 string, so both follow the
 * same rules.
 */
#include "screen/screen_text.h"

#include <vector>

#include "screen/cp866.h"

namespace screen {

namespace {

// Latin letters and their Cyrillic twins of the same shape.
constexpr char32_t kTwins[][2] = {
    {U'A', U'А'}, {U'B', U'В'}, {U'C', U'С'}, {U'E', U'Е'}, {U'H', U'Н'},
    {U'K', U'К'}, {U'M', U'М'}, {U'O', U'О'}, {U'P', U'Р'}, {U'T', U'Т'},
    {U'X', U'Х'}, {U'Y', U'У'}, {U'a', U'а'}, {U'c', U'с'}, {U'e', U'е'},
    {U'o', U'о'}, {U'p', U'р'}, {U'x', U'х'}, {U'y', U'у'}, {U'k', U'к'},
};

bool IsLatin(char32_t c) {
  return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
}
bool IsCyrillic(char32_t c) {
  return c >= 0x400 && c <= 0x4FF;
}
bool IsDigit(char32_t c) {
  return c >= U'0' && c <= U'9';
}
// Returns 0 for a letter without a twin, which ReadLine counts as proof of the word's alphabet.
char32_t CyrillicTwin(char32_t c) {
  for (const auto& t : kTwins) {
    if (t[0] == c) return t[1];
  }
  return 0;
}
char32_t LatinTwin(char32_t c) {
  for (const auto& t : kTwins) {
    if (t[1] == c) return t[0];
  }
  return 0;
}

enum class Script { None, Latin, Cyrillic };

struct Word {
  std::size_t begin, end;          // [begin, end) in the line
  Script own = Script::None;       // from a letter only one alphabet has
  Script majority = Script::None;  // of its letters' codes
};

// A cell of a line: the character, and whether it stands for a picture (kept as it is).
struct Cell {
  char32_t c;
  bool picture;
};

// Digits belong to words so that a 3 standing for a letter stays inside its word.
bool InWord(const Cell& cell) {
  return !cell.picture && (IsLatin(cell.c) || IsCyrillic(cell.c) || IsDigit(cell.c));
}

// Punctuation a chunk may hold and still take its words' alphabet from the line around it.
bool PlainPunctuation(char32_t c) {
  return std::u32string_view(U".,;:!?()-'\"").find(c) != std::u32string_view::npos;
}

// Chunks of words end at blanks and at the lines of a table.
bool ChunkEnd(char32_t c) {
  return c == U' ' || (c >= 0x2500 && c <= 0x257F);
}

// Characters are replaced one for one, so the words' offsets stay valid throughout.
void ReadLine(std::vector<Cell>& line) {
  std::vector<Word> words;
  for (std::size_t i = 0; i < line.size();) {
    if (!InWord(line[i])) {
      ++i;
      continue;
    }
    Word w{i, i};
    int onlyLatin = 0, onlyCyrillic = 0, latin = 0, cyrillic = 0;
    for (; w.end < line.size() && InWord(line[w.end]); ++w.end) {
      const char32_t c = line[w.end].c;
      if (IsLatin(c)) {
        ++latin;
        if (!CyrillicTwin(c)) ++onlyLatin;
      } else if (IsCyrillic(c)) {
        ++cyrillic;
        if (!LatinTwin(c)) ++onlyCyrillic;
      }
    }
    // A tie leaves None. Latin "COP" consists of twins only, so it has no script of its own, just
    // a Latin majority.
    if (onlyCyrillic > onlyLatin) w.own = Script::Cyrillic;
    if (onlyLatin > onlyCyrillic) w.own = Script::Latin;
    if (cyrillic > latin) w.majority = Script::Cyrillic;
    if (latin > cyrillic) w.majority = Script::Latin;
    i = w.end;
    words.push_back(w);
  }

  std::vector<Script> script(words.size());
  for (std::size_t k = 0; k < words.size(); ++k) {
    script[k] = words[k].own;
    if (script[k] != Script::None || words[k].majority == Script::None) continue;
    // Its chunk: the words up to the blanks on either side.
    std::size_t from = words[k].begin, to = words[k].end;
    while (from > 0 && !ChunkEnd(line[from - 1].c)) --from;
    while (to < line.size() && !ChunkEnd(line[to].c)) ++to;
    bool plain = true;
    for (std::size_t i = from; i < to; ++i) {
      if (!InWord(line[i]) && !PlainPunctuation(line[i].c)) plain = false;
    }
    // If several words of the chunk know their alphabet, the last one wins.
    for (std::size_t j = 0; j < words.size(); ++j) {
      if (j != k && words[j].begin >= from && words[j].end <= to && words[j].own != Script::None)
        script[k] = words[j].own;
    }
    // A picture or an unusual sign in the chunk keeps the rest of the line from deciding.
    if (script[k] != Script::None || !plain) continue;
    Script left = Script::None, right = Script::None;
    for (std::size_t j = k; j-- > 0;) {
      if (words[j].own != Script::None) {
        left = words[j].own;
        break;
      }
    }
    for (std::size_t j = k + 1; j < words.size(); ++j) {
      if (words[j].own != Script::None) {
        right = words[j].own;
        break;
      }
    }
    // If only one side is known, it decides; if the sides disagree, the word falls back on its
    // majority below.
    if (left == Script::None || right == Script::None || left == right) {
      script[k] = left != Script::None ? left : right;
    }
  }

  for (std::size_t k = 0; k < words.size(); ++k) {
    const Script s = script[k] != Script::None ? script[k] : words[k].majority;
    for (std::size_t i = words[k].begin; i < words[k].end; ++i) {
      char32_t& c = line[i].c;
      if (s == Script::Cyrillic) {
        if (const char32_t t = CyrillicTwin(c)) c = t;
        // In a Cyrillic word a 3 directly before a letter becomes that letter's look-alike, so
        // "3ОНА" turns into "ЗОНА"; the 3 in "30" or at a word's end stays.
        if (c == U'3' && i + 1 < words[k].end && !IsDigit(line[i + 1].c)) c = U'З';
      } else if (s == Script::Latin) {
        if (const char32_t t = LatinTwin(c)) c = t;
      }
    }
  }
}

std::string Utf8Of(const std::vector<Cell>& line) {
  std::string out;
  for (const Cell& cell : line) AppendUtf8(out, cell.c);
  return out;
}

}  // namespace

std::string CopiedLine(std::string_view utf8) {
  std::vector<Cell> line;
  // DecodeUtf8 moves i past each character. No cell counts as a picture here, so any letter may be
  // changed.
  for (std::size_t i = 0; i < utf8.size();) line.push_back({DecodeUtf8(utf8, i), false});
  ReadLine(line);
  return Utf8Of(line);
}

std::string ScreenTextUtf8(const FrameView& frame, std::string_view lineEnd) {
  std::string text;
  std::size_t keep = 0;  // the text up to the last line that is not empty
  for (int r = 0; r < kRows; ++r) {
    std::vector<Cell> cells;
    for (int c = 0; c < kColumns; ++c) {
      const int at = r * kColumns + c;
      const std::uint8_t reading = frame.readings ? frame.readings[at] : 0;
      // A reading takes the place of the cell's code and marks it as a picture, which InWord keeps
      // out of words and so unchanged.
      const std::uint8_t code = reading ? reading : frame.cells[at];
      cells.push_back({kCp866ToUnicode[code == 0 ? 32 : code], reading != 0});
    }
    ReadLine(cells);
    std::string line = Utf8Of(cells);
    const std::size_t end = line.find_last_not_of(' ');
    line.erase(end == std::string::npos ? 0 : end + 1);
    text += line;
    text += lineEnd;
    if (!line.empty()) keep = text.size();
  }
  // Empty lines at the end go, those between texts stay, and the last kept line keeps its line
  // end. A blank screen gives an empty string.
  text.erase(keep);
  return text;
}

}  // namespace screen
