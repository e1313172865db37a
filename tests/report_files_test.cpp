// The lab report end to end: the replay runner's `report` command checked with pdftotext,
// pdfinfo and pdffonts; its CSV's bytes; the rendered page against its reference picture; the
// report of random experiments against the results screen; a folder that cannot be written.
#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "report/pdf_writer.h"
#include "report/text_writers.h"
#include "results/acceleration.h"
#include "results/report_documents.h"
#include "results/results_screen.h"
#include "screen/backends/files/document_files.h"
#include "tests/harness.h"

namespace fs = std::filesystem;

// In the sanitizer build: fontconfig's patterns, held for the process by the report's font map,
// are out of the leak checker's sight (tests/lsan-fontconfig.supp); so for the replay runs too.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
const bool kReplaySuppressions = [] {
  ::setenv("LSAN_OPTIONS",
           "print_suppressions=0:suppressions=" INCLINE_SOURCE_DIR "/tests/lsan-fontconfig.supp",
           1);
  return true;
}();

namespace {

fs::path TempDir(const std::string& name) {
  fs::path d =
      fs::temp_directory_path() / ("incline-report-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Output(const std::string& command) {
  std::string out;
  FILE* p = ::popen((command + " 2>&1").c_str(), "r");
  char buf[4096];
  std::size_t got;
  while (p && (got = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, got);
  if (p) ::pclose(p);
  return out;
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The measurement table with these rows, then the errors as the settings file holds them, then
// the results.
std::string ToResults(const std::vector<std::pair<std::string, std::string>>& rows) {
  std::string s = "Down\nDown\nEnter\n";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) s += "Ins\nDown\nLeft\n";
    s += "type " + rows[i].first + "\nRight\ntype " + rows[i].second + "\n";
  }
  return s + "End\nEnd\n";
}

const std::string kErrors = " .001 \r\n .0005 \r\n .01 \r\n .2 \r\n";

struct Rgba {
  png_uint_32 width = 0, height = 0;
  std::vector<png_byte> pixels;
};

bool ReadRgba(const fs::path& path, Rgba& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGBA;
  out.width = image.width;
  out.height = image.height;
  out.pixels.resize(PNG_IMAGE_SIZE(image));
  return png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr) != 0;
}

}  // namespace

