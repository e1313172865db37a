// Every text the program shows, one catalogue of words per language (texts/lang/CODE.cpp), and
// one layout (texts/layout.cpp) that gives each text shown on the grid its place, shared by the
// languages; a catalogue places a text of its own only where its words need another place. The
// screens print only from here, so a language is a catalogue file: layout, frames and pictures
// are the same in all.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace texts {

enum class Align { Left, Centre, Right };
enum class Style { Plain, Emphasis };

// A text and its place: the row and column of its first cell (row 0: it follows the text
// printed before it, from the cell where that one ended). With a width the text is laid out in
// that many cells from the column, aligned as given, the rest blanks, so that a translation
// needs no counted blanks and always covers what stood there before.
struct Text {
  int row = 0;
  int column = 0;
  std::string_view text;
  int width = 0;
  Align align = Align::Left;
  Style style = Style::Plain;
};

// The texts with a place on the grid, each the key of its place in the layout.
enum class TextId {
  MenuTitle,
  MenuStatus,
  MenuItems,
  InfoHeading,
  InfoTitle,
  InfoLines,
  InfoPrompt,
  DescriptionUpperStatus,
  DescriptionLowerStatus,
  DescriptionPage1,
  DescriptionPage2,
  DescriptionSheet,
  TableMoveHelp,
  TableEditHelp,
  TableTitle,
  InputError,
  InputErrorPrompt,
  WrongValue,
  WrongValuePrompt,
  ErrorsTitle,
  ErrorsMoveHelp,
  ErrorsEditHelp,
  BadFileName,
  BadFileNamePrompt,
  ResultsTitle,
  ResultsStatus1,
  ResultsStatus2,
  HelpTitle,
  HelpCommon,
  HelpPage,  // the measurement, errors and results pages alike
  HelpPrompt,
  SaverPrompt,
};

// A place on the grid: what a Text holds besides its words.
struct Place {
  int row = 0;
  int column = 0;
  int width = 0;
  Align align = Align::Left;
  Style style = Style::Plain;
};

// One text of a catalogue, placed by the layout under `Id`.
template <TextId Id>
struct Words {
  std::string_view text;
};
// A text of lines, the layout placing each line by its number; an empty line leaves its place
// blank, so that the languages keep the same lines on the same rows.
template <TextId Id>
struct Lines {
  std::span<const std::string_view> lines;
};
// A catalogue's own place for one line of a text (0 for a text of one line).
struct OwnPlace {
  TextId id;
  std::size_t line;
  Place place;
};

// The settings file's messages: two lines each, whole sentences; {file} is ZAVELIN.DAT,
// {backup} ZAVELIN.DAT.bak, {line} a line number, {code} a status number.
struct Message {
  std::string_view first;
  std::string_view second;
};

struct Catalogue {
  std::string_view code;  // "ru", "en": what --lang, the locale and ?lang= name
  // Where this language's words need a place other than the layout's.
  std::span<const OwnPlace> ownPlaces;

  struct Menu {
    Words<TextId::MenuTitle> title;
    Words<TextId::MenuStatus> status;  // the arrows are part of the text
    Lines<TextId::MenuItems> items;    // four
  } menu;

  struct Info {
    Words<TextId::InfoHeading> heading;  // over the menu title; blanked again on leaving
    Words<TextId::InfoTitle> title;
    Lines<TextId::InfoLines> lines;
    Words<TextId::InfoPrompt> prompt;
  } info;

  struct Description {
    Words<TextId::DescriptionUpperStatus> upperStatus;
    Words<TextId::DescriptionLowerStatus> lowerStatus;
    Lines<TextId::DescriptionPage1> page1;  // Style::Emphasis: the white headings
    Lines<TextId::DescriptionPage2> page2;
    Lines<TextId::DescriptionSheet>
        sheet;  // on the apparatus picture; the formula fills its blanks
  } description;

  struct Table {
    Words<TextId::TableMoveHelp> moveHelp;  // row 22, the arrows part of the text
    Words<TextId::TableEditHelp> editHelp;  // row 23
    Words<TextId::TableTitle> title;
    // The heading's three cells (9, 7 and 7 wide), centred.
    std::string_view numberHeading;
    std::string_view timeHeading;
    std::string_view distanceHeading;
  } table;

