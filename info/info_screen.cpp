#include "info/info_screen.h"

#include <array>
#include <string>

#include "shared/routines.h"

namespace info {

using screen::Colour;

using screen::At;
using screen::LineEnd;
using screen::LineShape;
using screen::Screen;
using shared::LabSession;
using shared::ScreenId;

namespace {

constexpr const char* kHeading = "Инфopмaция o пpoгpaммe.";
constexpr const char* kTitle = "ОПPEДEЛEHИE УCKОPEHИЯ TEЛA ДBИЖУЩEГОCЯ ПО HAKЛОHHОЙ ПЛОCKОCTИ.";
constexpr const char* kPrompt = "Haжмитe 'ПPОБEЛ' для вoзвpaтa в мeню .";
constexpr const char* kMenuTitle = "MEHЮ.";

// Ten lines about the program, one per row from row 8, column 6.
constexpr std::array<const char*, 10> kCredits = {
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

}  // namespace

ScreenId InfoScreen(Screen& s, LabSession& session) {
  // The heading covers the menu title inside its frame; the panel covers the items and
  // pictures but leaves every frame and the status line visible.
  shared::PrintAt(s, 3, 29, kHeading, LineEnd::Yes);
  s.DrawLine(At(30, 57), At(600, 287), Colour::LightGrey, LineShape::FilledBox);
  shared::PrintAt(s, 6, 10, kTitle, LineEnd::Yes);
  for (int i = 0; i < 10; ++i) shared::PrintAt(s, 8 + i, 6, kCredits[i], LineEnd::Yes);
  shared::PrintAt(s, 20, 6, kPrompt, LineEnd::Yes);

  // A blank (F3's text "list " ends in one), Esc or Enter leaves, and so does a pointer press
  // anywhere, as a blank; idle polls are not counted.
  for (;;) {
    const screen::Input input = s.PollInput(screen::kNoPollLimit);
    session.keys.lastKey = input.pointer ? " " : input.key;
    const std::string& k = session.keys.lastKey;
    if (shared::IsChar(k, ' ') || shared::IsChar(k, '\x1b') || shared::IsChar(k, '\r')) break;
  }

  // Restore the menu title and clear the whole menu area, including the credits' longest
  // lines (to x 607), before the menu redraws its frames, texts and pictures.
  s.MoveTextCursor(3, 29);
  s.PrintText(std::string(23, ' '), LineEnd::Yes);
  shared::PrintAt(s, 3, 37, kMenuTitle, LineEnd::Yes);
  s.DrawLine(At(30, 57), At(610, 287), Colour::LightGrey, LineShape::FilledBox);
  return ScreenId::RepaintMainMenu;
}

}  // namespace info
