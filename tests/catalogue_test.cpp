// Every text of every catalogue: present, printable in code page 866, and inside its place on
// the screen (no text over a frame or past column 80), so that a language needs no screen test
// of its own to show that its texts fit.
#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "screen/cp866.h"
#include "texts/catalogue.h"

namespace {

using texts::Catalogue;
using texts::Text;

// The columns a placed text may cover: inside the frames of its panel.
struct Place {
  const char* name;
  std::function<std::vector<Text>(const Catalogue&)> texts;
  int firstColumn;
  int lastColumn;
  int firstRow = 1;
  int lastRow = 25;
};

template <texts::TextId Id>
std::vector<Text> One(const Catalogue& c, const texts::Words<Id>& words) {
  return {texts::At(c, words)};
}
// The lines that print: an empty one leaves its place blank.
template <texts::TextId Id>
std::vector<Text> Many(const Catalogue& c, const texts::Lines<Id>& lines) {
  std::vector<Text> printed;
  for (const Text& t : texts::At(c, lines)) {
    if (!t.text.empty()) printed.push_back(t);
  }
  return printed;
}

const Place kPlaces[] = {
    // The menu: the title frame, the status frame, the item frames.
    {"menu.title", [](const Catalogue& c) { return One(c, c.menu.title); }, 27, 52, 3, 3},
    {"menu.status", [](const Catalogue& c) { return One(c, c.menu.status); }, 6, 74, 23, 23},
    {"menu.items", [](const Catalogue& c) { return Many(c, c.menu.items); }, 17, 73, 7, 19},
    // The information panel (cleared to x 610 on leaving); its heading in the title frame.
    {"info.heading", [](const Catalogue& c) { return One(c, c.info.heading); }, 27, 52, 3, 3},
    {"info.title", [](const Catalogue& c) { return One(c, c.info.title); }, 5, 76, 5, 19},
    {"info.lines", [](const Catalogue& c) { return Many(c, c.info.lines); }, 5, 76, 5, 19},
    {"info.prompt", [](const Catalogue& c) { return One(c, c.info.prompt); }, 5, 76, 5, 20},
    // The description's three frames, and the sheet on the apparatus picture.
    {"description.upperStatus",
     [](const Catalogue& c) { return One(c, c.description.upperStatus); }, 3, 78, 3, 3},
    {"description.lowerStatus",
     [](const Catalogue& c) { return One(c, c.description.lowerStatus); }, 3, 78, 23, 23},
    {"description.page1", [](const Catalogue& c) { return Many(c, c.description.page1); }, 3, 78, 6,
     20},
    {"description.page2", [](const Catalogue& c) { return Many(c, c.description.page2); }, 3, 78, 6,
     20},
    {"description.sheet", [](const Catalogue& c) { return Many(c, c.description.sheet); }, 7, 22, 8,
     13},
    // The status panel (columns 4 to 77 between its frames) and the title panel.
    {"table.moveHelp", [](const Catalogue& c) { return One(c, c.table.moveHelp); }, 4, 77, 22, 22},
    {"table.editHelp", [](const Catalogue& c) { return One(c, c.table.editHelp); }, 4, 77, 23, 23},
    {"table.title", [](const Catalogue& c) { return One(c, c.table.title); }, 27, 54, 3, 3},
    {"tableMessages",
     [](const Catalogue& c) {
       const auto& m = c.tableMessages;
       return std::vector<Text>{texts::At(c, m.inputError), texts::At(c, m.inputErrorPrompt),
                                texts::At(c, m.badValue), texts::At(c, m.badValuePrompt)};
     },
     4, 77, 22, 23},
    {"errors.title", [](const Catalogue& c) { return One(c, c.errors.title); }, 27, 54, 3, 3},
    {"errors.help",
     [](const Catalogue& c) {
       return std::vector<Text>{texts::At(c, c.errors.moveHelp), texts::At(c, c.errors.editHelp)};
     },
     4, 77, 22, 23},
    {"errors.badFileName",
     [](const Catalogue& c) {
       return std::vector<Text>{texts::At(c, c.errors.badFileName),
                                texts::At(c, c.errors.badFileNamePrompt)};
     },
     4, 77, 22, 23},
    {"results.title", [](const Catalogue& c) { return One(c, c.results.title); }, 27, 54, 3, 3},
    {"results.status",
     [](const Catalogue& c) {
       return std::vector<Text>{texts::At(c, c.results.status1), texts::At(c, c.results.status2)};
     },
     4, 77, 22, 23},
    // The help page's panel.
    {"help.title", [](const Catalogue& c) { return One(c, c.help.title); }, 27, 54, 3, 3},
    {"help.common", [](const Catalogue& c) { return Many(c, c.help.common); }, 4, 77, 5, 8},
    {"help.measurement", [](const Catalogue& c) { return Many(c, c.help.measurement); }, 4, 77, 9,
     21},
    {"help.errors", [](const Catalogue& c) { return Many(c, c.help.errors); }, 4, 77, 9, 21},
    {"help.results", [](const Catalogue& c) { return Many(c, c.help.results); }, 4, 77, 9, 21},
    {"help.prompt", [](const Catalogue& c) { return One(c, c.help.prompt); }, 4, 77, 23, 23},
    {"saver.prompt", [](const Catalogue& c) { return One(c, c.saver.prompt); }, 3, 77, 23, 23},
};

// The placeholders' longest values.
std::string Filled(std::string_view text) {
  return texts::Fill(text, {{"row", "6"},
                            {"column", "2"},
                            {"file", "ZAVELIN.DAT"},
                            {"backup", "ZAVELIN.DAT.bak"},
                            {"line", "5"},
                            {"code", "57"},
                            {"program", "incline-lab"}});
}

bool PrintsInCp866(std::string_view utf8) {
  return screen::TryUtf8ToCp866(utf8).has_value();
}

}  // namespace