  // The two tables' messages on rows 22 and 23; {row} and {column} name the cell.
  struct TableMessages {
    Words<TextId::InputError> inputError;
    Words<TextId::InputErrorPrompt> inputErrorPrompt;
    Words<TextId::WrongValue> badValue;
    Words<TextId::WrongValuePrompt> badValuePrompt;
  } tableMessages;

  struct Errors {
    Words<TextId::ErrorsTitle> title;
    Words<TextId::ErrorsMoveHelp> moveHelp;
    Words<TextId::ErrorsEditHelp> editHelp;
    // The table's texts: the first column's cells (33 wide after a blank), the two value
    // headings (9 wide, centred; Δ is the font's code 127), the units (right in their cells).
    std::string_view nameHeading;
    std::string_view instrumentalHeading;
    std::string_view readingHeading;
    std::string_view ruler;
    std::string_view stopwatch;
    std::string_view fileRow;
    std::string_view metre;
    std::string_view second;
    // The first run: no settings file.
    Words<TextId::BadFileName> badFileName;
    Words<TextId::BadFileNamePrompt> badFileNamePrompt;
  } errors;

  // A load or save of ZAVELIN.DAT that failed, each case in its own sentence.
  struct Settings {
    // Reading: the file is damaged or cannot be read.
    std::string_view notNumber;  // {line}
    std::string_view tooShort;
    std::string_view notAFile;
    std::string_view tooLarge;
    std::string_view linkLoop;
    std::string_view foreignLink;
    std::string_view noReadPermission;
    std::string_view folderMissing;
    std::string_view notFound;
    std::string_view readError;
    std::string_view readOther;  // {code}
    std::string_view keptAsBackup;
    std::string_view pressKeyToEdit;
    // Writing.
    std::string_view noBackup;
    std::string_view noWritePermission;
    std::string_view writeProtected;
    std::string_view diskFull;
    std::string_view writeFolderMissing;
    std::string_view writeLinkLoop;
    std::string_view writeForeignLink;
    std::string_view storeRefused;  // the browser's storage
    std::string_view writeNotAFile;
    std::string_view writeTooLarge;
    std::string_view writeBadName;
    std::string_view writeError;
    std::string_view writeOther;  // {code}
    // The old file could not be read for its copy, or the copy not written.
    std::string_view backupNoReadPermission;
    std::string_view backupReadError;
    std::string_view backupReadOther;  // {code}
    std::string_view backupNotAFile;
    std::string_view oldFileKept;
    std::string_view pressKeyForResults;
    // The class's settings file could not be used.
    std::string_view classFileFailed;  // {path}
    std::string_view classFileReason;  // {reason}: a read sentence's words after its colon
  } settings;

  struct Results {
    Words<TextId::ResultsTitle> title;
    Words<TextId::ResultsStatus1> status1;
    Words<TextId::ResultsStatus2> status2;
    std::string_view numberHeading;  // 7 wide
    // Row 8 from the table's left bar: the bar, the blank the acceleration's glyph is drawn
    // into, then the unit with its ² and parentheses.
    std::string_view unit;
  } results;

  struct Help {
    Words<TextId::HelpTitle> title;
    Lines<TextId::HelpCommon> common;
    Lines<TextId::HelpPage> measurement;
    Lines<TextId::HelpPage> errors;
    Lines<TextId::HelpPage> results;
    Words<TextId::HelpPrompt> prompt;
  } help;

  struct Saver {
    Words<TextId::SaverPrompt> prompt;
  } saver;

