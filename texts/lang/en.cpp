// The English texts, in the same panels and cells as the Russian ones.
#include "texts/catalogue.h"

namespace texts {

namespace {

// Gathers the English wording of the program as fixed data: one constant serves the screens, the
// report and the messages, another the web page. Texts of several lines stand in arrays first, and
// the catalogue takes them in by name beside its single strings. An English text that needs
// another place than the Russian one has an entry in kOwnPlaces with its own row and column, and
// for the status lines a width and Centre too. A prompt of 36 characters in 74 cells thus leaves
// 38, or 19 on each side. The arrays have to stand before the constants that name them.
constexpr Align Centre = Align::Centre;

// The places the English words need: the headings and the statuses without the Russian ones'
// counted blanks, centred in the status line's 74 cells where they are shorter.
constexpr OwnPlace kOwnPlaces[] = {
    {TextId::InfoHeading, 0, {3, 31}},
    {TextId::InfoTitle, 0, {6, 12}},
    {TextId::DescriptionUpperStatus, 0, {3, 5}},
    {TextId::DescriptionLowerStatus, 0, {23, 5}},
    {TextId::DescriptionPage1, 0, {6, 32}},
    {TextId::TableMoveHelp, 0, {22, 4, 74, Centre}},
    {TextId::TableEditHelp, 0, {23, 4, 74, Centre}},
    {TextId::InputErrorPrompt, 0, {23, 4, 74, Centre}},
    {TextId::WrongValuePrompt, 0, {23, 4, 74, Centre}},
    {TextId::ErrorsMoveHelp, 0, {22, 4, 74, Centre}},
    {TextId::ErrorsEditHelp, 0, {23, 4, 74, Centre}},
    {TextId::ResultsStatus1, 0, {22, 4, 74, Centre}},
    {TextId::ResultsStatus2, 0, {23, 4, 74, Centre}},
    {TextId::SaverPrompt, 0, {23, 28}},
};

// The lines are broken by hand and there are ten of them, as many as in the Russian array. The
// longest, the one that begins with 640 x 350, has 71 characters. Sentences run over from line to
// line, so a longer word may mean breaking the lines after it again. The formula is spelt with
// (t*t): L = 1 m and t = 2 s give 2 * 1 / 4 = 0.5 m/s². The limit of six experiments is told again
// in kHelpMeasurement and in the reason tooManyRows, and the three have to agree.
constexpr std::string_view kInfoLines[] = {
    "This program helps a pupil do a school physics lab: finding the",
    "acceleration of a ball that rolls from rest down an inclined chute. It",
    "shows a description of the work and a picture of the apparatus, takes",
    "the time and distance of up to six experiments, checks them, keeps the",
    "instrument errors in a file and finds by the formula a = 2L/(t*t) the",
    "accelerations, their mean and the error. It is written in C++ for a",
    "640 x 350 screen with 16 colours, made of small parts checked by tests.",
    "It is used from the keyboard only; the keys are named at the bottom of",
    "the screen. The Incline Lab team looks after it: your comments and",
    "wishes help us make it better. Good luck with the work!",
};

constexpr std::string_view kPage1[] = {
    "Laboratory work.",
    "Aim of the work: ",
    "to determine the acceleration of a body moving",
    "with uniform acceleration down an inclined plane.",
    "Apparatus and materials: ",
    "a metal ball, a chute, a pupil's or a",
    "measuring ruler, an electronic stopwatch, light sensors and stands with",
    "clamps (for the sensors and the chute).",
    "Procedure: ",
    "1) Fix the chute in a stand at a small angle to the",
    "horizontal. Fix the light sensors in the clamps of the small stands.",
    "2) Place the large and the small stands on the desk so that the light",
    "sensors stand right, and adjust the height at which they are fixed:",
    "set the lower sensor so that the rolling ball cannot break it.",
    "3) Let the ball roll down the chute; for better accuracy start the ball",
};

// Opens in the middle of step 3, whose beginning is the last line of kPage1. The English words
// need one line less than the Russian ones, and the empty string fills that gap: it keeps the hint
// about 'Page Down' as the seventh line, where the Russian array has it too. Taking it out would
// move the hint up to sixth. The words 'third item of the menu' depend on the order of kMenuItems,
// where entering the data stands third, so a new order there needs a new number here.
constexpr std::string_view kPage2[] = {
    "a short distance from the first sensor. 4) Repeat the experiment several",
    "times, changing the angle of the chute, measuring the distance between",
    "the sensors and reading the electronic stopwatch. 5) Enter all the data",
    "in the tables (the third item of the menu); the computer then shows all",
    "the results with their errors.",
    "",
    "For the picture of the apparatus press 'Page Down'.",
};

// One sentence cut into six short pieces, read one after another; the three to a row in the source
// mean nothing. The longest pieces have 15 characters, within the 16 that the longest Russian ones
// take. The blanks in the last piece are counted: two letters and nine blanks put the full stop in
// the twelfth cell, just where five letters and six blanks put it in Russian. A longer word in
// place of 'is' has to take its letters from the blanks, or the full stop moves.
constexpr std::string_view kSheet[] = {
    "As the body",    "moves uniformly", "accelerated and",
    "from rest, its", "acceleration",    "is         .",
};

// The opening that the three kinds of help share. Its last line has no full stop because the
// sentence goes on in the array that follows: kHelpMeasurement, kHelpErrors and kHelpResults all
// begin with '(F10).', which gives 'see the description of the work (F10).' A new ending here has
// to read on into all three, and a new kind of help has to begin in the same way. With these four
// lines the help comes to 17 lines for the measurements and for the errors, and to 15 for the
// results.
constexpr std::string_view kHelpCommon[] = {
    "This program is for the laboratory work THE ACCELERATION OF A BODY IN",
    "UNIFORMLY ACCELERATED MOTION DOWN AN INCLINED PLANE.",
    "",
    "For more on doing the work see the description of the work",
};

constexpr std::string_view kHelpMeasurement[] = {
    "(F10). After the experiments you can enter their results in the table;",
    "the program then works out the error of the measurements, and the set",
    "of instrumental and reading errors can be changed and kept in a file.",
    "",
    "Keys:",
    "F1 - help",
    "F10 - exit to the menu",
    "1,2,3,4,5,6,7,8,9,0,. - type numbers and the decimal point",
    "Ins - add a row to the table (up to 6)",
    "Del - delete the table row at the cursor",
    "Space - clear the cell at the cursor",
    "Backspace - delete the last character in the current cell",
    "End - finish the input and go on to the errors",
};

// The name ZAVELIN.DAT is written out in full here, as it is in the usage text and in
// folderFailure, while the messages of settings take the name through {file}. A new file name
// would therefore reach those messages by itself, but this line would have to be changed by hand.
// The two ways on are opposite: Escape goes back to the data table, End goes forward to the
// results, and errors.editHelp and errors.moveHelp say the same of these keys in the status lines.
// Thirteen lines, with 'Keys:' sixth, match the Russian array.
constexpr std::string_view kHelpErrors[] = {
    "(F10). While the errors are worked out you can change the set of",
    "instrumental and reading errors; when you finish editing it is saved",
    "in the file ZAVELIN.DAT, from which it is loaded the next time the",
    "program is used.",
    "",
    "Keys:",
    "F1 - help",
    "Space - clear the cell at the cursor",
    "1,2,3,4,5,6,7,8,9,0,. - type numbers and the decimal point",
    "Escape - back to editing the data table",
    "End - finish editing and go on to the final results",
    "Backspace - delete the last character of the current cell",
    "F10 - exit to the menu",
};

// The shortest of the three, with eleven lines, because the results are only looked at: the list
// has no keys for typing or clearing, just help and the ways out. Escape goes one step back, to
// the error table, and Ctrl+End two steps, to the data table; results.status1 gives the same pair
// in the status line, so a changed key has to be changed in both. The empty strings before and
// after 'Keys:' are lines of their own and keep the keys in lines eight to eleven, as in Russian.
constexpr std::string_view kHelpResults[] = {
    "(F10). The window shows a table of the accelerations found from the",
    "measurements of each experiment, their mean value, and the final",
    "result with the error of the measurements.",
    "The results are rounded to thousandths.",
    "",
    "Keys:",
    "",
    "F1 - help",
    "Escape - back to editing the error table",
    "Ctrl+End - back to editing the data table",
    "F10 - exit to the menu",
};

// The order of the items matters: kPage2 sends the pupil to the third item to enter the data, and
// the Russian array names the same four choices in the same order. A swap in one language alone
// would put a text beside another item's action. The items have 49, 54, 53 and 45 characters, all
// shorter than the 56 of each Russian item, so a new wording of up to 56 takes no more cells than
// the Russian menu does.
constexpr std::string_view kMenuItems[] = {
    "Useful and useless information about the program.",
    "Description of the lab work and a demonstration of it.",
    "Entering the data, computing the errors, the answers.",
    "Finish working with the program and leave it.",
};

}  // namespace

// A const at namespace scope is private to its own source file in C++ unless it has been declared
// extern. This declaration, coming first, gives the definition below external linkage, so that
// code in other files can name the catalogue. Without it the file would still compile, and the
// failure would come only at linking, as an undefined name. The type has to be the same in both
// lines. The declaration of kPage_en before its definition does the same work.
extern const Catalogue kCatalogue_en;
// Designated initialisers must follow the order in which the type declares its members, so a new
// text goes in at its member's place. A member left out need not be an error: it may quietly stay
// empty. Words in braces, such as {row} or {file}, are names to be filled in and are spelt alike
// in both languages; a translated name would match nothing. The usage text also holds
// ${XDG_DATA_HOME:-~/.local/share}, which is shell notation to be shown as it stands. Literals
// side by side join without a blank or a line break, so each carries its own.
const Catalogue kCatalogue_en = {
    .code = "en",
    .ownPlaces = kOwnPlaces,
    .menu =
        {
            .title = {"MENU."},
            .status = {"↓↑-Move in the menu, Enter-Open the item, Escape-Leave the menu"},
            .items = {kMenuItems},
        },
    .info =
        {
            .heading = {"About the program."},
            .title = {"THE ACCELERATION OF A BODY MOVING DOWN AN INCLINED PLANE."},
            .lines = {kInfoLines},
            .prompt = {"Press 'SPACE' to return to the menu."},
        },
    .description =
        {
            .upperStatus = {"F1-Help. Esc-Leave this mode. Page Up,Page Down-Turn the pages."},
            .lowerStatus = {"F10-Menu. Home-To the start of the description. End-To its end."},
            .page1 = {kPage1},
            .page2 = {kPage2},
            .sheet = {kSheet},
        },
    .table =
        {
            .moveHelp = {"Move - →←↑↓. Add a row - Ins. Delete a row - Del. Help - F1"},
            .editHelp =
                {"Clear a cell - Space. End of input - End. Menu - F10. Delete - Backspace"},
            .title = {"DATA ENTRY"},
            .numberHeading = "Trial",
            .timeHeading = "t (s)",
            .distanceHeading = "L (m)",
        },
    .tableMessages =
        {
            .inputError = {"Input error in row {row}, position {column}."},
            .inputErrorPrompt = {"Press any key to change the data ..."},
            .badValue = {"Wrong value in row {row}, position {column}."},
            .badValuePrompt = {"Repeat the measurements and press any key to change the data ..."},
        },
    .errors =
        {
            .title = {"ERROR CALCULATION"},
            .moveHelp = {"Move - →←↑↓.    Clear a cell - Space.    End of input - End"},
            .editHelp = {"Delete - Backspace. Back to the data table - ESC.  Menu - F10"},
            .nameHeading = "Name of the measuring instrument",
            .instrumentalHeading = "Δ instr",
            .readingHeading = "Δ read",
            .ruler = "Measuring ruler",
            .stopwatch = "Stopwatch",
            .fileRow = "Name of the error file",
            .metre = "m",
            .second = "s",
            .badFileName = {"Input error. Wrong name of the error file."},
            .badFileNamePrompt = {"Press any key to change the data ..."},
        },
    .settings =
        {
            .notNumber = "Error in the file {file}: line {line} is not a number.",
            .tooShort = "Error in the file {file}: it holds fewer than five values.",
            .notAFile = "Error in the file {file}: it is a folder or a device, not a file.",
            .tooLarge = "Error in the file {file}: it is too large for an error file.",
            .linkLoop = "Error in the file {file}: its links go round in a circle.",
            .foreignLink = "Error in the file {file}: the link belongs to another user.",
            .noReadPermission = "Error in the file {file}: no permission to read it.",
            .folderMissing = "Error in the file {file}: the folder was not found.",
            .notFound = "Error in the file {file}: the file was not found.",
            .readError = "Error in the file {file}: the disk could not be read.",
            .readOther = "Error in the file {file}: error code {code}.",
            .keptAsBackup = "The old file will be kept as {backup}. Press any key ...",
            .pressKeyToEdit = "Press any key to change the data ...",
            .noBackup = "{file} was not saved: the old file could not be copied.",
            .noWritePermission = "{file} was not saved: no permission to write in the folder.",
            .writeProtected = "{file} was not saved: the file is write-protected.",
            .diskFull = "{file} was not saved: the disk is full.",
            .writeFolderMissing = "{file} was not saved: the folder was not found.",
            .writeLinkLoop = "{file} was not saved: its links go round in a circle.",
            .writeForeignLink = "{file} was not saved: the link belongs to another user.",
            .storeRefused = "{file} was not saved: the browser's storage is full or closed.",
            .writeNotAFile = "{file} was not saved: a folder or a device is in its place.",
            .writeTooLarge = "{file} was not saved: the old file is too large to copy.",
            .writeBadName = "{file} was not saved: the file name is not allowed.",
            .writeError = "{file} was not saved: the disk could not be written.",
            .writeOther = "{file} was not saved: error code {code}.",
            .backupNoReadPermission = "{file} was not saved: no permission to read the old file.",
            .backupReadError =
                "{file} was not saved: the old file could not be read from the disk.",
            .backupReadOther =
                "{file} was not saved: the old file was not read, error code {code}.",
            .backupNotAFile = "{file} was not saved: {backup} is a folder or a device.",
            .oldFileKept = "The old file is unchanged. Press any key to see the results ...",
            .pressKeyForResults = "Press any key to see the results ...",
            .classFileFailed = "Error in the class file {path}.",
            .classFileReason = "Reason: {reason}. Press any key",
        },
    .results =
        {
            .title = {"ERROR CALCULATION"},
            .status1 = {"Back to the error table - ESC. To the data table - Ctrl+End"},
            .status2 = {"Help - F1   Exit to the menu - F10"},
            .numberHeading = "Trial",
            .unit = "│ (m/s²)",
        },
    .help =
        {
            .title = {"HELP"},
            .common = {kHelpCommon},
            .measurement = {kHelpMeasurement},
            .errors = {kHelpErrors},
            .results = {kHelpResults},
            .prompt = {"Press any key to go on ..."},
        },
    .saver = {.prompt = {"Press space to return ..."}},
    .report =
        {
            .decimalSeparator = '.',
            .documentTitle = "Lab report: the acceleration of a ball on an inclined chute",
            .work = "Laboratory work",
            .title = "Determining the acceleration of a ball rolling down an inclined chute",
            .date = "Date and time of the experiments:",
            .pupil = "Pupil:",
            .schoolClass = "Class:",
            .measurements = "1. Measurements",
            .columnNumber = "Trial",
            .columnTime = "t, s",
            .columnDistance = "L, m",
            .columnAcceleration = "a = 2L/t², m/s²",
            .errors = "2. Instrument errors",
            .result = "3. Result",
            .errorRule =
                "Δa = a · (ΔL / L̄ + 2Δt / t̄), where ΔL and Δt are the sums of the instrumental and "
                "the reading errors, and L̄ and t̄ the means over the experiments.",
            .relative = "Relative error ε = Δ / a =",
            .spread = "4. Spread of the experiments (beyond the program's calculation)",
            .graph = "5. Graph of L against t²/2",
            .graphLabel = "Graph of L against t²/2",
            .graphNote = "Points: the experiments, with error bars ±ΔL and ±t·Δt; solid line: the "
                         "least-squares line L = a · t²/2 through the origin; dashed line: the "
                         "slope of the mean acceleration.",
            .axisX = "t²/2, s²",
            .axisY = "L, m",
            .unit = "m/s²",
            .mark = "Mark:",
            .signature = "Teacher's signature:",
            .nothing = "The report will appear once the program has worked out the results of the "
                       "experiments.",
            .rulerLine = "Ruler: instrumental error {instrumental} m, reading error {reading} m",
            .stopwatchLine =
                "Stopwatch: instrumental error {instrumental} s, reading error {reading} s",
            .spreadDeviation = "Sample standard deviation of the values of a: s = {s} m/s²",
            .spreadStudent = "Student's coefficient (n = {n}, confidence level 95 %): t = {t}",
            .spreadRandom = "Random error of the mean t · s / √n = {random} m/s²",
            .spreadSmaller = "The instrument error (Δa = {instrument} m/s²) is larger than the "
                             "random error ({random} m/s²): the instruments set the accuracy of "
                             "the result.",
            .spreadLarger = "The random error ({random} m/s²) is larger than the instrument error "
                            "(Δa = {instrument} m/s²): the spread of the experiments sets the "
                            "accuracy of the result.",
            .spreadEqual = "The random error and the instrument error are about the same "
                           "({random} m/s²): both set the accuracy of the result.",
            .spreadOne =
                "Only one experiment was made, and one experiment gives no spread: the random "
                "error can be estimated only by repeating the experiment at least once more.",
            .csvHeader = "No.;t, s;L, m;a, m/s²",
            .combinedRule =
                "Δ = √(Δa² + Δa_rand²), Δa_rand = t · s / √n. The error is rounded to one "
                "significant figure (two when it is 1), the mean to the same decimal place; ε "
                "from the unrounded values.",
            .programResult = "The program's result (instrument error only), as on the results "
                             "screen: a = {mean} ± {error} m/s²; rounded, a = ({roundedMean} ± "
                             "{roundedError}) m/s².",
            .spreadCauses =
                "The usual causes: the ball's start (a push, a start from another "
                "mark), the reading of the stopwatch, and an angle of the chute changed "
                "between experiments (each angle has its own acceleration).",
            .fitLine = "Least-squares line through the origin: a = ({k} ± {error}) m/s²",
            .fitLineOne = "Line through the origin and the point: a = {k} m/s²",
        },
    .program =
        {
            .copied = "copied",
#ifndef __EMSCRIPTEN__  // the window's only: its files, folders and command line
            .pictureNotSaved = "picture not saved: {reason}",
            .noReport = "no report yet: work out the results first",
            .reportSaved = "report: {file}",
            .reportNotSaved = "report not saved: {reason}",
            .saveReasons =
                {
                    .noFreeName = "no free file name left this second",
                    .nameTooLong = "the path of the file is too long",
                    .diskFull = "the disk is full",
                    .folderNotWritable = "the folder {folder} cannot be written",
                    .inTheWay = "a link or a FIFO stands at the file's name",
                    .foreignLink = "a link on the way to the folder belongs to another user",
                },
            .reportKey = "Ctrl+P — report",
            .savedIn = "{file} in {folder}",
            .usage =
                "Usage: {program} [OPTION]... [FILE]\n"
                "Incline Lab: the acceleration of a ball rolling down an inclined chute.\n"
                "\n"
                "      --fullscreen        start in full screen (F11 or Alt+Enter toggles it)\n"
                "      --pixel-perfect     show the picture only at a whole multiple of 640x480\n"
                "                          (sharp blocks, wider black bars) instead of filling\n"
                "                          the window with every stroke of the same width\n"
                "      --settings-dir DIR  keep the settings file ZAVELIN.DAT and saved pictures\n"
                "                          in DIR (made if missing); default: the current folder\n"
                "      --desktop           keep ZAVELIN.DAT in the user's data folder,\n"
                "                          ${XDG_DATA_HOME:-~/.local/share}/incline-lab, pictures\n"
                "                          and reports in the pictures and documents folders\n"
                "                          (user-dirs.dirs), as the desktop menu starts it\n"
                "      --open FILE         start with the measurement table of a lab report's\n"
                "                          CSV, to go on with the lab (FILE alone: the same)\n"
                "      --lang {languages}  the language of the program; without it the locale\n"
                "                          decides (LC_ALL, LC_MESSAGES, LANG: a value starting\n"
                "                          with en gives English, any other Russian)\n"
                "  -h, --help              display this help and exit\n"
                "      --version           output version information and exit\n"
                "\n"
                "Exit status: 0 when the pupil leaves the program, 1 when no window can be\n"
                "opened, 2 on a wrong option.\n",
            .folderFailure =
                "The folder for the error file ZAVELIN.DAT could not be made or opened:\n"
                "{folder}\n\nReason: {reason}.\nThe program has ended.",
            .folderReasons =
                {
                    .noAccess = "no permission to use the folder",
                    .fileInTheWay =
                        "a file stands where the folder or a part of its path should be",
                    .pathMissing = "the path to the folder was not found",
                    .readOnlyDisk = "the disk is write-protected",
                    .diskFull = "the disk is full",
                    .nameTooLong = "the folder's name is too long",
                    .linkLoop = "the links to the folder go round in a circle",
                    .diskError = "a disk error",
                    .other = "error code {code}",
                },
#endif
            .openFailure = "The measurement table could not be opened from the file\n"
                           "{file}\n\nReason: {reason}.\nThe program starts with an empty table.",
            .openReasons =
                {
                    .empty = "the file is empty",
                    .notATable = "it is not the measurement table of this program's report",
                    .noRows = "the table has no rows",
                    .tooManyRows = "the table has more than six rows",
                    .badRow = "row {row} is not written as the report writes it",
                    .badCell = "in row {row}, {column} is not a number a cell can hold (up to "
                               "seven digits and points)",
                    .badAcceleration = "in row {row}, a is not a number",
                    .noFile = "there is no such file",
                    .noAccess = "no permission to read the file",
                    .notRegular = "it is not a regular file (a folder, a pipe or a device)",
                    .tooLarge = "the file is larger than 64 KiB",
                    .foreignLink = "it is a link that another user left in a shared folder",
                    .linkLoop = "the links to the file go round in a circle",
                    .other = "error code {code}",
                },
#ifndef __EMSCRIPTEN__  // the window's close question (the page asks the browser's)
            .closeQuestion = "The measurement table holds values that no saved report holds.\n"
                             "Save the lab report before closing?",
            .closeQuestionNoReport =
                "The measurement table holds values that no saved report holds,\nand their "
                "results are not worked out yet (End in the tables; then Ctrl+P saves the "
                "report).\nClose the program? These values will be lost.",
            .closeSaveReport = "Save the report and close",
            .closeWithout = "Close without it",
            .closeBack = "Go back",
#endif
        },
};

// The web page's own texts (tools/pagetexts writes them into the page).
extern const Page kPage_en;
// Kept apart from the catalogue because these words belong to the page around the program's
// screen. The one name to be filled in is {code}, in stopped. The strings are plain text with bare
// apostrophes and no markup or escapes of their own. The failure texts tell different cases apart:
// failedRunning speaks of a program that had started, the other three of one that cannot start,
// and failedFromDisk sends the reader to incline-lab.html, a file name that failedOther repeats.
// The keys named in the titles, such as Ctrl+S for the picture, are the same in the Russian page.
const Page kPage_en = {
    .title = "Incline Lab — a ball rolling down an inclined chute",
    .screenLabel = "The program's screen",
    .loading = "Loading the program…",
    .keyboardHelp =
        "The program is worked from the keyboard: arrows, Enter, Tab, Esc, "
        "Ins, Del, End, Ctrl+End, Backspace, F1 — help, F10 — menu; a click on "
        "a menu item opens it, a click on a table cell puts the cursor there.",
    .touchHelp =
        "The program's keys are on the bar; a tap on a menu item opens it, a tap on a "
        "table cell puts the cursor there. A key pressed on a keyboard hides the bar.",
    .helpTail =
        "Sound comes on after the first key press. The instrument errors are kept "
        "in this browser.",
    .reportLinks = "Lab report: Ctrl+P — print or PDF;",
    .reportCsv = "measurement table (CSV)",
    .openTable = "Open a table from a report (CSV)",
    .openTableTitle =
        "Go on with a lab from its report's CSV (Ctrl+O; a file dropped on the page works too)",
    .keysLabel = "The program's keys",
    .copy = "Copy",
    .copyTitle = "The screen's text to the clipboard (Ctrl+C)",
    .picture = "Picture",
    .pictureTitle = "The screen's picture to a PNG file (Ctrl+S)",
    .report = "Print report",
    .reportTitle = "Print the lab report",
    .classCopy = "Class copy",
    .classCopyTitle =
        "Download a copy of this page with the instrument errors of the error table: a pupil "
        "who opens it for the first time starts from these values",
    .classCopyLink = "Class copy of this page",
    .classCopyNone = "Set the instrument errors first: fill in the error table and press End.",
    .helpLabel = "Help",
    .helpTitle = "Show or hide the help",
    .noScript = "The program needs JavaScript.",
    .ended = "The program has ended. To start again, reload the page.",
    .stopped = "The program has stopped (code {code}).",
    .storageMemory =
        "The browser does not allow storing data: the instrument errors will "
        "not be kept after the page is closed.",
    .storageFull = "The browser's storage is full: new instrument errors will not be kept.",
    .failedRunning =
        "The program has stopped because of an internal error. To start "
        "again, reload the page.",
    .failedOneFile =
        "The program cannot start in this browser. Open this file in a modern "
        "browser: a recent Chrome, Firefox, Edge or Safari.",
    .failedFromDisk =
        "This page was opened from a disk, and it works that way only "
        "through a web server. Open the file incline-lab.html instead: it is "
        "the whole program in one file and needs no server.",
    .failedOther =
        "The program cannot start in this browser. Open the page in a modern "
        "browser (a recent Chrome, Firefox, Edge or Safari) or open the file "
        "incline-lab.html: it is the whole program in one file.",
};

}  // namespace texts