// Six rows of t = 2,5 s, L = 0,8 m with the errors .001, .0005, .01, .2.
TEST(ReportEndToEnd, SixIdenticalRowsThroughTheReplayRunner) {
  const fs::path d = TempDir("six");
  std::ofstream(d / "ZAVELIN.DAT", std::ios::binary) << testing_support::SettingsFileBytes(kErrors);
  const std::vector<std::pair<std::string, std::string>> rows(6, {"2.5", ".8"});
  const auto r =
      testing_support::ReplayIn(d.string(), "--out . --date 1999-03-05 -",
                                "report early\n" + ToResults(rows) + "report six\nsnap results\n");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("end of script"), std::string::npos) << r.out;
  // Before the results nothing is written and the run goes on.
  EXPECT_FALSE(fs::exists(d / "early.pdf"));
  EXPECT_FALSE(fs::exists(d / "early.csv"));
  ASSERT_TRUE(fs::exists(d / "results.png"));

  const std::string pdf = (d / "six.pdf").string();
  const std::string info = Output(INCLINE_PDFINFO " " + pdf);
  EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
  EXPECT_NE(info.find("595.276 x 841.89 pts (A4)"), std::string::npos) << info;
  EXPECT_NE(info.find("Title:           Отчёт о лабораторной работе"), std::string::npos) << info;

  // Every font embedded, and all of them DejaVu.
  std::istringstream fonts(Output(INCLINE_PDFFONTS " " + pdf));
  std::string line;
  int fontLines = 0;
  while (std::getline(fonts, line)) {
    if (line.empty() || line.rfind("name", 0) == 0 || line.rfind("----", 0) == 0) continue;
    ++fontLines;
    EXPECT_NE(line.find("DejaVuSans"), std::string::npos) << line;
    std::istringstream words(line.substr(line.find("  ")));
    std::vector<std::string> w;
    for (std::string x; words >> x;) w.push_back(x);
    ASSERT_GE(w.size(), 5u) << line;
    EXPECT_EQ(w[w.size() - 5], "yes") << "not embedded: " << line;
  }
  EXPECT_GE(fontLines, 1);

  // The page's text with its lines joined, as a sentence wrapped on the page reads.
  std::string text = Output(INCLINE_PDFTOTEXT " " + pdf + " -");
  std::replace(text.begin(), text.end(), '\n', ' ');
  // Six rows, the program's own result and the fitted slope.
  EXPECT_EQ(Count(text, "0,256"), 8) << text;
  // The box: the instrument error 0,043488 to one figure, the mean to its place; the program's
  // result beside it as the screen shows it.
  for (const char* expected :
       {"a = (0,26 ± 0,04) м/с²", "ε = Δ / a = 17 %", "a = 0,256 ± 0,043 м/с²", "0,001 м",
        "0,0005 м", "0,01 с", "0,2 с", "05.03.1999 09:05", "t²/2, с²", "L, м",
        "t · s / √n = 0 м/с²", "больше случайной", "a = (0,256 ± 0) м/с²"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  }
  EXPECT_EQ(ReadAll(d / "six.csv"),
            "\xEF\xBB\xBF№;t, с;L, м;a, м/с²\r\n1;2,5;0,8;0,256\r\n2;2,5;0,8;0,256\r\n"
            "3;2,5;0,8;0,256\r\n4;2,5;0,8;0,256\r\n5;2,5;0,8;0,256\r\n6;2,5;0,8;0,256\r\n");
  EXPECT_EQ(text.find("±  "), std::string::npos);  // no number missing from a result

  // The page as a person sees it, against its reference (written when missing, for a look).
  ASSERT_NE(Output(INCLINE_PDFTOPPM " -r 60 -png -singlefile " + pdf + " " + (d / "page").string()),
            "x");
  const fs::path golden = fs::path(INCLINE_SOURCE_DIR) / "tests/golden/report_six_rows.png";
  if (!fs::exists(golden)) {
    fs::copy_file(d / "page.png", golden);
    FAIL() << "new reference " << golden << ": look at it, then commit it";
  }
  Rgba want, got;
  ASSERT_TRUE(ReadRgba(golden, want));
  ASSERT_TRUE(ReadRgba(d / "page.png", got));
  ASSERT_EQ(got.width, want.width);
  ASSERT_EQ(got.height, want.height);
  std::size_t differing = 0;
  for (std::size_t i = 0; i < got.pixels.size(); i += 4) {
    int most = 0;
    for (int c = 0; c < 3; ++c)
      most = std::max(most, std::abs(got.pixels[i + c] - want.pixels[i + c]));
    if (most > 48) ++differing;
  }
  // Smoothing may differ at a few edges; a moved line or text differs in hundreds of pixels.
  if (differing > 50) {
    fs::copy_file(d / "page.png", golden.parent_path() / "report_six_rows-ACTUAL.png",
                  fs::copy_options::overwrite_existing);
  }
  EXPECT_LE(differing, 50u) << "the page moved; see report_six_rows-ACTUAL.png";
  fs::remove_all(d);
}

