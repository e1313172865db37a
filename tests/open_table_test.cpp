// A lab continued from its report: the report's CSV read back as the measurement table (the
// parser's table of inputs), and the replay runner's --open on a real disk: the round trip
// report -> open -> the same table and results, and the files it refuses.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "report/lab_report.h"
#include "report/table_file.h"
#include "report/text_writers.h"
#include "shared/opened_table.h"
#include "tests/harness.h"
#include "texts/catalogue.h"

namespace fs = std::filesystem;
using report::TableFault;

namespace {

constexpr const char* kBom = "\xEF\xBB\xBF";
const std::string kRuHeader = std::string(kBom) + "№;t, с;L, м;a, м/с²\r\n";
const std::string kEnHeader = std::string(kBom) + "No.;t, s;L, m;a, m/s²\r\n";

using Rows = std::vector<std::array<std::string, 2>>;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

fs::path TempDir(const std::string& name) {
  fs::path d =
      fs::temp_directory_path() / ("incline-open-" + name + "-" + std::to_string(getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

std::vector<std::string> Listing(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST(TableFile, TakesOnlyTheReportsOwnTable) {
  struct Case {
    const char* what;
    std::string bytes;
    TableFault fault;
    Rows rows = {};
    int row = 0, column = 0;
  } cases[] = {
      {"Russian, decimal commas",
       kRuHeader + "1;2,48;0,8;0,26\r\n2;2,1;0,8;0,363\r\n3;3;0,95;0,211\r\n", TableFault::None,
       Rows{{"2.48", ".8"}, {"2.1", ".8"}, {"3", ".95"}}},
      {"the digits as typed, a trailing zero kept", kRuHeader + "1;2,10;0,80;0,363\r\n",
       TableFault::None, Rows{{"2.10", ".80"}}},
      {"English, decimal points", kEnHeader + "1;2.48;0.8;0.260\r\n2;10;1;0.020\r\n",
       TableFault::None, Rows{{"2.48", ".8"}, {"10", "1"}}},
      {"a comma without a zero, as typed", kRuHeader + "1;,5;,95;1\r\n", TableFault::None,
       Rows{{".5", ".95"}}},
      {"no byte-order mark, LF line ends, no last line end",
       std::string("No.;t, s;L, m;a, m/s²\n1;2.5;.8;.256"), TableFault::None, Rows{{"2.5", ".8"}}},
      {"seven positions after the zero is left out", kEnHeader + "1;0.123456;1.23456;1\r\n",
       TableFault::None, Rows{{".123456", "1.23456"}}},
      {"six rows",
       kEnHeader +
           "1;1;.2;.4\r\n2;2;.4;.2\r\n3;3;.6;.133\r\n4;4;.8;.1\r\n5;5;1;.08\r\n6;6;1;.056\r\n",
       TableFault::None,
       Rows{{"1", ".2"}, {"2", ".4"}, {"3", ".6"}, {"4", ".8"}, {"5", "1"}, {"6", "1"}}},
      {"a seventh row",
       kEnHeader +
           "1;1;.2;.4\r\n2;2;.4;.2\r\n3;3;.6;.133\r\n4;4;.8;.1\r\n5;5;1;.08\r\n6;6;1;.056\r\n7;7;1;"
           ".041\r\n",
       TableFault::TooManyRows,
       {},
       7},
      {"a word in a cell", kRuHeader + "1;2,5;шесть;0,256\r\n", TableFault::BadCell, {}, 1, 2},
      {"a minus sign", kEnHeader + "1;-2.5;.8;.256\r\n", TableFault::BadCell, {}, 1, 1},
      {"eight positions", kEnHeader + "1;2.500001;.8;.256\r\n", TableFault::BadCell, {}, 1, 1},
      {"an empty cell", kEnHeader + "1;;.8;.256\r\n", TableFault::BadCell, {}, 1, 1},
      {"a blank in a cell", kEnHeader + "1;2.5 ;.8;.256\r\n", TableFault::BadCell, {}, 1, 1},
      {"a word for a", kEnHeader + "1;2.5;.8;fast\r\n", TableFault::BadAcceleration, {}, 1},
      {"rows out of order", kEnHeader + "2;2.5;.8;.256\r\n", TableFault::BadRow, {}, 1},
      {"a fifth field", kEnHeader + "1;2.5;.8;.256;x\r\n", TableFault::BadRow, {}, 1},
      {"an empty line between rows",
       kEnHeader + "1;2.5;.8;.256\r\n\r\n2;3;.8;.178\r\n",
       TableFault::BadRow,
       {},
       2},
      {"the header alone", kRuHeader, TableFault::NoRows},
      {"an empty file", "", TableFault::Empty},
      {"another program's CSV", "Name;Mark\r\nIvanov;5\r\n", TableFault::NotATable},
      {"the header with other columns", std::string(kBom) + "№;t, с;L, м\r\n1;2,5;0,8\r\n",
       TableFault::NotATable},
      {"binary bytes", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), TableFault::NotATable},
      {"the settings file", "REM\r\n.001\r\n.0005\r\n.01\r\n.2\r\n", TableFault::NotATable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const report::TableFile t = report::ParseTableFile(c.bytes);
    EXPECT_EQ(t.fault, c.fault);
    EXPECT_EQ(t.rows, c.rows);
    EXPECT_EQ(t.row, c.row);
    EXPECT_EQ(t.column, c.column);
  }
}

// Whatever the report writes of a table the pupil could finish, in either language, opens as
// the same values, each a text a cell can hold.
TEST(TableFile, EveryReportOfTheWritersOpensAsTheSameValues) {
  std::mt19937 random(31);
  for (const texts::Catalogue* language : texts::All()) {
    texts::Use(*language);
    for (int k = 0; k < 200; ++k) {
      report::ReportInput in;
      const int n = 1 + static_cast<int>(random() % 6);
      for (int r = 0; r < n; ++r) {
        report::ReportInput::Experiment e;
        e.time = static_cast<float>(100 + random() % 901) / 100;       // 1.00 .. 10.00
        e.distance = static_cast<float>(200 + random() % 801) / 1000;  // .200 .. 1.000
        e.acceleration = 2 * e.distance / (e.time * e.time);
        in.experiments.push_back(e);
      }
      const std::string csv = report::ReportCsv(report::MakeLabReport(in));
      const report::TableFile t = report::ParseTableFile(csv);
      ASSERT_EQ(t.fault, TableFault::None) << csv;
      ASSERT_EQ(static_cast<int>(t.rows.size()), n) << csv;
      for (int r = 0; r < n; ++r) {
        for (int c = 0; c < 2; ++c) {
          const std::string& cell = t.rows[r][c];
          EXPECT_LE(cell.size(), 7u) << csv;
          const float typed = c == 0 ? in.experiments[r].time : in.experiments[r].distance;
          EXPECT_EQ(std::stof(cell), typed) << cell << "\n" << csv;
        }
      }
    }
  }
  texts::Use(texts::Russian());
}

// A refused table leaves the session as it was; a taken one shows all its rows on the table's
// first opening.
TEST(TableFile, TheSessionTakesTheRowsOrNothing) {
  shared::LabSession session;
  session.cellText[0] = {"9", "9"};
  EXPECT_NE(shared::OpenTableBytes("No.;t, s;L, m;a, m/s²\r\n1;x;1;1\r\n", session), "");
  EXPECT_EQ(session.cellText[0][0], "9");
  EXPECT_EQ(session.rowCount, 0);
  EXPECT_EQ(
      shared::OpenTableBytes("No.;t, s;L, m;a, m/s²\r\n1;2.5;0.8;.256\r\n2;3;1;.222\r\n", session),
      "");
  EXPECT_EQ(session.rowCount, 2);
  EXPECT_EQ(session.startRows, 2);
  EXPECT_EQ(session.cellText[1][1], "1");
  EXPECT_TRUE(session.cellText[2][0].empty());
}

// What closing loses: shown rows with a text that no saved report holds, row for row.
TEST(TableFile, ASavedReportCoversTheRowsItHolds) {
  shared::TableRows report;
  report.count = 2;
  report.text[0] = {"2.5", ".8"};
  report.text[1] = {"3", ".9"};
  shared::TableRows now = report;
  EXPECT_TRUE(shared::HoldsTypedValue(now));
  EXPECT_TRUE(shared::Covers(report, now));
  now.count = 1;  // the table opened again from the menu shows its first row
  EXPECT_TRUE(shared::Covers(report, now));
  now.count = 3;  // a new row, empty
  EXPECT_TRUE(shared::Covers(report, now));
  now.text[2] = {"4", ""};  // typed into it
  EXPECT_FALSE(shared::Covers(report, now));
  now = report;
  now.text[1][0] = "3.0";  // the same value, another text
  EXPECT_FALSE(shared::Covers(report, now));
  shared::TableRows empty;
  empty.count = 1;
  EXPECT_FALSE(shared::HoldsTypedValue(empty));
}

namespace {

// The keys of a run that types the rows, goes on to the results and makes the report.
std::string TypeRows(const std::vector<std::pair<std::string, std::string>>& rows) {
  std::string keys = "Down\nDown\nEnter\n";
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (r > 0) keys += "Ins\nDown\nLeft\n";
    keys += "type " + rows[r].first + "\nRight\ntype " + rows[r].second + "\n";
  }
  return keys;
}
// From a filled table: to the error table and back, so that the table is drawn afresh; then on
// to the results, and the report.
const char* const kTableResultsReport = "End\nEsc\nsnap table\nEnd\nEnd\nsnap results\nreport r\n";
const char* const kSettings = "REM\r\n.001\r\n.0005\r\n.01\r\n.2\r\n";

}  // namespace

// A run types rows and makes its report; a second run opened on that CSV shows the same
// measurement table, pixel for pixel, and the same results, in either language.
TEST(OpenTable, TheReportOpensAsTheSameTableAndResults) {
  for (const char* lang : {"ru", "en"}) {
    SCOPED_TRACE(lang);
    const fs::path d = TempDir(std::string("round-") + lang);
    fs::create_directories(d / "first");
    fs::create_directories(d / "second");
    std::ofstream(d / "ZAVELIN.DAT", std::ios::binary) << kSettings;
    const std::string args = std::string("--lang ") + lang;
    testing_support::ReplayResult r = testing_support::ReplayIn(
        d.string(), args + " --out first -",
        TypeRows({{"2.48", ".8"}, {"2.5", ".75"}, {"3", ".95"}}) + kTableResultsReport);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    ASSERT_TRUE(fs::exists(d / "first" / "r.csv")) << r.out;
    r = testing_support::ReplayIn(d.string(), args + " --open first/r.csv --out second -",
                                  std::string("Down\nDown\nEnter\n") + kTableResultsReport);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    for (const char* snap : {"table.png", "table.txt", "results.png", "results.txt"}) {
      EXPECT_EQ(Read(d / "first" / snap), Read(d / "second" / snap)) << snap;
    }
    EXPECT_NE(Read(d / "second" / "table.txt").find("│2.48   │.8"), std::string::npos);
    fs::remove_all(d);
  }
}

// The rows of the lab: what the CSV keeps of them comes back, and the results are the
// same pixel for pixel (2.10 comes back as the report wrote it).
TEST(OpenTable, TypedDigitsComeBackAsTheReportWroteThem) {
  const fs::path d = TempDir("digits");
  fs::create_directories(d / "first");
  fs::create_directories(d / "second");
  std::ofstream(d / "ZAVELIN.DAT", std::ios::binary) << kSettings;
  testing_support::ReplayResult r = testing_support::ReplayIn(
      d.string(), "--out first -",
      TypeRows({{"2.48", ".8"}, {"2.10", "0.80"}, {"3", ".95"}}) + kTableResultsReport);
  ASSERT_EQ(r.exitCode, 0) << r.out;
  r = testing_support::ReplayIn(d.string(), "--open first/r.csv --out second -",
                                std::string("Down\nDown\nEnter\n") + kTableResultsReport);
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(Read(d / "first" / "results.png"), Read(d / "second" / "results.png"));
  const std::string table = Read(d / "second" / "table.txt");
  EXPECT_NE(table.find("1    │2.48   │.8"), std::string::npos) << table;
  EXPECT_NE(table.find("3    │3      │.95"), std::string::npos) << table;
  // The CSV holds the digits as typed (2,10;0,80); its 0 before the point cannot be told from
  // none, so 0.80 comes back as .80, the program's own form of the number.
  EXPECT_NE(Read(d / "first" / "r.csv").find("\r\n2;2,10;0,80;"), std::string::npos);
  EXPECT_NE(table.find("2    │2.10   │.80"), std::string::npos) << table;
  fs::remove_all(d);
}

// Files that are no report's table, on a real disk: one line on standard error naming the file
// and the reason, status 2, within a second, before any screen (no snapshot written), and
// nothing written beside the file.
TEST(OpenTable, WhatIsNoReportsTableIsRefusedWithOneLine) {
  const fs::path d = TempDir("refused");
  const fs::path in = d / "files", out = d / "out";
  fs::create_directories(in);
  fs::create_directories(out);
  auto write = [&](const char* name, const std::string& bytes) {
    std::ofstream(in / name, std::ios::binary) << bytes;
    return (in / name).string();
  };
  std::string seven = kRuHeader;
  for (int r = 1; r <= 7; ++r) seven += std::to_string(r) + ";2,5;0,8;0,256\r\n";
  std::string noise(4096, '\0');
  std::mt19937 random(7);
  for (char& c : noise) c = static_cast<char>(random());
  ASSERT_EQ(::mkfifo((in / "fifo.csv").c_str(), 0644), 0);
  fs::create_symlink("/etc/shadow", in / "shadow.csv");
  fs::create_directories(in / "folder.csv");
  struct Case {
    std::string path;
    std::string reason;
  } cases[] = {
      {write("seven.csv", seven), "the table has more than six rows"},
      {write("word.csv", kRuHeader + "1;2,5;восемь;0,256\r\n"),
       "in row 1, L is not a number a cell can hold (up to seven digits and points)"},
      {write("empty.csv", ""), "the file is empty"},
      {write("other.csv", "Date;Temperature\r\n2024-01-01;-5\r\n"),
       "it is not the measurement table of this program's report"},
      {write("noise.csv", noise), "it is not the measurement table of this program's report"},
      {write("large.csv", kEnHeader + std::string(70000, ' ')), "the file is larger than 64 KiB"},
      {(in / "fifo.csv").string(), "it is not a regular file (a folder, a pipe or a device)"},
      {(in / "folder.csv").string(), "it is not a regular file (a folder, a pipe or a device)"},
      {(in / "missing.csv").string(), "there is no such file"},
      // As root the link's target is read and is no table; as a pupil it cannot be read.
      {(in / "shadow.csv").string(), geteuid() == 0
                                         ? "it is not the measurement table of this program's "
                                           "report"
                                         : "no permission to read the file"},
  };
  const std::vector<std::string> before = Listing(in);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const auto start = std::chrono::steady_clock::now();
    const testing_support::ReplayResult r = testing_support::ReplayIn(
        d.string(), "--lang en --out out --open '" + c.path + "' -", "Down\nDown\nEnter\n");
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "incline-lab-replay: cannot open " + c.path + ": " + c.reason + "\n");
    EXPECT_LT(took, std::chrono::seconds(1));
    EXPECT_TRUE(fs::is_empty(out));
  }
  EXPECT_EQ(Listing(in), before);
  // In the run's language.
  const testing_support::ReplayResult r =
      testing_support::ReplayIn(d.string(), "--open '" + (in / "empty.csv").string() + "' -", "");
  EXPECT_EQ(r.out,
            "incline-lab-replay: cannot open " + (in / "empty.csv").string() + ": файл пуст\n");
  fs::remove_all(d);
}

namespace {

constexpr uid_t kPlanter = 64111;
constexpr uid_t kPupil = 64112;

// Runs the replay runner as `uid` in `dir` with `args`; its output and status.
testing_support::ReplayResult ReplayAs(uid_t uid, const fs::path& dir, const std::string& args) {
  const std::string prefix = "setpriv --reuid=" + std::to_string(uid) +
                             " --regid=" + std::to_string(uid) + " --clear-groups";
  return testing_support::ReplayIn(dir.string(), args, "Down\nDown\nEnter\nsnap table\n", prefix);
}

}  // namespace

// A shared classroom folder (sticky, everyone may write): a link another pupil planted there is
// never followed, even to a good report's table the pupil may read; the pupil's own link is.
TEST(OpenTable, ALinkAnotherUserPlantedInASharedFolderIsRefused) {
  if (geteuid() != 0 || access("/usr/bin/setpriv", X_OK) != 0) {
    GTEST_SKIP() << "needs root and setpriv";
  }
  const fs::path d = TempDir("planted");
  const fs::path shared = d / "class", out = d / "out";
  fs::create_directories(shared);
  fs::create_directories(out);
  fs::permissions(d, fs::perms(0755));
  fs::permissions(shared, fs::perms(01777));
  ASSERT_EQ(::chown(out.c_str(), kPupil, kPupil), 0);
  const fs::path table = d / "table.csv";
  std::ofstream(table, std::ios::binary) << kEnHeader + "1;2.5;.8;.256\r\n";
  fs::permissions(table, fs::perms(0644));
  for (const auto& [owner, name] : {std::pair{kPlanter, "planted.csv"}, {kPupil, "own.csv"}}) {
    fs::create_symlink(table, shared / name);
    ASSERT_EQ(::lchown((shared / name).c_str(), owner, owner), 0);
  }
  testing_support::ReplayResult r =
      ReplayAs(kPupil, d, "--lang en --out out --open class/planted.csv -");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.out,
            "incline-lab-replay: cannot open class/planted.csv: it is a link that another "
            "user left in a shared folder\n");
  EXPECT_TRUE(fs::is_empty(out));
  r = ReplayAs(kPupil, d, "--lang en --out out --open class/own.csv -");
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(Read(out / "table.txt").find("│2.5    │.8"), std::string::npos);
  EXPECT_EQ(Listing(shared), (std::vector<std::string>{"own.csv", "planted.csv"}));
  fs::remove_all(d);
}
