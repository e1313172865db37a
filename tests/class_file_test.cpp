// The class's settings file through the replay runner on a real disk: read only where the
// pupil has no ZAVELIN.DAT of their own, never written, named when it cannot be read.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "errors/error_settings.h"
#include "screen/cp866.h"
#include "tests/harness.h"

namespace fs = std::filesystem;

namespace {

// The header as the program writes it (code page 866), then the four values.
const std::string kHeader =
    screen::ToCp866("REM *********** Зарвиган ... файл набора погрешностей ********") + "\r\n";
std::string SettingsBytes(const char* a, const char* b, const char* c, const char* d) {
  return kHeader + " " + a + " \r\n " + b + " \r\n " + c + " \r\n " + d + " \r\n";
}
const std::string kClassBytes = SettingsBytes(".001", ".0005", ".01", ".2");

// Measurements accepted, the error table shown (Home, which the table ignores, answers a
// message), accepted as it stands, the results.
constexpr const char* kKeys =
    "Down\nDown\nEnter\ntype 2.5\nRight\ntype .8\nEnd\nsnap errors\nHome\nsnap table\nEnd\n"
    "snap results\n";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Lines(const fs::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The text of the cell from text column `column` (1-based) of a snapshot's UTF-8 line, without
// blanks at its end.
std::string CellText(const std::string& line, int column, std::size_t width = 7) {
  std::string cell = screen::ToCp866(line).substr(column - 1, width);
  cell.erase(cell.find_last_not_of(' ') + 1);
  return screen::Cp866ToUtf8(cell);
}

struct Folder {
  fs::path root;
  explicit Folder(const std::string& name)
      : root(fs::temp_directory_path() /
             ("incline-class-" + name + "-" + std::to_string(::getpid()))) {
    fs::remove_all(root);
    fs::create_directories(root / "pupil");
    fs::create_directories(root / "class");
  }
  ~Folder() { fs::remove_all(root); }
  fs::path Pupil() const { return root / "pupil"; }
  fs::path Class() const { return root / "class" / "ZAVELIN.DAT"; }
  // As root the runner runs as nobody, for whom permissions bind.
  testing_support::ReplayResult Run(const std::string& options) const {
    std::string prefix;
    if (::geteuid() == 0) {
      fs::permissions(Pupil(), fs::perms::all);
      prefix = "setpriv --reuid=65534 --regid=65534 --clear-groups";
    }
    return testing_support::ReplayIn(Pupil().string(), options, kKeys, prefix);
  }
};

}  // namespace

// The packages' class file: a first line a teacher reads in any editor (UTF-8, naming the four
// values in both languages, no comma, which would end the header's item), then the class's
// values as the program writes them.
TEST(ClassFile, ThePackagedFileHasAReadableFirstLineAndTheClassValues) {
  const std::string bytes = ReadFile(INCLINE_SOURCE_DIR "/packaging/ZAVELIN.DAT");
  const std::size_t lineEnd = bytes.find("\r\n");
  ASSERT_NE(lineEnd, std::string::npos);
  const std::string header = bytes.substr(0, lineEnd);
  EXPECT_EQ(bytes.substr(lineEnd + 2), kClassBytes.substr(kHeader.size()));
  EXPECT_EQ(header.find(','), std::string::npos) << header;
  // UTF-8 text: every sequence decodes, to no control character.
  for (std::size_t i = 0; i < header.size();) {
    const char32_t c = screen::DecodeUtf8(header, i);
    ASSERT_TRUE(c != 0xFFFD && c >= 0x20) << "not UTF-8 text before byte " << i;
  }
  for (const char* word : {"ruler", "stopwatch", "instrumental", "reading", "линейки",
                           "секундомера", "приборная", "отсчёта"}) {
    EXPECT_NE(header.find(word), std::string::npos) << word;
  }
}

TEST(ClassFile, FirstRunShowsTheClassValuesAndEndWritesThePupilsOwnFile) {
  Folder f("first");
  fs::copy_file(INCLINE_SOURCE_DIR "/packaging/ZAVELIN.DAT", f.Class());
  ::chmod(f.Class().c_str(), 0444);
  const auto classTime = fs::last_write_time(f.Class());

  const auto r = f.Run("--class-file " + f.Class().string() + " -");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  // No beep, no message: the table's own status lines, the class's values in their cells.
  EXPECT_EQ(r.out, "end of script\n");
  const std::vector<std::string> errors = Lines(f.Pupil() / "errors.txt");
  ASSERT_EQ(errors.size(), 25u);
  EXPECT_EQ(CellText(errors[7], 50), ".001");
  EXPECT_EQ(CellText(errors[7], 60), ".0005");
  EXPECT_EQ(CellText(errors[9], 50), ".01");
  EXPECT_EQ(CellText(errors[9], 60), ".2");
  EXPECT_NE(errors[21].find("Koнeц ввoдa - End"), std::string::npos) << errors[21];
  // End saved the class's values as the pupil's own file, with the program's own header; the
  // class file is as it was.
  EXPECT_EQ(ReadFile(f.Pupil() / "ZAVELIN.DAT"), kClassBytes);
  EXPECT_EQ(ReadFile(f.Class()), ReadFile(INCLINE_SOURCE_DIR "/packaging/ZAVELIN.DAT"));
  EXPECT_EQ(fs::last_write_time(f.Class()), classTime);
  EXPECT_FALSE(fs::exists(f.root / "class" / "ZAVELIN.DAT.bak"));
  EXPECT_EQ(std::distance(fs::directory_iterator(f.root / "class"), {}), 1);
}

// A class file as a teacher writes it by hand (another header, decimal commas, LF line ends):
// its values are the pupil's first; the pupil's save keeps no copy of a file the pupil never had.
TEST(ClassFile, AHandWrittenClassFileGivesItsValuesAndNoBackup) {
  Folder f("hand");
  const std::string teachers = "REM 7-B\n0,002\n0,001\n0,05\n0,3\n";
  std::ofstream(f.Class(), std::ios::binary) << teachers;
  const auto r = f.Run("--class-file " + f.Class().string() + " -");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(r.out, "end of script\n");
  const std::vector<std::string> errors = Lines(f.Pupil() / "errors.txt");
  EXPECT_EQ(CellText(errors[7], 50), "0.002");
  EXPECT_EQ(CellText(errors[9], 60), "0.3");
  EXPECT_EQ(ReadFile(f.Pupil() / "ZAVELIN.DAT"), SettingsBytes(".002", ".001", ".05", ".3"));
  EXPECT_FALSE(fs::exists(f.Pupil() / "ZAVELIN.DAT.bak"));
  EXPECT_EQ(ReadFile(f.Class()), teachers);
  EXPECT_FALSE(fs::exists(f.root / "class" / "ZAVELIN.DAT.bak"));
}

TEST(ClassFile, ThePupilsOwnFileComesFirstAndWithoutTheOptionNothingChanges) {
  Folder f("own");
  std::ofstream(f.Class(), std::ios::binary) << kClassBytes;
  const std::string own = SettingsBytes(".002", ".001", ".05", ".3");
  std::ofstream(f.Pupil() / "ZAVELIN.DAT", std::ios::binary) << own;
  auto r = f.Run("--class-file " + f.Class().string() + " -");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  std::vector<std::string> errors = Lines(f.Pupil() / "errors.txt");
  EXPECT_EQ(CellText(errors[7], 50), ".002");
  EXPECT_EQ(CellText(errors[9], 60), ".3");
  EXPECT_EQ(ReadFile(f.Pupil() / "ZAVELIN.DAT"), own);
  EXPECT_EQ(ReadFile(f.Class()), kClassBytes);

  // No --class-file: the first run's message and empty cells, as on any machine.
  fs::remove(f.Pupil() / "ZAVELIN.DAT");
  r = f.Run("-");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(r.out, "tone 500 1\nend of script\n");
  errors = Lines(f.Pupil() / "errors.txt");
  EXPECT_NE(errors[21].find("Heвeрнoe имя фaйлa пoгрeшнocтeй"), std::string::npos) << errors[21];
  EXPECT_EQ(CellText(errors[7], 50), "");
  EXPECT_EQ(ReadFile(f.Pupil() / "ZAVELIN.DAT"), SettingsBytes("0", "0", "0", "0"));
}

// A class file that cannot be used is named, and the pupil starts from empty cells; nothing of
// it is shown, kept, copied or changed.
TEST(ClassFile, ADamagedOrUnreadableClassFileIsNamedAndTreatedAsAbsent) {
  struct Case {
    const char* what;
    std::string bytes;  // empty: a folder in the file's place; "-": no file
    const char* reason;
    bool unreadable = false;
  } cases[] = {
      {"unreadable", kClassBytes, "нет прав на его чтение", true},
      {"short", kHeader + " .001 \r\n .0005 \r\n", "в нем меньше пяти значений"},
      {"not a number", SettingsBytes(".001", "abc", ".01", ".2"), "в строке 3 не число"},
      {"a folder", "", "это не файл, а папка или устройство"},
      {"gone", "-", "файл не найден"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Folder f("bad");
    if (c.bytes.empty()) {
      fs::create_directories(f.Class());
    } else if (c.bytes != "-") {
      std::ofstream(f.Class(), std::ios::binary) << c.bytes;
    }
    if (c.unreadable) fs::permissions(f.Class(), fs::perms::none);
    const auto r = f.Run("--class-file " + f.Class().string() + " -");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(r.out, "tone 500 1\nend of script\n");
    const std::vector<std::string> errors = Lines(f.Pupil() / "errors.txt");
    EXPECT_NE(errors[21].find("Ошибка в файле класса "), std::string::npos) << errors[21];
    EXPECT_NE(errors[21].find("class/ZAVELIN.DAT."), std::string::npos) << errors[21];
    EXPECT_NE(errors[22].find(c.reason), std::string::npos) << errors[22];
    for (int column : {50, 60}) {
      EXPECT_EQ(CellText(errors[7], column), "");
      EXPECT_EQ(CellText(errors[9], column), "");
    }
    // After the key the table is the table again.
    const std::vector<std::string> table = Lines(f.Pupil() / "table.txt");
    EXPECT_NE(table[21].find("Koнeц ввoдa - End"), std::string::npos) << table[21];
    EXPECT_EQ(ReadFile(f.Pupil() / "ZAVELIN.DAT"), SettingsBytes("0", "0", "0", "0"));
    EXPECT_FALSE(fs::exists(f.Pupil() / "ZAVELIN.DAT.bak"));
    if (!c.bytes.empty() && c.bytes != "-") {
      fs::permissions(f.Class(), fs::perms::owner_read);
      EXPECT_EQ(ReadFile(f.Class()), c.bytes);
    }
    EXPECT_LE(std::distance(fs::directory_iterator(f.root / "class"), {}), 1);
  }
}

TEST(ClassFile, ALongNameKeepsItsEndInTheMessage) {
  errors::FileOutcome failure;
  failure.status = screen::file_status::kPastEnd;
  const std::string path = "/srv/" + std::string(60, 'd') + "/incline-lab/ZAVELIN.DAT";
  const errors::SettingsMessage m = errors::ClassFailureMessage(failure, path);
  EXPECT_NE(m.first.find(" ...ddd"), std::string::npos) << m.first;
  EXPECT_TRUE(m.first.ends_with("d/incline-lab/ZAVELIN.DAT.")) << m.first;
  EXPECT_LE(screen::ToCp866(m.first).size(), 74u);
  EXPECT_LE(screen::ToCp866(m.second).size(), 74u);
  EXPECT_EQ(errors::ClassFailureMessage(failure, "/etc/xdg/incline-lab/ZAVELIN.DAT").first,
            "Ошибка в файле класса /etc/xdg/incline-lab/ZAVELIN.DAT.");
}