// Random experiments: the report's mean and error are the results screen's, and its random error
// is within 0,001 of t · s / √n worked out from the accelerations the screen shows.
TEST(ReportEndToEnd, RandomExperimentsAgreeWithTheResultsScreen) {
  std::mt19937 random(20);
  const double student[] = {0, 0, 12.71, 4.30, 3.18, 2.78, 2.57};
  for (int round = 0; round < 40; ++round) {
    const int n = 1 + static_cast<int>(random() % 6);
    std::vector<std::pair<std::string, std::string>> rows;
    for (int i = 0; i < n; ++i) {
      rows.push_back({std::to_string(1 + random() % 9) + "." + std::to_string(random() % 10),
                      "." + std::to_string(20 + random() % 80)});  // 1 <= t <= 10, 0,2 <= L <= 1
    }
    testing_support::ProgramRun run;
    run.files.files["ZAVELIN.DAT"] = testing_support::SettingsFileBytes(kErrors);
    run.Run(ToResults(rows) + "snap results\n");
    SCOPED_TRACE(ToResults(rows));
    // The report the results screen offered: the one made from the session's results, as its
    // CSV and page show.
    const screen::Documents& offered = run.backend->LastReport();
    const screen::Document* offeredCsv = screen::FindDocument(offered, screen::DocumentKind::kCsv);
    const screen::Document* offeredPage =
        screen::FindDocument(offered, screen::DocumentKind::kHtml);
    ASSERT_TRUE(offeredCsv && offeredPage) << run.Final().Row(3);
    const report::LabReport made = report::MakeLabReport(
        results::ReportInputOf(*run.session, results::ComputeResults(*run.session), run.clock));
    const report::LabReport* r = &made;
    std::string why;
    EXPECT_EQ(offeredCsv->make(why), report::ReportCsv(made));
    EXPECT_EQ(offeredPage->make(why), report::ReportHtml(made));
    const testing_support::Snapshot& shown = run.Snap("results");

    // Row 13: "= MEAN ±ERROR" in the screen's own number format.
    std::string resultRow = shown.Row(13);
    const std::size_t pm = resultRow.find("±");
    ASSERT_NE(pm, std::string::npos) << resultRow;
    const double mean = std::stod(resultRow.substr(resultRow.find('=') + 1));
    const double error = std::stod(resultRow.substr(pm + 2));
    auto value = [](std::string t) {
      std::replace(t.begin(), t.end(), ',', '.');
      return std::stod(t);
    };
    // The program's own result is stated exactly as the screen shows it.
    EXPECT_NEAR(value(r->programMeanText), mean, 1e-9);
    EXPECT_NEAR(value(r->programErrorText), error, 1e-9);
    EXPECT_NE(r->programLine.find(r->programMeanText + " ± " + r->programErrorText),
              std::string::npos);

    // Row 8: each experiment's a, in the cells the table gives it.
    std::vector<double> a;
    for (int j = 1; j <= n; ++j) a.push_back(std::stod(shown.Text(8, 38 - 4 * n + 8 * j, 7)));
    ASSERT_EQ(r->rows.size(), a.size());
    for (int j = 0; j < n; ++j) EXPECT_NEAR(value(r->rows[j].acceleration), a[j], 1e-9);
    if (n == 1) {
      EXPECT_FALSE(r->hasSpread);
      continue;
    }
    double sum = 0, squares = 0;
    for (double v : a) sum += v;
    for (double v : a) squares += (v - sum / n) * (v - sum / n);
    const double expected = student[n] * std::sqrt(squares / (n - 1)) / std::sqrt(double(n));
    // The report works from the unrounded a = 2L / t^2: the screen's rounding to thousandths
    // moves each value by 0,0005 at most.
    EXPECT_NEAR(r->randomError, expected, student[n] * 0.0005 / std::sqrt(n - 1.0) + 1e-9);
    // Its text: the error above zero to one significant figure, two where the first is a 1,
    // within half a unit of its last place.
    const std::string text = r->randomErrorText;
    std::string figures;
    for (char ch : text) {
      if (ch >= '0' && ch <= '9' && !(figures.empty() && ch == '0')) figures += ch;
    }
    const std::size_t comma = text.find(',');
    const int places = comma == std::string::npos ? 0 : static_cast<int>(text.size() - comma - 1);
    // Tens and hundreds: their zeros hold places, they are no figures.
    while (comma == std::string::npos && figures.size() > 1 && figures.back() == '0') {
      figures.pop_back();
    }
    ASSERT_FALSE(figures.empty()) << text;
    EXPECT_EQ(figures.size(), figures[0] == '1' ? 2u : 1u) << text;
    EXPECT_LE(std::fabs(value(text) - r->randomError), 0.5 * std::pow(10.0, -places) + 1e-12)
        << text << " for " << r->randomError;
  }
}

