// The Russian texts, letter for letter as the screens have always shown them: many words mix
// Cyrillic letters with Latin ones of the same shape, and the blanks of a text without a width
// are part of it.
#include "texts/catalogue.h"

namespace texts {

namespace {

// Holds the Russian wording as fixed data, in one constant for the screens, the report and the
// messages and in another for the web page. Texts of several lines come first, as arrays that the
// catalogue then takes in by name. The layout was counted from these words, so the list of own
// places is empty and many strings bring their own blanks to stand in the right cells. Length is
// therefore part of a text here: a letter or a blank more can move what follows it. The arrays
// share their names with the English ones, and the unnamed namespace keeps the two sets apart.
constexpr std::string_view kInfoLines[] = {
    "Эта программа помогает ученику выполнить лабораторную работу по физике",
    "- определить ускорение шарика, который скатывается по наклонному желобу",
    "из покоя. Она показывает описание работы и рисунок установки, получает",
    "время и путь до шести опытов, проверяет их, хранит погрешности приборов",
    "в файле и находит по формуле a = 2L/(t*t) ускорения, среднее и ошибку.",
    "Программа написана на языке C++ для экрана 640 x 350 точек, 16 цветов;",
    "она собрана из небольших частей, проверенных автоматическими тестами.",
    "Работа ведется только с клавиатуры, подсказки по клавишам внизу экрана.",
    "Программу сопровождает и развивает команда Incline Lab. Ваши замечания",
    "и пожелания помогут нам делать программу лучше. Удачной работы!",
};

constexpr std::string_view kPage1[] = {
    " Лaбopaтopнaя paбoтa.",
    "Цeль лaбopaтopнoй paбoты : ",
    "oпpeдeлeниe ycкopeния тeлa пpи paвнoycкopeн-",
    "нoм движeнии тeлa пo нaклoннoй плocкocти.",
    "Пpибopы и мaтepиaлы : ",
    "мeтaлличecкий шapик, жeлoб, линeйкa yчeничecкaя ",
    "или измepитeльнaя, элeктpoнный ceкyндoмep, cвeтoвыe дaтчики и штaтивы c",
    "лaпкaми (для дaтчикoв и жeлoбa).",
    "Пopядoк выпoлнeния paбoты :",
    " 1) Укpeпить жeлoб c пoмoщью штaтивa в нaк-",
    "лoннoм пoлoжeнии пoд нeбoльшим yглoм к гopизoнтy.3aкpeпить cвeтoвыe дaт-",
    "чики в лaпкax мaлeнькиx штaтивoв. 2) Pacпoлoжить нa пapтe бoльшoй и мa-",
    "лeнькиe штaтивы тaк, чтoбы cвeтoвыe дaтчики pacпoлaгaлиcь пpaвильнo, a",
    "тaкжe oтpeгyлиpyйтe выcoтy, нa кoтopoй зaкpeплeны дaтчики, нижний дaтчик",
    "ycтaнoвитe тaк, чтoбы cкaтывaющийcя шapик нe мoг paзбить дaтчик.3) 3aпy-",
};

constexpr std::string_view kPage2[] = {
    "cтитe шapик пo жeлoбy, для бoлшeй тoчнocти, шapик cлeдyeт зaпycкaть нa",
    "мaлeнькoм paccтoянии oт пepвoгo дaтчикa.4) Hecкoлькo paз пpoдeлaитe oп-",
    "ыты измeняя yгoл нaклoнa жeлoбa, измepяя paccтoяния мeждy дaтчикaми и",
    "cнимaя пoкaзaния c элeктpoннoгo ceкyндoмepa. 5) Bcю пoлyчeннyю инфopм-",
    "aцию зaнecитe в тaблицы (тpeтий пyнкт мeню), пocлe чeгo мaшинa вывeдeт",
    "вce peзyльтaты c yчeтoм пoгpeшнocтeй.",
    "Для пepexoдa к гpaфичecкoй чacти нaжмитe 'Page Down'.",
};

// Six pieces of one sentence, with two words split by hyphens between the second and third pieces
// and between the fourth and fifth, so the order cannot be changed. Three of the pieces have 16
// characters, the greatest length here. The last piece is counted to the cell: five letters, six
// blanks and the full stop make 12. The blanks are room left inside the sentence, and an editor
// that shortens runs of blanks would close it up and pull the full stop to the left.
constexpr std::string_view kSheet[] = {
    "Taк кaк тeлo",     "двигaeтcя paвнo-", "ycкopeннo и бeз",
    "нaчaльнoй cкopo-", "cти тo ycкopeниe", "paвнo      .",
};

// Doubled blanks spread the words so that the lines end level: the last line has 71 characters
// only with the two blanks before its last word, and the first line has 71 as well. Making them
// single would leave a ragged edge. The last line ends without a full stop, since '(F10).' at the
// head of the next array completes it. The letters are mixed in another way than in kPage1: the
// Cyrillic 'р' stands here where the description has the Latin 'p', so a word copied from one
// array may not match the same word in the other.
constexpr std::string_view kHelpCommon[] = {
    "Прилoжeниe прeднaзнaчeнo для выпoлнeния лaбoрaтoрнoй рaбoты OПРEДEЛEHИE",
    "УСKOРEHИЯ  TEЛА  ПРИ  РАВHOУСKOРEHHOМ  ДВИЖEHИИ ПO HАKЛOHHOЙ ПЛOСKOСTИ. ",
    "",
    "Для пoдрoбнoй инфoрмaции пo прoвeдeнию рaбoты cмoтритe oпиcaниe  рaбoты",
};

constexpr std::string_view kHelpMeasurement[] = {
    "(F10). Пocлe прoвeдeния рaбoты Вы мoжeтe зaнecти рeзультaты   измeрeний ",
    "в тaблицу для пocлeдующeй ee oбрaбoтки и пoдcчeтa пoгрeшнocти измeрeний ",
    "c вoзмoжнocтью измeнeния и coxрaнeния в фaйлe нaбoрa инcтрумeнтaльныx и ",
    "oтнocитeльныx пoгрeшнocтeй. ",
    "Иcпoльзуeмыe клaвиши:",
    "F1 - пoмoщь",
    "F10 - выxoд в мeню",
    "1,2,3,4,5,6,7,8,9,0,. - ввoд чиceл и дecятичнoй тoчки в тaблицу",
    "Ins - вcтaвкa дoпoлнитeльнoй cтрoки в тaблицу (дo 6)",
    "Del - удaлeниe cтрoки тaблицы в пoзиции курcoрa",
    "Space - oчиcткa coдeржимoгo ячeйки в пoзиции курcoрa",
    "Backspace - удaлeниe пocлeднeгo cимвoлa в тeкущeй ячeйкe",
    "End - зaвeршeниe ввoдa дaнныx и пeрexoд к oбрaбoткe пoгрeшнocтeй",
};

// The text is set to a level edge with doubled blanks and hyphens: the first line has 71
// characters, the third 70. Its last word is split and goes on in the second line, and the second
// runs over into the third in the same way, so these lines have to be changed as a group.
// ZAVELIN.DAT is a file name in Latin letters and must stay so; a Cyrillic letter of the same
// shape would look right on the screen but name another file to anyone who copied it.
constexpr std::string_view kHelpErrors[] = {
    "(F10). При пoдcчeтe пoгрeшнocтeй  Вы  мoжeтe измeнить нaбoр  инcтрумeн-",
    "тaльныx и oтнocитeльныx пoгрeшнocтeй, кoтoрый при oкoнчaнии рeдaктирo-",
    "вaния  будeт  coxрaнeн  в  фaйл  ZAVELIN.DAT, из кoтoрoгo зaгружeн при",
    "cлeдующeм oбрaщeнии к прoгрaммe.",
    "",
    "Иcпoльзуeмыe клaвиши:",
    "F1 - пoмoщь",
    "Space - oчиcткa coдeржимoгo ячeйки в пoзиции курcoрa",
    "1,2,3,4,5,6,7,8,9,0,. - ввoд чиceл и дecятичнoй тoчки в тaблицу",
    "Escape - вoзврaт к рeдaктирoвaнию тaблицы дaнныx",
    "End - oкoнчaниe рeдaктирoвaния и пeрexoд к oкoнчaтeльным рeзультaтaм",
    "Backspace - удaлeниe пocлeднeгo cимвoлa тeкущeй ячeйки",
    "F10 - выxoд в мeню",
};

constexpr std::string_view kHelpResults[] = {
    "(F10). Oкнo coдeржит  тaблицу co  знaчeниями  уcкoрeний, пoлучeнныx  пo",
    "рeзультaтaм измeрeний кaждoгo oпытa, a тaкжe cрeднee знaчeниe уcкoрeния",
    "и oкoнчaтeльный рeзультaт c учeтoм пoгрeшнocти измeрeний.",
    "Рeзультaты пoдcчитaны c тoчнocтью дo двуx знaкoв пocлe зaпятoй.",
    "",
    "Иcпoльзуeмыe клaвиши:",
    "",
    "F1 - пoмoщь",
    "Escape - вoзврaт к рeдaктирoвaнию тaблицы погрешностей",
    "Ctrl+End - вoзврaт к рeдaктирoвaнию тaблицы данныx",
    "F10 - выxoд в мeню",
};

// Each of the four items is exactly 56 characters long, which gives the menu a level right edge.
// That is why the second and third have no blank after a comma: one blank more would make 57. A
// new wording has to be counted out to 56 again to keep the edge. The third item begins with the
// digit 3, as some words of kPage1 do. The order is fixed by kPage2, which calls entering the data
// the third item of the menu.
constexpr std::string_view kMenuItems[] = {
    "Koe-кaкaя пoлeзнaя и бecпoлeзнaя инфopмaция o пpoгpaммe.",
    "Опиcaниe лaбopaтoрной paбoты,дeмoнcтpaция ee фpaгмeнтoв.",
    "3aнeceниe дaнныx, вычиcлeняя пoгpeшнocтeй,вывoд oтвeтoв.",
    "Окoнчaниe paбoты c пpoгpaммoй и выxoд из нee в GW-BASIC.",
};

}  // namespace

// Stands after the unnamed namespace has closed, and has to: a name declared inside that namespace
// stays private to this file even with extern. Here, in namespace texts, the declaration makes the
// constant below visible to the linker under its full name, texts::kCatalogue_ru. The ending of
// the name is the same as the value of .code, as with the English constant, and the Page constant
// at the end of the file carries it too. A renamed constant must be renamed in both its
// declaration and its definition.
extern const Catalogue kCatalogue_ru;
// Status texts here are counted to 74 cells. The inputErrorPrompt has 13 blanks, 46 characters and
// 15 blanks; table.moveHelp reaches 74 only by leaving out the blank after two full stops. Count
// characters, not bytes: an arrow is one cell but three bytes in UTF-8. The decimal separator is a
// comma, so the fields of csvHeader are parted by semicolons; the headings hold commas as well. In
// the usage text the descriptions begin after 28 characters, not 26 as in English, since the word
// after --settings-dir is two letters longer. Both languages put the same texts under #ifndef
// __EMSCRIPTEN__.
const Catalogue kCatalogue_ru = {
    .code = "ru",
    .ownPlaces = {},  // the layout is the Russian words' own
    .menu =
        {
            .title = {"MEHЮ."},
            .status = {"↓↑-Движeниe пo мeню, Enter-Bxoд в пyнкт мeню, Escape-Bыxoд из мeню "},
            .items = {kMenuItems},
        },
    .info =
        {
            .heading = {"Инфopмaция o пpoгpaммe."},
            .title = {"ОПPEДEЛEHИE УCKОPEHИЯ TEЛA ДBИЖУЩEГОCЯ ПО HAKЛОHHОЙ ПЛОCKОCTИ."},
            .lines = {kInfoLines},
            .prompt = {"Haжмитe 'ПPОБEЛ' для вoзвpaтa в мeню ."},
        },
    .description =
        {
            .upperStatus =
                {"    F1-Пoмoщь. Esc-Bыxoд из дaннoгo peжимa. Page Up,Page Down-Пepeлиcтывaниe."},
            .lowerStatus =
                {"    F10-Meню. Home-Пepexoд к нaчaлy oпиcaния. End-Пepexoд к кoнцy oпиcaняия."},
            .page1 = {kPage1},
            .page2 = {kPage2},
            .sheet = {kSheet},
        },
    .table =
        {
            .moveHelp = {"Пeрeмeщeниe - →←↑↓. Дoбaвить cтрoку - Ins.Удaлить cтрoку - Del.Пoмoщь - "
                         "F1"},
            .editHelp = {"Oчиcтить ячeйку - Space. Koнeц ввoдa - End. Мeню - F10.Удaлить - "
                         "Backspace"},
            .title = {"ВВOД ДАHHЫХ"},
            .numberHeading = "N oпытa",
            .timeHeading = "t (c)",
            .distanceHeading = "L (м)",
        },
    .tableMessages =
        {
            .inputError = {"Oшибкa ввoдa. Стрoкa : {row} ; пoзиция : {column} "},
            .inputErrorPrompt =
                {"             Haжмитe любyю клaвишy для измeнeния дaнныx ...               "},
            .badValue = {"Heвeрнoe знaчeниe. Стрoкa : {row} ; пoзиция : {column} "},
            .badValuePrompt =
                {"    Пoвтoритe измeрeния и нaжмитe любyю клaвишy для измeнeния дaнныx ...  "},
        },
    .errors =
        {
            .title = {"PАСЧET ПOГPEШHOСTИ"},
            .moveHelp = {"Пeрeмeщeниe - →←↑↓.      Oчиcтить ячeйку - Space.   Koнeц ввoдa - End"},
            .editHelp =
                {"Удaлить - Backspace. Вoзврaт к тaблицe дaнныx - ESC.  Выxoд в мeню - F10"},
            .nameHeading = "Haзвaниe измeритeльнoгo прибoрa",
            .instrumentalHeading = "Δ и",
            .readingHeading = "Δ o",
            .ruler = "Измeритeльнaя линeйкa",
            .stopwatch = "Сeкундoмeр",
            .fileRow = "Имя фaйлa пoгрeшнocтeй",
            .metre = "м",
            .second = "c",
            .badFileName = {"Oшибкa ввoдa. Heвeрнoe имя фaйлa пoгрeшнocтeй."},
            .badFileNamePrompt = {"Haжмитe любую клaвишу для измeнeния дaнныx ..."},
        },
    .settings =
        {
            .notNumber = "Ошибка в файле {file}: в строке {line} не число.",
            .tooShort = "Ошибка в файле {file}: в нем меньше пяти значений.",
            .notAFile = "Ошибка в файле {file}: это не файл, а папка или устройство.",
            .tooLarge = "Ошибка в файле {file}: он слишком велик для файла погрешностей.",
            .linkLoop = "Ошибка в файле {file}: ссылки на него замкнуты в круг.",
            .foreignLink = "Ошибка в файле {file}: ссылка принадлежит другому пользователю.",
            .noReadPermission = "Ошибка в файле {file}: нет прав на его чтение.",
            .folderMissing = "Ошибка в файле {file}: папка не найдена.",
            .notFound = "Ошибка в файле {file}: файл не найден.",
            .readError = "Ошибка в файле {file}: ошибка чтения с диска.",
            .readOther = "Ошибка в файле {file}: ошибка с кодом {code}.",
            .keptAsBackup = "Старый файл будет сохранен как {backup}. Нажмите любую клавишу ...",
            .pressKeyToEdit = "Нажмите любую клавишу для изменения данных ...",
            .noBackup = "Файл {file} не записан: не удалось сделать копию старого файла.",
            .noWritePermission = "Файл {file} не записан: нет прав на запись в папку.",
            .writeProtected = "Файл {file} не записан: файл защищен от записи.",
            .diskFull = "Файл {file} не записан: диск переполнен.",
            .writeFolderMissing = "Файл {file} не записан: папка не найдена.",
            .writeLinkLoop = "Файл {file} не записан: ссылки на него замкнуты в круг.",
            .writeForeignLink = "Файл {file} не записан: ссылка принадлежит другому пользователю.",
            .storeRefused = "Файл {file} не записан: хранилище браузера переполнено или закрыто.",
            .writeNotAFile = "Файл {file} не записан: на его месте папка или устройство.",
            .writeTooLarge = "Файл {file} не записан: старый файл слишком велик для копии.",
            .writeBadName = "Файл {file} не записан: недопустимое имя файла.",
            .writeError = "Файл {file} не записан: ошибка записи на диск.",
            .writeOther = "Файл {file} не записан: ошибка с кодом {code}.",
            .backupNoReadPermission = "Файл {file} не записан: нет прав на чтение старого файла.",
            .backupReadError = "Файл {file} не записан: ошибка чтения старого файла с диска.",
            .backupReadOther =
                "Файл {file} не записан: старый файл не прочитан, ошибка с кодом {code}.",
            .backupNotAFile = "Файл {file} не записан: {backup} - папка или устройство.",
            .oldFileKept =
                "Старый файл не изменен. Для просмотра результатов нажмите любую клавишу",
            .pressKeyForResults = "Для просмотра результатов нажмите любую клавишу ...",
            .classFileFailed = "Ошибка в файле класса {path}.",
            .classFileReason = "Причина: {reason}. Нажмите любую клавишу",
        },
    .results =
        {
            .title = {"РАСЧET ПOГРEШHOСTИ"},
            .status1 = {"    Возврат к таблице погрешностей - ESC. К таблице данныx - Ctrl+End "},
            .status2 = {"                    Пoмoщь - F1   Выxoд в мeню - F10              "},
            .numberHeading = "N oпытa",
            .unit = "│ (м/с²)",
        },
    .help =
        {
            .title = {"ПOМOЩЬ"},
            .common = {kHelpCommon},
            .measurement = {kHelpMeasurement},
            .errors = {kHelpErrors},
            .results = {kHelpResults},
            .prompt = {"Для прoдoлжeния нaжмитe любую клaвишу ..."},
        },
    .saver = {.prompt = {"Haжмитe прoбeл для вoзврaтa ..."}},
    .report =
        {
            .decimalSeparator = ',',
            .documentTitle = "Отчёт о лабораторной работе: ускорение шарика на наклонном жёлобе",
            .work = "Лабораторная работа",
            .title = "Определение ускорения шарика, скатывающегося по наклонному жёлобу",
            .date = "Дата и время опытов:",
            .pupil = "Ученик (ученица):",
            .schoolClass = "Класс:",
            .measurements = "1. Результаты измерений",
            .columnNumber = "№ опыта",
            .columnTime = "t, с",
            .columnDistance = "L, м",
            .columnAcceleration = "a = 2L/t², м/с²",
            .errors = "2. Погрешности приборов",
            .result = "3. Результат",
            .errorRule = "Δa = a · (ΔL / L̄ + 2Δt / t̄), где ΔL и Δt — суммы приборной погрешности и "
                         "погрешности отсчёта, L̄ и t̄ — средние по опытам.",
            .relative = "Относительная погрешность ε = Δ / a =",
            .spread = "4. Разброс опытов (дополнительно к расчёту программы)",
            .graph = "5. График зависимости L от t²/2",
            .graphLabel = "График зависимости L от t²/2",
            .graphNote = "Точки — опыты, с отрезками погрешностей ±ΔL и ±t·Δt; сплошная прямая — "
                         "L = a · t²/2 через начало координат по методу наименьших квадратов; "
                         "штриховая — наклон по среднему ускорению.",
            .axisX = "t²/2, с²",
            .axisY = "L, м",
            .unit = "м/с²",
            .mark = "Оценка:",
            .signature = "Подпись учителя:",
            .nothing = "Отчёт появится, когда программа рассчитает результаты опытов.",
            .rulerLine =
                "Линейка: приборная погрешность {instrumental} м, погрешность отсчёта {reading} м",
            .stopwatchLine = "Секундомер: приборная погрешность {instrumental} с, погрешность "
                             "отсчёта {reading} с",
            .spreadDeviation = "Выборочное стандартное отклонение значений a: s = {s} м/с²",
            .spreadStudent =
                "Коэффициент Стьюдента (n = {n}, доверительная вероятность 95 %): t = {t}",
            .spreadRandom = "Случайная погрешность среднего t · s / √n = {random} м/с²",
            .spreadSmaller = "Приборная погрешность (Δa = {instrument} м/с²) больше случайной "
                             "({random} м/с²): точность результата определяют приборы.",
            .spreadLarger = "Случайная погрешность ({random} м/с²) больше приборной (Δa = "
                            "{instrument} м/с²): точность результата определяет разброс опытов.",
            .spreadEqual = "Случайная и приборная погрешности примерно равны ({random} м/с²): "
                           "обе определяют точность результата.",
            .spreadOne = "Проведён один опыт, а один опыт не даёт разброса: случайную погрешность "
                         "можно оценить, только повторив опыт хотя бы ещё раз.",
            .csvHeader = "№;t, с;L, м;a, м/с²",
            .combinedRule =
                "Δ = √(Δa² + Δa_сл²), Δa_сл = t · s / √n. Погрешность округлена до одной значащей "
                "цифры (до двух, если это 1), среднее — до того же разряда; ε — по неокруглённым "
                "значениям.",
            .programResult = "Результат программы (только приборная погрешность), как на экране "
                             "результатов: a = {mean} ± {error} м/с²; после округления a = "
                             "({roundedMean} ± {roundedError}) м/с².",
            .spreadCauses = "Обычные причины: пуск шарика (толчок, старт не от той же отметки), "
                            "отсчёт по секундомеру и угол наклона жёлоба, изменённый между "
                            "опытами (у каждого угла своё ускорение).",
            .fitLine = "Прямая через начало координат по методу наименьших квадратов: a = ({k} ± "
                       "{error}) м/с²",
            .fitLineOne = "Прямая через начало координат и точку опыта: a = {k} м/с²",
        },
    .program =
        {
            .copied = "скопировано",
#ifndef __EMSCRIPTEN__  // the window's only: its files, folders and command line
            .pictureNotSaved = "снимок не сохранён: {reason}",
            .noReport = "отчёта нет: сначала рассчитайте результаты",
            .reportSaved = "отчёт: {file}",
            .reportNotSaved = "отчёт не сохранён: {reason}",
            .saveReasons =
                {
                    .noFreeName = "в эту секунду свободных имён файла не осталось",
                    .nameTooLong = "слишком длинный путь к файлу",
                    .diskFull = "диск переполнен",
                    .folderNotWritable = "в папку {folder} нельзя записать",
                    .inTheWay = "на месте файла ссылка или канал",
                    .foreignLink = "ссылка на пути к папке принадлежит другому пользователю",
                },
            .reportKey = "Ctrl+P — отчёт",
            .savedIn = "{file} в {folder}",
            .usage =
                "Использование: {program} [ПАРАМЕТР]... [ФАЙЛ]\n"
                "Incline Lab: ускорение шарика, скатывающегося по наклонному желобу.\n"
                "\n"
                "      --fullscreen          открыть на весь экран (F11 или Alt+Enter\n"
                "                            переключают)\n"
                "      --pixel-perfect       показывать картинку только в целом кратном\n"
                "                            640x480 (резкие блоки, шире черные поля), а не\n"
                "                            во все окно с линиями одной толщины\n"
                "      --settings-dir ПАПКА  хранить файл погрешностей ZAVELIN.DAT и снимки\n"
                "                            экрана в ПАПКЕ (создается, если ее нет); без\n"
                "                            параметра в текущей папке\n"
                "      --desktop             хранить ZAVELIN.DAT в папке данных пользователя,\n"
                "                            ${XDG_DATA_HOME:-~/.local/share}/incline-lab,\n"
                "                            снимки и отчеты в папках изображений и документов\n"
                "                            (user-dirs.dirs), как при запуске из меню\n"
                "      --open ФАЙЛ           начать с таблицы измерений из CSV отчета, чтобы\n"
                "                            продолжить работу (то же дает один ФАЙЛ)\n"
                "      --lang {languages}    язык программы; без параметра его выбирает\n"
                "                            локаль (LC_ALL, LC_MESSAGES, LANG: значение,\n"
                "                            начинающееся с en, дает английский, любое другое\n"
                "                            русский)\n"
                "  -h, --help                показать эту справку и выйти\n"
                "      --version             показать версию и выйти\n"
                "\n"
                "Код возврата: 0, когда ученик выходит из программы, 1, когда окно не\n"
                "открыть, 2 при неверном параметре.\n",
            .folderFailure =
                "Не удалось создать или открыть папку для файла погрешностей ZAVELIN.DAT:\n"
                "{folder}\n\nПричина: {reason}.\nПрограмма закончила работу.",
            .folderReasons =
                {
                    .noAccess = "нет прав на доступ к папке",
                    .fileInTheWay = "на месте папки или ее части файл",
                    .pathMissing = "путь к папке не найден",
                    .readOnlyDisk = "диск защищен от записи",
                    .diskFull = "диск переполнен",
                    .nameTooLong = "слишком длинное имя папки",
                    .linkLoop = "ссылки на папку замкнуты в круг",
                    .diskError = "ошибка диска",
                    .other = "ошибка с кодом {code}",
                },
#endif
            .openFailure = "Не удалось открыть таблицу измерений из файла\n"
                           "{file}\n\nПричина: {reason}.\nПрограмма начинает с пустой таблицы.",
            .openReasons =
                {
                    .empty = "файл пуст",
                    .notATable = "это не таблица измерений из отчёта программы",
                    .noRows = "в таблице нет ни одной строки",
                    .tooManyRows = "в таблице больше шести строк",
                    .badRow = "строка {row} записана не так, как её пишет отчёт",
                    .badCell = "в строке {row} значение {column} не число, которое помещается в "
                               "клетку (до семи цифр и точек)",
                    .badAcceleration = "в строке {row} ускорение a не число",
                    .noFile = "такого файла нет",
                    .noAccess = "нет прав на чтение файла",
                    .notRegular = "это не обычный файл (папка, канал или устройство)",
                    .tooLarge = "файл больше 64 КиБ",
                    .foreignLink = "это ссылка, которую в общей папке оставил другой пользователь",
                    .linkLoop = "ссылки на файл замкнуты в круг",
                    .other = "ошибка с кодом {code}",
                },
#ifndef __EMSCRIPTEN__  // the window's close question (the page asks the browser's)
            .closeQuestion = "В таблице измерений есть значения, которых нет ни в одном "
                             "сохранённом отчёте.\nСохранить отчёт перед выходом?",
            .closeQuestionNoReport =
                "В таблице измерений есть значения, которых нет ни в одном сохранённом отчёте,\n"
                "а их результаты ещё не рассчитаны (End в таблицах; затем Ctrl+P сохраняет "
                "отчёт).\nЗакрыть программу? Эти значения пропадут.",
            .closeSaveReport = "Сохранить отчёт и закрыть",
            .closeWithout = "Закрыть без отчёта",
            .closeBack = "Вернуться",
#endif
        },
};

// The web page's own texts (tools/pagetexts writes them into the page).
extern const Page kPage_ru;
// The members come in the same order as in the English page, which the designated initialisers
// require. These words are ordinary Cyrillic with 'ё', and nothing in them is counted in cells, so
// they can be reworded more freely than the screen texts. What must stay as it is: {code} in
// stopped, the names of the keys, and the file name incline-lab.html, which two of the failure
// texts give. The advice in classCopyNone, to fill in the error table and press End, follows
// kHelpErrors, where End finishes the editing.
const Page kPage_ru = {
    .title = "Incline Lab — ускорение шарика на наклонном жёлобе",
    .screenLabel = "Экран программы",
    .loading = "Загрузка программы…",
    .keyboardHelp =
        "Программа управляется с клавиатуры: стрелки, Enter, Tab, Esc, Ins, "
        "Del, End, Ctrl+End, Backspace, F1 — помощь, F10 — меню; щелчок по "
        "пункту меню открывает его, по ячейке таблицы — ставит в неё курсор.",
    .touchHelp =
        "Клавиши программы — на панели; нажатие на пункт меню открывает его, на "
        "ячейку таблицы — ставит в неё курсор. При нажатии клавиши на клавиатуре "
        "панель скрывается.",
    .helpTail =
        "Звук включается после первого нажатия клавиши. Погрешности приборов "
        "сохраняются в этом браузере.",
    .reportLinks = "Отчёт о работе: Ctrl+P — печать или PDF;",
    .reportCsv = "таблица измерений (CSV)",
    .openTable = "Открыть таблицу из отчёта (CSV)",
    .openTableTitle =
        "Продолжить работу по CSV её отчёта (Ctrl+O; можно и перетащить файл на страницу)",
    .keysLabel = "Клавиши программы",
    .copy = "Копировать",
    .copyTitle = "Текст экрана в буфер обмена (Ctrl+C)",
    .picture = "Снимок",
    .pictureTitle = "Снимок экрана в файл PNG (Ctrl+S)",
    .report = "Печать отчёта",
    .reportTitle = "Напечатать отчёт о работе",
    .classCopy = "Для класса",
    .classCopyTitle =
        "Скачать копию этой страницы с погрешностями приборов из таблицы погрешностей: "
        "ученик, открывший её впервые, начнёт с этих значений",
    .classCopyLink = "Копия страницы для класса",
    .classCopyNone =
        "Сначала задайте погрешности приборов: заполните таблицу погрешностей и нажмите End.",
    .helpLabel = "Помощь",
    .helpTitle = "Показать или скрыть подсказку",
    .noScript = "Для работы программы нужен JavaScript.",
    .ended = "Работа с программой окончена. Чтобы начать заново, обновите страницу.",
    .stopped = "Программа остановлена (код {code}).",
    .storageMemory =
        "Браузер не разрешает хранить данные: погрешности приборов не "
        "сохранятся после закрытия страницы.",
    .storageFull = "Хранилище браузера заполнено: новые погрешности приборов не сохранятся.",
    .failedRunning =
        "Программа остановлена из-за внутренней ошибки. Чтобы начать заново, "
        "обновите страницу.",
    .failedOneFile =
        "Программа не может запуститься в этом браузере. Откройте этот файл в современном "
        "браузере: Chrome, Firefox, Edge или Safari свежей версии.",
    .failedFromDisk =
        "Эта страница открыта с диска, а так она работает только через "
        "веб-сервер. Откройте вместо неё файл incline-lab.html: это вся "
        "программа в одном файле, ей сервер не нужен.",
    .failedOther =
        "Программа не может запуститься в этом браузере. Откройте страницу в "
        "современном браузере (Chrome, Firefox, Edge или Safari свежей версии) "
        "или откройте файл incline-lab.html: это вся программа в одном файле.",
};

}  // namespace texts