  // The lab report (report/): headings, table heads, sentences with their placeholders, and the
  // decimal separator of its numbers.
  struct Report {
    char decimalSeparator;
    const char* documentTitle;
    const char* work;
    const char* title;
    const char* date;
    const char* pupil;
    const char* schoolClass;
    const char* measurements;
    const char* columnNumber;
    const char* columnTime;
    const char* columnDistance;
    const char* columnAcceleration;
    const char* errors;
    const char* result;
    const char* errorRule;
    const char* relative;
    const char* spread;
    const char* graph;
    const char* graphLabel;  // the graph's name without its heading's number, for the picture
    const char* graphNote;
    const char* axisX;
    const char* axisY;
    const char* unit;
    const char* mark;
    const char* signature;
    const char* nothing;
    const char* rulerLine;
    const char* stopwatchLine;
    const char* spreadDeviation;
    const char* spreadStudent;
    const char* spreadRandom;
    const char* spreadSmaller;
    const char* spreadLarger;
    const char* spreadEqual;
    const char* spreadOne;
    const char* csvHeader;
    // The combined result and the fit: the rule under the box; the program's own result as the
    // results screen shows it ({mean}, {error}) and school-rounded ({roundedMean},
    // {roundedError}); the usual causes of a large spread; the fitted slope under the graph
    // ({k}, {error}), and for one point ({k}).
    const char* combinedRule;
    const char* programResult;
    const char* spreadCauses;
    const char* fitLine;
    const char* fitLineOne;
  } report;

  // The window's title notes, the command line and the window's message about a settings
  // folder that cannot be made or used.
  // The page's build leaves out the texts only the window shows (its files, folders, command
  // line and close question): they stay empty there.
  struct Program {
    std::string_view copied;
    std::string_view pictureNotSaved;  // {reason}: one of saveReasons
    // The report key's title notes: before the first results, the file saved ({file}), a report
    // not saved ({reason}: one of saveReasons).
    std::string_view noReport;
    std::string_view reportSaved;
    std::string_view reportNotSaved;
    // Why a picture or a report was not saved.
    struct SaveReasons {
      std::string_view noFreeName;         // every name of this second is taken
      std::string_view nameTooLong;        // the path or a part of it
      std::string_view diskFull;           // or the user's quota used up
      std::string_view folderNotWritable;  // {folder}; also a folder that is missing
      std::string_view inTheWay;           // a link, FIFO or the like at the file's name
      std::string_view foreignLink;        // a link on the way, planted by another user
    } saveReasons;
    // The title on the results screen (the notice too, in full screen), and a saved file named
    // with its folder ({file}, {folder}).
    std::string_view reportKey;
    std::string_view savedIn;
    std::string_view usage;  // --help; {program} is the program's name, {languages} LanguageList()
    std::string_view folderFailure;  // {folder}, {reason}: one of folderReasons
    struct FolderReasons {
      std::string_view noAccess;
      std::string_view fileInTheWay;
      std::string_view pathMissing;
      std::string_view readOnlyDisk;
      std::string_view diskFull;
      std::string_view nameTooLong;
      std::string_view linkLoop;
      std::string_view diskError;
      std::string_view other;  // {code}
    } folderReasons;
    // A report's table that the program was asked to open and cannot take: the window's
    // message ({file}, {reason}) and the reasons; {row}, {column} (t or L), {code}.
    std::string_view openFailure;
    struct OpenReasons {
      std::string_view empty;
      std::string_view notATable;
      std::string_view noRows;
      std::string_view tooManyRows;
      std::string_view badRow;
      std::string_view badCell;
      std::string_view badAcceleration;
      std::string_view noFile;
      std::string_view noAccess;
      std::string_view notRegular;
      std::string_view tooLarge;
      std::string_view foreignLink;
      std::string_view linkLoop;
      std::string_view other;
    } openReasons;
    // Closing the window with measurements no report holds: the question when a report of
    // them can be saved, the one when the results are not worked out yet, and the buttons.
    std::string_view closeQuestion;
    std::string_view closeQuestionNoReport;
    std::string_view closeSaveReport;
    std::string_view closeWithout;
    std::string_view closeBack;
  } program;
};