// The cells reach the table and the CSV as typed, trailing zeros kept (the measurement's
// precision), a leading point given its zero; the computed column as the screen shows it.
TEST(ReportEndToEnd, DigitsAsTypedReachThePdfAndTheCsv) {
  const fs::path d = TempDir("typed");
  std::ofstream(d / "ZAVELIN.DAT", std::ios::binary) << testing_support::SettingsFileBytes(kErrors);
  const auto r = testing_support::ReplayIn(
      d.string(), "--out . -",
      ToResults({{"2.10", ".80"}, {"2.5", ".8"}, {"3.00", "1"}}) + "report typed\n");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(ReadAll(d / "typed.csv"),
            "\xEF\xBB\xBF№;t, с;L, м;a, м/с²\r\n1;2,10;0,80;0,363\r\n"
            "2;2,5;0,8;0,256\r\n3;3,00;1;0,222\r\n");
  std::string text = Output(INCLINE_PDFTOTEXT " " + (d / "typed.pdf").string() + " -");
  std::replace(text.begin(), text.end(), '\n', ' ');
  for (const char* row : {"1  2,10  0,80  0,363", "2  2,5  0,8  0,256", "3  3,00  1  0,222"}) {
    EXPECT_NE(text.find(row), std::string::npos) << row << "\n" << text;
  }
  fs::remove_all(d);
}

// A folder that cannot be written loses the report only: nothing is left behind and the reason
// is given; a second report in the same second gets its own name.
TEST(ReportFiles, NewNamesAndAFolderThatCannotBeWritten) {
  const fs::path d = TempDir("folder");
  report::ReportInput in;
  in.experiments.push_back({2.5f, 0.8f, 0.256f, "2.5", ".8"});
  in.meanAcceleration = 0.256f;
  in.absoluteError = 0.043f;
  const report::LabReport r = report::MakeLabReport(in);
  const screen::Documents documents = results::ReportDocuments(r, texts::Current().report);
  auto save = [&documents](const fs::path& folder) {
    return screen::SaveNewDocuments(documents,
                                    {screen::DocumentKind::kPdf, screen::DocumentKind::kCsv},
                                    folder.string(), "incline-lab-report-1999-03-05-090507");
  };
  screen::OutputResult saved = save(d);
  ASSERT_TRUE(saved.Ok()) << saved.detail;
  EXPECT_EQ(saved.path, (d / "incline-lab-report-1999-03-05-090507.pdf").string());
  saved = save(d);
  ASSERT_TRUE(saved.Ok()) << saved.detail;
  EXPECT_EQ(saved.path, (d / "incline-lab-report-1999-03-05-090507-2.pdf").string());
  // A CSV of the next name already there: that name is passed over whole.
  std::ofstream(d / "incline-lab-report-1999-03-05-090507-3.csv") << "mine";
  saved = save(d);
  ASSERT_TRUE(saved.Ok()) << saved.detail;
  EXPECT_EQ(saved.path, (d / "incline-lab-report-1999-03-05-090507-4.pdf").string());
  EXPECT_EQ(ReadAll(d / "incline-lab-report-1999-03-05-090507-3.csv"), "mine");
  EXPECT_FALSE(fs::exists(d / "incline-lab-report-1999-03-05-090507-3.pdf"));
  EXPECT_EQ(ReadAll(d / "incline-lab-report-1999-03-05-090507.csv").substr(0, 3), "\xEF\xBB\xBF");

  // A folder that is gone, and a file in the folder's place.
  saved = save(d / "gone");
  EXPECT_EQ(saved.reason, screen::OutputReason::kFolderMissing);
  EXPECT_EQ(saved.detail, std::strerror(ENOENT));
  std::ofstream(d / "plain") << "x";
  saved = save(d / "plain");
  EXPECT_EQ(saved.reason, screen::OutputReason::kFolderMissing);
  EXPECT_EQ(saved.detail, std::strerror(ENOTDIR));
  // A folder without write permission: as root the check runs in a child that has become
  // another user, since root may write anywhere.
  fs::create_directories(d / "locked");
  fs::permissions(d / "locked", fs::perms::owner_all, fs::perm_options::remove);
  fs::permissions(d / "locked", fs::perms::owner_read | fs::perms::owner_exec,
                  fs::perm_options::add);
  fs::permissions(d, fs::perms::others_exec, fs::perm_options::add);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
    const screen::OutputResult why = save(d / "locked");
    ::_exit(why.Ok() ? 1
            : why.reason == screen::OutputReason::kNotWritable &&
                    why.detail == std::strerror(EACCES)
                ? 0
                : 3);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_TRUE(fs::is_empty(d / "locked"));
  fs::remove_all(d);
}

