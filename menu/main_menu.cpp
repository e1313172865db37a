#include "menu/main_menu.h"

#include "menu/menu_icons.h"
#include "shared/routines.h"

namespace menu {

using screen::At;
using screen::LineEnd;
using screen::LineShape;
using screen::Screen;
using shared::LabSession;
using shared::ScreenId;

namespace {

// The top edge of item i's frame (items 1 and 2: 58 i + 13; item 3: 58 i + 11; item 4: 58 i + 9).
float ItemFrameY(int item) {
  // The steps are 58, 56 and 56 pixels, while the pictures keep an even 58, so the two tops need
  // separate sums.
  static constexpr std::array<int, 4> kY = {71, 129, 185, 241};
  return static_cast<float>(kY[item - 1]);
}

// The item whose text box or picture holds the pointer press, or 0. A frame RaisedFrame(x, y, w,
// h) covers x - 1 .. x + w and y .. y + h + 2.
int ItemAt(screen::PointerPress p) {
  // A press at (300, 150) misses item 1's box (y 71 to 108) and hits item 2's (129 to 166). One at
  // x = 119 falls between picture and box and gives 0.
  for (int item = 1; item <= 4; ++item) {
    const int boxTop = static_cast<int>(ItemFrameY(item));
    const int pictureTop = 58 * item + 2;
    const bool onBox = p.x >= 121 && p.x <= 586 && p.y >= boxTop && p.y <= boxTop + 37;
    const bool onPicture = p.x >= 46 && p.x <= 117 && p.y >= pictureTop && p.y <= pictureTop + 52;
    if (onBox || onPicture) return item;
  }
  return 0;
}

ScreenId SelectionLoop(Screen& s, LabSession& session) {
  namespace keys = screen::keys;
  for (;;) {
    const float y = ItemFrameY(session.menuItem);
    shared::SunkenFrame(s, 122, y, 464, 35);
    int pointed = 0;
    for (;;) {
      const screen::Input input = s.PollInput(screen::kNoPollLimit);
      session.keys.lastKey = input.key;
      const screen::Key k = session.keys.lastKey;
      if (input.pointer && (pointed = ItemAt(*input.pointer)) != 0) break;
      // Every other key, Esc included although the status line names it, is ignored.
      if (k == keys::kUp || k == keys::kDown || k == keys::kEnter) break;
    }
    shared::RaisedFrame(s, 122, y, 464, 35);
    if (pointed != 0) {
      // As the arrows to that item and Enter.
      session.menuItem = pointed;
      session.keys.lastKey = keys::kEnter;
    }
    if (session.keys.lastKey == keys::kUp) {
      session.menuItem = session.menuItem == 1 ? 4 : session.menuItem - 1;
    } else if (session.keys.lastKey == keys::kDown) {
      session.menuItem = session.menuItem == 4 ? 1 : session.menuItem + 1;
    } else {
      switch (session.menuItem) {
        case 1:
          return ScreenId::InfoScreen;
        case 2:
          return ScreenId::DescriptionViewer;
        case 3:
          return ScreenId::OpenMeasurementTable;
        default:
          return ScreenId::Exit;
      }
    }
  }
}

}  // namespace

ScreenId ShowMainMenu(Screen& s, LabSession& session) {
  shared::Print(s, shared::Texts().menu.title, LineEnd::Yes);
  shared::Print(s, shared::Texts().menu.status, LineEnd::Yes);
  return RepaintMainMenu(s, session);
}

ScreenId RepaintMainMenu(Screen& s, LabSession& session) {
  shared::RaisedFrame(s, 205, 20, 218, 24);
  shared::RaisedFrame(s, 36, 298, 563, 30);
  shared::RaisedFrame(s, 20, 52, 595, 238);
  for (int item : {3, 4, 1, 2}) {
    shared::Print(s, texts::At(shared::Texts(), shared::Texts().menu.items, item - 1),
                  LineEnd::Yes);
  }
  for (int i = 1; i <= 4; ++i) {
    const auto fi = static_cast<float>(i);
    s.DrawLine(At(52, 58 * fi + 7), At(111, 58 * fi + 49), screen::Ink::Current(), LineShape::Box);
    shared::RaisedFrame(s, 47, 58 * fi + 2, 70, 50);
  }
  for (int i = 1; i <= 4; ++i) shared::RaisedFrame(s, 122, ItemFrameY(i), 464, 35);
  DrawMenuIcons(s);
  session.menuItem = 1;
  return SelectionLoop(s, session);
}

}  // namespace menu