// The web page's own texts around the screen (web/index.html), plain text, one set a language
// beside its catalogue; tools/pagetexts writes them into the page, which shows them even when
// the program cannot start. Kept out of Catalogue so that the program, which never shows them,
// does not carry them. {code}: the program's exit status.
struct Page {
  std::string_view title;
  std::string_view screenLabel;  // the canvas's aria-label
  std::string_view loading;
  std::string_view keyboardHelp;
  std::string_view touchHelp;
  std::string_view helpTail;  // after either help: the sound, the kept errors
  std::string_view reportLinks;
  std::string_view reportCsv;
  std::string_view openTable;       // the button that opens a report's CSV as the table
  std::string_view openTableTitle;  // its tooltip: the key, and the file dropped on the page
  std::string_view keysLabel;
  std::string_view copy;
  std::string_view copyTitle;
  std::string_view picture;
  std::string_view pictureTitle;
  std::string_view report;
  std::string_view reportTitle;
  std::string_view classCopy;  // the button that downloads the page with the class's errors
  std::string_view classCopyTitle;
  std::string_view classCopyLink;  // the same under the help, where there is no key bar
  std::string_view classCopyNone;  // the notice when there are no errors to put in it yet
  std::string_view helpLabel;
  std::string_view helpTitle;
  std::string_view noScript;
  std::string_view ended;
  std::string_view stopped;  // {code}
  std::string_view storageMemory;
  std::string_view storageFull;
  std::string_view failedRunning;
  std::string_view failedOneFile;
  std::string_view failedFromDisk;
  std::string_view failedOther;
};

// The page's texts with their names, in the order of Page.
struct PageText {
  std::string_view name;
  std::string_view text;
};
std::vector<PageText> PageTexts(const Page& page);
// The page texts of every catalogue, in the order of All(), and those of a catalogue.
std::span<const Page* const> Pages();
const Page& PageOf(const Catalogue& catalogue);

// The catalogues built in, Russian first.
std::span<const Catalogue* const> All();
const Catalogue& Russian();
// The codes of All(), in its order, between bars ("ru|en"): what --lang takes.
std::string LanguageList();
// The catalogue of a language code ("en", "ru"), or nullptr.
const Catalogue* Find(std::string_view code);
// The catalogue a locale value names ("en_US.UTF-8" gives English): the first of LC_ALL,
// LC_MESSAGES and LANG that is set and not empty decides; a value that starts with no
// catalogue's code, "C" and "POSIX" included, gives Russian.
const Catalogue& FromLocale(const char* lcAll, const char* lcMessages, const char* lang);

// The catalogue every screen prints from (Russian until a main chooses).
const Catalogue& Current();
void Use(const Catalogue& catalogue);

// `pattern` with each {name} replaced by its value.
struct Arg {
  std::string_view name;
  std::string_view value;
};
std::string Fill(std::string_view pattern, std::initializer_list<Arg> args);
// The characters of a UTF-8 text (what it takes on the grid).
int Cells(std::string_view utf8);
// The layout's places of a text, one a line, and the place a catalogue gives a line of it.
std::span<const Place> Layout(TextId id);
Place PlaceOf(const Catalogue& catalogue, TextId id, std::size_t line);
// A catalogue's text or line with its place.
template <TextId Id>
Text At(const Catalogue& c, const Words<Id>& words) {
  const Place p = PlaceOf(c, Id, 0);
  return {p.row, p.column, words.text, p.width, p.align, p.style};
}
template <TextId Id>
Text At(const Catalogue& c, const Lines<Id>& lines, std::size_t line) {
  const Place p = PlaceOf(c, Id, line);
  return {p.row, p.column, lines.lines[line], p.width, p.align, p.style};
}
template <TextId Id>
std::vector<Text> At(const Catalogue& c, const Lines<Id>& lines) {
  std::vector<Text> placed;
  for (std::size_t i = 0; i < lines.lines.size(); ++i) placed.push_back(At(c, lines, i));
  return placed;
}
// The text laid out by its rule: aligned in its width with blanks, or as it is without one.
std::string LaidOut(const Text& t, std::string_view utf8);
// A text aligned in a field of `width` cells (a table's cell).
inline std::string InCell(std::string_view utf8, int width, Align align) {
  return LaidOut({.text = utf8, .width = width, .align = align}, utf8);
}

}  // namespace texts