// The report's fonts where the build's folder lacks them (another distribution's layout): the
// system's fontconfig names DejaVu Sans's files; a file of another name is not taken for them.
TEST(ReportFiles, FontsFoundByFontconfigWhereTheBuildsFolderLacksThem) {
  const fs::path empty = TempDir("fonts");
  for (const bool bold : {false, true}) {
    const std::string name = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    const std::string found = report::ReportFontFile(empty.string(), name, bold);
    ASSERT_FALSE(found.empty()) << name;
    EXPECT_NE(found.rfind("/" + name), std::string::npos) << found;
    EXPECT_NE(found.find(empty.string()), 0u) << found;
    EXPECT_TRUE(fs::exists(found)) << found;
  }
  EXPECT_EQ(report::ReportFontFile(empty.string(), "NoSuchFont.ttf", false), "");
  // A file in the build's folder is taken as it is.
  std::ofstream(empty / "DejaVuSans.ttf") << "x";
  EXPECT_EQ(report::ReportFontFile(empty.string(), "DejaVuSans.ttf", false),
            (empty / "DejaVuSans.ttf").string());
  fs::remove_all(empty);
}

// The documents the results screen hands down are the writers' own bytes in the texts they were
// made with, whatever language is current when a backend asks for them; before the first
// results there is only the page saying so.
TEST(ReportDocuments, EachKindInTheTextsItWasMadeWith) {
  ASSERT_EQ(&texts::Current(), &texts::Russian());
  const texts::Catalogue* english = texts::Find("en");
  ASSERT_NE(english, nullptr);
  const texts::Catalogue::Report& en = english->report;
  report::ReportInput in;
  in.experiments.push_back({2.5f, 0.8f, 0.256f, "2.5", ".8"});
  in.meanAcceleration = 0.256f;
  in.absoluteError = 0.043f;
  const report::LabReport r = report::MakeLabReport(in);
  const screen::Documents documents = results::ReportDocuments(r, en);
  ASSERT_EQ(documents.size(), 3u);
  std::string why;
  const screen::Document* csv = screen::FindDocument(documents, screen::DocumentKind::kCsv);
  const screen::Document* page = screen::FindDocument(documents, screen::DocumentKind::kHtml);
  const screen::Document* pdf = screen::FindDocument(documents, screen::DocumentKind::kPdf);
  ASSERT_TRUE(csv && page && pdf);
  EXPECT_EQ(csv->make(why).rfind(std::string("\xEF\xBB\xBF") + en.csvHeader + "\r\n", 0), 0u);
  EXPECT_EQ(csv->make(why), report::ReportCsv(r, en));
  const std::string html = page->make(why);
  EXPECT_EQ(html, report::ReportHtml(r, en));
  EXPECT_NE(html.find(std::string("<h1>") + en.title + "</h1>"), std::string::npos);
  EXPECT_EQ(html.find(texts::Russian().report.title), std::string::npos);

  const fs::path d = TempDir("english");
  const std::string bytes = pdf->make(why);
  ASSERT_FALSE(bytes.empty()) << why;
  std::ofstream(d / "r.pdf", std::ios::binary) << bytes;
  const std::string text = Output(INCLINE_PDFTOTEXT " " + (d / "r.pdf").string() + " -");
  EXPECT_NE(text.find(en.measurements), std::string::npos) << text;
  EXPECT_NE(text.find(en.work), std::string::npos) << text;
  EXPECT_EQ(text.find(texts::Russian().report.measurements), std::string::npos) << text;
  fs::remove_all(d);

  const screen::Documents nothing = results::NoReportDocuments(en);
  ASSERT_EQ(nothing.size(), 1u);
  EXPECT_EQ(nothing[0].kind, screen::DocumentKind::kHtml);
  EXPECT_EQ(nothing[0].make(why), report::EmptyReportHtml(en));
  EXPECT_NE(nothing[0].make(why).find(en.nothing), std::string::npos);
}