TEST(Catalogue, RussianFirstThenTheOthersEachByItsCode) {
  ASSERT_GE(texts::All().size(), 2u);
  EXPECT_EQ(texts::All().front()->code, "ru");
  EXPECT_EQ(&texts::Russian(), texts::All().front());
  for (const Catalogue* c : texts::All()) EXPECT_EQ(texts::Find(c->code), c);
  EXPECT_EQ(texts::Find("de"), nullptr);
}

TEST(Catalogue, LocaleChoosesByTheFirstVariableSet) {
  struct Case {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* code;
  } cases[] = {
      {nullptr, nullptr, nullptr, "ru"},
      {nullptr, nullptr, "en_US.UTF-8", "en"},
      {nullptr, nullptr, "ru_RU.UTF-8", "ru"},
      {nullptr, nullptr, "C", "ru"},
      {"C", nullptr, "en_US.UTF-8", "ru"},  // LC_ALL decides, even as "C"
      {"POSIX", nullptr, nullptr, "ru"},
      {nullptr, "en_GB.UTF-8", "ru_RU.UTF-8", "en"},
      {"", "", "en", "en"},  // empty values are not set
      {"de_DE.UTF-8", "en_US.UTF-8", nullptr, "ru"},
      {"english", nullptr, nullptr, "en"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(texts::FromLocale(c.lcAll, c.lcMessages, c.lang).code, c.code)
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
        << (c.lang ? c.lang : "-");
  }
}

TEST(Catalogue, FillAndLayOut) {
  EXPECT_EQ(texts::Fill("row {row}, {column}.{x}", {{"row", "2"}, {"column", "1"}}),
            "row 2, 1.{x}");
  EXPECT_EQ(texts::LaidOut({.text = "ab", .width = 6, .align = texts::Align::Centre}, "ab"),
            "  ab  ");
  EXPECT_EQ(texts::LaidOut({.text = "ab", .width = 5, .align = texts::Align::Centre}, "ab"),
            " ab  ");
  EXPECT_EQ(texts::LaidOut({.text = "м", .width = 3, .align = texts::Align::Right}, "м"), "  м");
  EXPECT_EQ(texts::LaidOut({.text = "abc", .width = 2}, "abc"), "abc");
  EXPECT_EQ(texts::Cells("Δ и"), 3);
}

// Each placed text stays within its panel: the cells it prints (blanks of a width included;
// the blanks of a text without one only where they come before its first letter... they are
// its own and printed before the frames) from its column, on a row of its panel.
TEST(Catalogue, EveryPlacedTextFitsItsPlace) {
  for (const Catalogue* c : texts::All()) {
    for (const Place& place : kPlaces) {
      int cursor = 0;  // where a text that follows (row 0) begins
      for (const Text& t : place.texts(*c)) {
        const std::string what =
            std::string(c->code) + " " + place.name + " \"" + std::string(t.text) + "\"";
        EXPECT_FALSE(t.text.empty()) << what;
        EXPECT_TRUE(PrintsInCp866(t.text)) << what;
        const std::string shown = texts::LaidOut(t, Filled(t.text));
        const int column = t.row > 0 ? t.column : cursor;
        int first = column, last = column + texts::Cells(shown) - 1;
        if (t.width == 0) {
          // Blanks of a text without a width: only its letters count.
          const std::size_t from = shown.find_first_not_of(' ');
          const std::size_t to = shown.find_last_not_of(' ');
          first = column + texts::Cells(shown.substr(0, from));
          last = column + texts::Cells(shown.substr(0, to + 1)) - 1;
        }
        EXPECT_GE(first, place.firstColumn) << what;
        EXPECT_LE(last, place.lastColumn) << what;
        EXPECT_LE(last, 80) << what;
        if (t.row > 0) {
          EXPECT_GE(t.row, place.firstRow) << what;
          EXPECT_LE(t.row, place.lastRow) << what;
        }
        cursor = column + texts::Cells(shown);
      }
    }
  }
}

// Every text and line of every catalogue has its place in the layout (a line past it would
// print wherever the one before ended), and a language's own places are each for a line that
// is there, once, and other than the layout's.
TEST(Catalogue, EveryLineHasItsPlaceAndOwnPlacesDiffer) {
  using texts::TextId;
  for (const Catalogue* c : texts::All()) {
    std::vector<std::pair<TextId, std::size_t>> counts;
    auto Add = [&](TextId id, std::size_t lines) { counts.emplace_back(id, lines); };
    Add(TextId::MenuItems, c->menu.items.lines.size());
    Add(TextId::InfoLines, c->info.lines.lines.size());
    Add(TextId::DescriptionPage1, c->description.page1.lines.size());
    Add(TextId::DescriptionPage2, c->description.page2.lines.size());
    Add(TextId::DescriptionSheet, c->description.sheet.lines.size());
    Add(TextId::HelpCommon, c->help.common.lines.size());
    for (const auto* page : {&c->help.measurement, &c->help.errors, &c->help.results}) {
      Add(TextId::HelpPage, page->lines.size());
    }
    for (const auto& [id, lines] : counts) {
      EXPECT_LE(lines, texts::Layout(id).size()) << c->code << " " << static_cast<int>(id);
    }
    EXPECT_EQ(c->menu.items.lines.size(), 4u) << c->code;  // the menu shows each by its number
    for (std::size_t i = 0; i < c->ownPlaces.size(); ++i) {
      const texts::OwnPlace& own = c->ownPlaces[i];
      const std::string what = std::string(c->code) + " own place " + std::to_string(i);
      const std::span<const texts::Place> layout = texts::Layout(own.id);
      ASSERT_LT(own.line, layout.size()) << what;
      const texts::Place& shared = layout[own.line];
      EXPECT_FALSE(own.place.row == shared.row && own.place.column == shared.column &&
                   own.place.width == shared.width && own.place.align == shared.align &&
                   own.place.style == shared.style)
          << what << " repeats the layout";
      for (std::size_t j = 0; j < i; ++j) {
        EXPECT_FALSE(c->ownPlaces[j].id == own.id && c->ownPlaces[j].line == own.line) << what;
      }
    }
  }
  // Every text id has a place.
  for (int id = 0; id <= static_cast<int>(TextId::SaverPrompt); ++id) {
    EXPECT_FALSE(texts::Layout(static_cast<TextId>(id)).empty()) << id;
  }
}

// The texts that go into the cells of the two tables and of the results.
TEST(Catalogue, EveryCellTextFitsItsCell) {
  for (const Catalogue* c : texts::All()) {
    const struct {
      const char* name;
      std::string_view text;
      int cells;
    } cases[] = {
        {"table.numberHeading", c->table.numberHeading, 9},
        {"table.timeHeading", c->table.timeHeading, 7},
        {"table.distanceHeading", c->table.distanceHeading, 7},
        {"errors.nameHeading", c->errors.nameHeading, 33},  // after a blank
        {"errors.ruler", c->errors.ruler, 33},
        {"errors.stopwatch", c->errors.stopwatch, 33},
        {"errors.fileRow", c->errors.fileRow, 33},
        {"errors.instrumentalHeading", c->errors.instrumentalHeading, 9},
        {"errors.readingHeading", c->errors.readingHeading, 9},
        // Right in the cell, after the value typed from its second cell (6 and 7 wide).
        {"errors.metre", c->errors.metre, 1},
        {"errors.second", c->errors.second, 1},
        {"results.numberHeading", c->results.numberHeading, 7},
        {"results.unit", c->results.unit, 8},  // from the bar, over the first cell
    };
    for (const auto& one : cases) {
      const std::string what =
          std::string(c->code) + " " + one.name + " \"" + std::string(one.text) + "\"";
      EXPECT_FALSE(one.text.empty()) << what;
      EXPECT_TRUE(PrintsInCp866(one.text)) << what;
      EXPECT_LE(texts::Cells(one.text), one.cells) << what;
    }
  }
}

// The settings messages: two whole lines of the status panel (74 cells) each.
TEST(Catalogue, EverySettingsSentenceFitsTheStatusLine) {
  for (const Catalogue* c : texts::All()) {
    const auto& m = c->settings;
    for (std::string_view sentence : {m.notNumber,
                                      m.tooShort,
                                      m.notAFile,
                                      m.tooLarge,
                                      m.linkLoop,
                                      m.noReadPermission,
                                      m.folderMissing,
                                      m.readError,
                                      m.readOther,
                                      m.keptAsBackup,
                                      m.pressKeyToEdit,
                                      m.noBackup,
                                      m.noWritePermission,
                                      m.writeProtected,
                                      m.diskFull,
                                      m.writeFolderMissing,
                                      m.writeLinkLoop,
                                      m.writeNotAFile,
                                      m.writeTooLarge,
                                      m.writeBadName,
                                      m.writeError,
                                      m.writeOther,
                                      m.oldFileKept,
                                      m.pressKeyForResults,
                                      m.notFound,
                                      m.foreignLink,
                                      m.writeForeignLink,
                                      m.storeRefused,
                                      m.backupNoReadPermission,
                                      m.backupReadError,
                                      m.backupReadOther,
                                      m.backupNotAFile}) {
      const std::string what = std::string(c->code) + " \"" + std::string(sentence) + "\"";
      EXPECT_FALSE(sentence.empty()) << what;
      EXPECT_TRUE(PrintsInCp866(sentence)) << what;
      EXPECT_LE(texts::Cells(Filled(sentence)), 74) << what;
      EXPECT_EQ(Filled(sentence).find('{'), std::string::npos) << what;
    }
  }
}

// The lab report's texts: all there; its sentences keep their placeholders.
TEST(Catalogue, EveryReportTextIsThere) {
  for (const Catalogue* c : texts::All()) {
    const auto& r = c->report;
    for (const char* text : {r.documentTitle,
                             r.work,
                             r.title,
                             r.date,
                             r.pupil,
                             r.schoolClass,
                             r.measurements,
                             r.columnNumber,
                             r.columnTime,
                             r.columnDistance,
                             r.columnAcceleration,
                             r.errors,
                             r.result,
                             r.errorRule,
                             r.relative,
                             r.spread,
                             r.graph,
                             r.graphLabel,
                             r.graphNote,
                             r.axisX,
                             r.axisY,
                             r.unit,
                             r.mark,
                             r.signature,
                             r.nothing,
                             r.rulerLine,
                             r.stopwatchLine,
                             r.spreadDeviation,
                             r.spreadStudent,
                             r.spreadRandom,
                             r.spreadSmaller,
                             r.spreadLarger,
                             r.spreadEqual,
                             r.spreadOne,
                             r.csvHeader,
                             r.combinedRule,
                             r.programResult,
                             r.spreadCauses,
                             r.fitLine,
                             r.fitLineOne}) {
      ASSERT_NE(text, nullptr) << c->code;
      EXPECT_NE(text[0], '\0') << c->code;
    }
    EXPECT_NE(std::string_view(r.rulerLine).find("{reading}"), std::string_view::npos);
    // Every placeholder the report fills is in each text that takes it.
    for (const char* text : {r.spreadSmaller, r.spreadLarger}) {
      EXPECT_NE(std::string_view(text).find("{instrument}"), std::string_view::npos) << text;
      EXPECT_NE(std::string_view(text).find("{random}"), std::string_view::npos) << text;
    }
    for (const char* key : {"{mean}", "{error}", "{roundedMean}", "{roundedError}"}) {
      EXPECT_NE(std::string_view(r.programResult).find(key), std::string_view::npos) << key;
    }
    EXPECT_NE(std::string_view(r.fitLine).find("{k}"), std::string_view::npos);
    EXPECT_NE(std::string_view(r.fitLine).find("{error}"), std::string_view::npos);
    EXPECT_NE(std::string_view(r.fitLineOne).find("{k}"), std::string_view::npos);
    // The picture's label is the graph's name alone, without the heading's number.
    EXPECT_EQ(std::string_view("0123456789").find(r.graphLabel[0]), std::string_view::npos)
        << r.graphLabel;
    EXPECT_TRUE(r.decimalSeparator == ',' || r.decimalSeparator == '.');
  }
}

// --help in a terminal of 80 columns; the window's title notes.
TEST(Catalogue, UsageLinesFitATerminal) {
  for (const Catalogue* c : texts::All()) {
    const std::string usage = Filled(c->program.usage);
    EXPECT_FALSE(c->program.copied.empty());
    EXPECT_NE(c->program.pictureNotSaved.find("{reason}"), std::string_view::npos);
    EXPECT_FALSE(c->program.noReport.empty());
    EXPECT_NE(c->program.reportSaved.find("{file}"), std::string_view::npos);
    EXPECT_NE(c->program.reportNotSaved.find("{reason}"), std::string_view::npos);
    const auto& why = c->program.saveReasons;
    for (std::string_view text :
         {why.noFreeName, why.nameTooLong, why.diskFull, why.inTheWay, why.foreignLink}) {
      EXPECT_FALSE(text.empty()) << c->code;
    }
    EXPECT_NE(why.folderNotWritable.find("{folder}"), std::string_view::npos);
    EXPECT_EQ(c->program.reportKey.rfind("Ctrl+P — ", 0), 0u);
    EXPECT_NE(c->program.savedIn.find("{file}"), std::string_view::npos);
    EXPECT_NE(c->program.savedIn.find("{folder}"), std::string_view::npos);
    const auto& r = c->program.folderReasons;
    for (std::string_view text :
         {c->program.folderFailure, r.noAccess, r.fileInTheWay, r.pathMissing, r.readOnlyDisk,
          r.diskFull, r.nameTooLong, r.linkLoop, r.diskError, r.other}) {
      EXPECT_FALSE(text.empty()) << c->code;
    }
    std::size_t from = 0;
    while (from < usage.size()) {
      const std::size_t nl = usage.find('\n', from);
      const std::string line = usage.substr(from, nl - from);
      EXPECT_LE(texts::Cells(line), 80) << c->code << ": " << line;
      from = nl == std::string::npos ? usage.size() : nl + 1;
    }
  }
}

// The web page's own texts: every one present in every language, {code} where the exit status
// goes, and every language names the same texts in the same order (the page's script takes
// them by name).
TEST(Catalogue, PageTextsArePresentInEveryLanguage) {
  const std::vector<texts::PageText> russian = texts::PageTexts(texts::PageOf(texts::Russian()));
  EXPECT_EQ(russian.size(), 32u);
  for (const Catalogue* c : texts::All()) {
    const std::vector<texts::PageText> page = texts::PageTexts(texts::PageOf(*c));
    ASSERT_EQ(page.size(), russian.size()) << c->code;
    for (std::size_t i = 0; i < page.size(); ++i) {
      EXPECT_EQ(page[i].name, russian[i].name) << c->code;
      EXPECT_FALSE(page[i].text.empty()) << c->code << ": " << page[i].name;
      EXPECT_EQ(page[i].text.find('\n'), std::string_view::npos) << c->code << ": " << page[i].name;
    }
    EXPECT_NE(texts::PageOf(*c).stopped.find("{code}"), std::string_view::npos) << c->code;
  }
}
