// Every text of every language keeps the placeholders of the Russian one, so that no filled
// message loses the file name, line or status number it should show, and none shows a {name}
// that nothing fills.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "texts/catalogue.h"

namespace {

using texts::Catalogue;
using texts::Text;

// The {name} placeholders in a text.
std::multiset<std::string> Placeholders(std::string_view text) {
  // A multiset keeps repeats but not order: "{line} of {file}, {file}" gives file twice and line
  // once. A translation may thus move its placeholders about freely, while dropping or doubling
  // one changes the result.
  std::multiset<std::string> names;
  // The search goes on one character after the opening brace, not after the closing one, so a
  // stray brace doesn't hide a real placeholder behind it. In "{a{b}" the first pass sees "a{b",
  // which is no name, and the second starts at the inner brace and finds "b".
  for (std::size_t open = text.find('{'); open != std::string_view::npos;
       open = text.find('{', open + 1)) {
    const std::size_t close = text.find('}', open);
    // With no closing brace after this one there is none after any later one either, so the rest
    // of the text can hold no placeholder.
    if (close == std::string_view::npos) break;
    // Both braces are left out: in "row {row}" open is 4 and close is 8, so the name is the 3
    // characters from position 5.
    const std::string_view name = text.substr(open + 1, close - open - 1);
    // Only a non-empty run of Latin letters counts as a name. "{}", "{0}" and "{a b}" pass as
    // ordinary text, so a placeholder spelled with a digit, a blank or an underscore would not be
    // compared at all.
    if (!name.empty() &&
        name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ") ==
            std::string_view::npos) {
      // The set stores its own copy of the name, because the view points into the caller's text,
      // which for a joined list of lines is a local string that is soon gone.
      names.emplace(name);
    }
  }
  return names;
}

// Each text of a catalogue by its name, with its placeholders; a list of lines counts as one
// text (the languages may break it into lines of their own).
std::vector<std::pair<std::string, std::multiset<std::string>>> PlaceholdersOf(const Catalogue& c) {
  // The order of the entries is part of the result: the test pairs two catalogues by index, so
  // each must go through the same sequence, with no entry added for some languages only.
  std::vector<std::pair<std::string, std::multiset<std::string>>> out;
  // The other two helpers end here as well, so one entry is added for each call, even when the
  // text has no placeholders.
  auto Plain = [&](const char* name, std::string_view text) {
    out.emplace_back(name, Placeholders(text));
  };
  // The parameter is generic because the wrapper type differs from text to text, being a template
  // on the text's id; only its text member is needed here.
  auto One = [&](const char* name, const auto& words) { Plain(name, words.text); };
  auto Many = [&](const char* name, const auto& lines) {
    // Joining the lines lets a translation move a placeholder to another line of the same list
    // without a mismatch.
    std::string all;
    // The line break also keeps two lines from making up a name between them: "{fi" followed by
    // "le}" is read as "fi", a break and "le", which the letters-only check rejects.
    for (std::string_view line : lines.lines) all.append(line).append("\n");
    Plain(name, all);
  };
  // The list is written by hand, and a text is compared only if it has a line here, so a new
  // catalogue field needs one too. The quoted name serves only to tell which text failed.
  One("menu.title", c.menu.title);
  One("menu.status", c.menu.status);
  Many("menu.items", c.menu.items);
  One("info.heading", c.info.heading);
  One("info.title", c.info.title);
  Many("info.lines", c.info.lines);
  One("info.prompt", c.info.prompt);
  One("description.upperStatus", c.description.upperStatus);
  One("description.lowerStatus", c.description.lowerStatus);
  Many("description.page1", c.description.page1);
  Many("description.page2", c.description.page2);
  Many("description.sheet", c.description.sheet);
  One("table.moveHelp", c.table.moveHelp);
  One("table.editHelp", c.table.editHelp);
  One("table.title", c.table.title);
  // Headings such as this one are bare strings without a wrapper, hence Plain and no text member.
  Plain("table.numberHeading", c.table.numberHeading);
  Plain("table.timeHeading", c.table.timeHeading);
  Plain("table.distanceHeading", c.table.distanceHeading);
  One("tableMessages.inputError", c.tableMessages.inputError);
  One("tableMessages.inputErrorPrompt", c.tableMessages.inputErrorPrompt);
  One("tableMessages.badValue", c.tableMessages.badValue);
  One("tableMessages.badValuePrompt", c.tableMessages.badValuePrompt);
  One("errors.title", c.errors.title);
  One("errors.moveHelp", c.errors.moveHelp);
  One("errors.editHelp", c.errors.editHelp);
  Plain("errors.nameHeading", c.errors.nameHeading);
  Plain("errors.instrumentalHeading", c.errors.instrumentalHeading);
  Plain("errors.readingHeading", c.errors.readingHeading);
  Plain("errors.ruler", c.errors.ruler);
  Plain("errors.stopwatch", c.errors.stopwatch);
  Plain("errors.fileRow", c.errors.fileRow);
  Plain("errors.metre", c.errors.metre);
  Plain("errors.second", c.errors.second);
  One("errors.badFileName", c.errors.badFileName);
  One("errors.badFileNamePrompt", c.errors.badFileNamePrompt);
  Plain("settings.notNumber", c.settings.notNumber);
  Plain("settings.tooShort", c.settings.tooShort);
  Plain("settings.notAFile", c.settings.notAFile);
  Plain("settings.tooLarge", c.settings.tooLarge);
  Plain("settings.linkLoop", c.settings.linkLoop);
  Plain("settings.foreignLink", c.settings.foreignLink);
  Plain("settings.noReadPermission", c.settings.noReadPermission);
  Plain("settings.folderMissing", c.settings.folderMissing);
  Plain("settings.notFound", c.settings.notFound);
  Plain("settings.readError", c.settings.readError);
  Plain("settings.readOther", c.settings.readOther);
  Plain("settings.keptAsBackup", c.settings.keptAsBackup);
  Plain("settings.pressKeyToEdit", c.settings.pressKeyToEdit);
  Plain("settings.noBackup", c.settings.noBackup);
  Plain("settings.noWritePermission", c.settings.noWritePermission);
  Plain("settings.writeProtected", c.settings.writeProtected);
  Plain("settings.diskFull", c.settings.diskFull);
  Plain("settings.writeFolderMissing", c.settings.writeFolderMissing);
  Plain("settings.writeLinkLoop", c.settings.writeLinkLoop);
  Plain("settings.writeForeignLink", c.settings.writeForeignLink);
  Plain("settings.storeRefused", c.settings.storeRefused);
  Plain("settings.writeNotAFile", c.settings.writeNotAFile);
  Plain("settings.writeTooLarge", c.settings.writeTooLarge);
  Plain("settings.writeBadName", c.settings.writeBadName);
  Plain("settings.writeError", c.settings.writeError);
  Plain("settings.writeOther", c.settings.writeOther);
  Plain("settings.backupNoReadPermission", c.settings.backupNoReadPermission);
  Plain("settings.backupReadError", c.settings.backupReadError);
  Plain("settings.backupReadOther", c.settings.backupReadOther);
  Plain("settings.backupNotAFile", c.settings.backupNotAFile);
  Plain("settings.oldFileKept", c.settings.oldFileKept);
  Plain("settings.pressKeyForResults", c.settings.pressKeyForResults);
  Plain("settings.classFileFailed", c.settings.classFileFailed);
  Plain("settings.classFileReason", c.settings.classFileReason);
  One("results.title", c.results.title);
  One("results.status1", c.results.status1);
  One("results.status2", c.results.status2);
  Plain("results.numberHeading", c.results.numberHeading);
  Plain("results.unit", c.results.unit);
  One("help.title", c.help.title);
  Many("help.common", c.help.common);
  Many("help.measurement", c.help.measurement);
  Many("help.errors", c.help.errors);
  Many("help.results", c.help.results);
  One("help.prompt", c.help.prompt);
  One("saver.prompt", c.saver.prompt);
  // The report's texts are C strings, turned into views on the call. That reads up to the
  // terminating zero, so none of them may be null.
  Plain("report.documentTitle", c.report.documentTitle);
  Plain("report.work", c.report.work);
  Plain("report.title", c.report.title);
  Plain("report.date", c.report.date);
  Plain("report.pupil", c.report.pupil);
  Plain("report.schoolClass", c.report.schoolClass);
  Plain("report.measurements", c.report.measurements);
  Plain("report.columnNumber", c.report.columnNumber);
  Plain("report.columnTime", c.report.columnTime);
  Plain("report.columnDistance", c.report.columnDistance);
  Plain("report.columnAcceleration", c.report.columnAcceleration);
  Plain("report.errors", c.report.errors);
  Plain("report.result", c.report.result);
  Plain("report.errorRule", c.report.errorRule);
  Plain("report.relative", c.report.relative);
  Plain("report.spread", c.report.spread);
  Plain("report.graph", c.report.graph);
  Plain("report.graphLabel", c.report.graphLabel);
  Plain("report.graphNote", c.report.graphNote);
  Plain("report.axisX", c.report.axisX);
  Plain("report.axisY", c.report.axisY);
  Plain("report.unit", c.report.unit);
  Plain("report.mark", c.report.mark);
  Plain("report.signature", c.report.signature);
  Plain("report.nothing", c.report.nothing);
  Plain("report.rulerLine", c.report.rulerLine);
  Plain("report.stopwatchLine", c.report.stopwatchLine);
  Plain("report.spreadDeviation", c.report.spreadDeviation);
  Plain("report.spreadStudent", c.report.spreadStudent);
  Plain("report.spreadRandom", c.report.spreadRandom);
  Plain("report.spreadSmaller", c.report.spreadSmaller);
  Plain("report.spreadLarger", c.report.spreadLarger);
  Plain("report.spreadEqual", c.report.spreadEqual);
  Plain("report.spreadOne", c.report.spreadOne);
  Plain("report.csvHeader", c.report.csvHeader);
  Plain("program.copied", c.program.copied);
  Plain("program.pictureNotSaved", c.program.pictureNotSaved);
  Plain("program.noReport", c.program.noReport);
  Plain("program.reportSaved", c.program.reportSaved);
  Plain("program.reportNotSaved", c.program.reportNotSaved);
  Plain("program.usage", c.program.usage);
  Plain("program.folderFailure", c.program.folderFailure);
  Plain("program.folderReasons.noAccess", c.program.folderReasons.noAccess);
  Plain("program.folderReasons.fileInTheWay", c.program.folderReasons.fileInTheWay);
  Plain("program.folderReasons.pathMissing", c.program.folderReasons.pathMissing);
  Plain("program.folderReasons.readOnlyDisk", c.program.folderReasons.readOnlyDisk);
  Plain("program.folderReasons.diskFull", c.program.folderReasons.diskFull);
  Plain("program.folderReasons.nameTooLong", c.program.folderReasons.nameTooLong);
  Plain("program.folderReasons.linkLoop", c.program.folderReasons.linkLoop);
  Plain("program.folderReasons.diskError", c.program.folderReasons.diskError);
  Plain("program.folderReasons.other", c.program.folderReasons.other);
  // The page's texts come as a list that carries its own names, so a text added to that list is
  // compared without a new line here.
  for (const texts::PageText& t : texts::PageTexts(texts::PageOf(c))) {
    // The prefix marks these entries in a failure message as the page's, apart from the catalogue
    // fields above.
    out.emplace_back("page." + std::string(t.name), Placeholders(t.text));
  }
  return out;
}

}  // namespace

TEST(Catalogue, EveryTextKeepsTheRussianOnesPlaceholders) {
  const auto russian = PlaceholdersOf(texts::Russian());
  // This counts the texts that have at least one placeholder, not the placeholders themselves.
  std::size_t withPlaceholders = 0;
  for (const auto& [name, names] : russian) withPlaceholders += names.empty() ? 0 : 1;
  // Not a test of nothing: Russian texts name the file, the line, the status and more.
  EXPECT_GT(withPlaceholders, 0u);
  // Russian is in this list too and is simply compared with itself.
  for (const Catalogue* c : texts::All()) {
    const auto texts = PlaceholdersOf(*c);
    // This has to stop the test rather than just report: the loop below indexes the Russian list
    // by this language's size and would run past its end if that list were shorter.
    ASSERT_EQ(texts.size(), russian.size()) << c->code;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      // A mismatch doesn't end the loop, so one run reports every differing text of the languages
      // it reaches. Only the placeholders are compared; the name of the entry goes into the
      // message.
      EXPECT_EQ(texts[i].second, russian[i].second) << c->code << ": " << texts[i].first;
    }
  }
}