// Documents reach the disk all together or not at all: a kind that cannot be made, or that the
// offer lacks, leaves the folder as it was; only the kinds asked for are made.
TEST(DocumentFiles, AllOrNothingAndOnlyTheKindsAskedFor) {
  const fs::path d = TempDir("documents");
  int pageMade = 0;
  bool pdfFails = true;
  const screen::Documents documents = {
      {screen::DocumentKind::kPdf,
       [&pdfFails](std::string& error) {
         if (pdfFails) error = "no font";
         return pdfFails ? std::string() : std::string("%PDF-");
       }},
      {screen::DocumentKind::kCsv, [](std::string&) { return std::string("1;2\r\n"); }},
      {screen::DocumentKind::kHtml,
       [&pageMade](std::string&) {
         ++pageMade;
         return std::string("<p>");
       }},
  };
  const std::vector<screen::DocumentKind> kinds = {screen::DocumentKind::kCsv,
                                                   screen::DocumentKind::kPdf};
  screen::OutputResult r = screen::WriteDocuments(documents, kinds, d.string(), "r");
  EXPECT_EQ(r.reason, screen::OutputReason::kOther);
  EXPECT_EQ(r.detail, "no font");
  EXPECT_TRUE(fs::is_empty(d));
  r = screen::SaveNewDocuments({documents[1]}, kinds, d.string(), "r");
  EXPECT_EQ(r.reason, screen::OutputReason::kOther);
  EXPECT_NE(r.detail.find(".pdf"), std::string::npos) << r.detail;
  EXPECT_TRUE(fs::is_empty(d));

  pdfFails = false;
  r = screen::WriteDocuments(documents, kinds, d.string(), "r");
  ASSERT_TRUE(r.Ok()) << r.detail;
  EXPECT_EQ(r.path, (d / "r.csv").string());
  EXPECT_EQ(ReadAll(d / "r.csv"), "1;2\r\n");
  EXPECT_EQ(ReadAll(d / "r.pdf"), "%PDF-");
  r = screen::SaveNewDocuments(documents, kinds, d.string(), "r");
  ASSERT_TRUE(r.Ok()) << r.detail;
  EXPECT_EQ(r.path, (d / "r-2.csv").string());
  EXPECT_EQ(std::distance(fs::directory_iterator(d), {}), 4);
  EXPECT_EQ(pageMade, 0);
  fs::remove_all(d);
}

// The replay runner's `report NAME` before the first results: the program's start has offered
// only the page that there is nothing to report yet, so nothing is written and it says so.
TEST(ReportEndToEnd, NoFilesBeforeTheFirstResults) {
  const fs::path d = TempDir("early");
  const auto r = testing_support::ReplayIn(d.string(), "--out . -", "report early\n");
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("report early: no results yet, nothing written"), std::string::npos)
      << r.out;
  EXPECT_FALSE(fs::exists(d / "early.pdf"));
  EXPECT_FALSE(fs::exists(d / "early.csv"));
  fs::remove_all(d);
}
