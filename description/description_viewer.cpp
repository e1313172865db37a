#include "description/description_viewer.h"

#include "description/apparatus_picture.h"
#include "description/ball_animation.h"
#include "shared/routines.h"

namespace description {

using screen::Colour;

using screen::At;
using screen::LineEnd;
using screen::LineShape;
using screen::Screen;
using shared::LabSession;
using shared::ScreenId;

namespace {

void ClearPageArea(Screen& s) {
  s.DrawLine(At(20, 85), At(610, 280), Colour::Black, LineShape::FilledBox);
}

// Page 1: white headings, each ending without a line end so that its paragraph goes on from the
// same cell, and the rest in dark grey.
void DrawPage1(Screen& s) {
  ClearPageArea(s);
  for (const texts::Text& t : texts::At(shared::Texts(), shared::Texts().description.page1)) {
    const bool heading = t.style == texts::Style::Emphasis;
    s.SetColors(heading ? Colour::White : Colour::DarkGrey, Colour::LightGrey);
    shared::Print(s, t, heading ? LineEnd::No : LineEnd::Yes);
  }
}

// Page 2: all in the foreground left by page 1 or by the animation (8).
void DrawPage2(Screen& s) {
  ClearPageArea(s);
  shared::Print(s, shared::Texts().description.page2, LineEnd::Yes);
}

void DrawPage(Screen& s, int page) {
  switch (page) {
    case 1:
      DrawPage1(s);
      break;
    case 2:
      DrawPage2(s);
      break;
    default:
      // The animation ends with the foreground at 8 and the loop goes on from here.
      ApparatusPicture(s);
      BallAnimation(s);
      break;
  }
}

}  // namespace

ScreenId DescriptionViewer(Screen& s, LabSession& session) {
  // Two clears, as in the measurement table: the first stands for entering the display mode
  // afresh (the facade has one mode, so that is a clear), the second is the viewer's own clear
  // after its colours; it changes no pixel, as SetColors only changes what attribute 0 shows.
  s.ClearScreen();
  s.SetColors(Colour::DarkGrey, Colour::LightGrey);
  s.ClearScreen();
  shared::Print(s, shared::Texts().description.upperStatus, LineEnd::Yes);
  shared::Print(s, shared::Texts().description.lowerStatus, LineEnd::Yes);
  // The frames after the texts, so that the blanks of the status lines do not cut them.
  s.SetColors(Colour::DarkGrey, Colour::LightGrey);
  shared::RaisedFrame(s, 14, 15, 610, 38);
  shared::RaisedFrame(s, 14, 295, 610, 38);
  shared::RaisedFrame(s, 14, 63, 610, 222);
  int currentPage = 1;
  DrawPage(s, currentPage);
  return DescriptionKeyLoop(s, session, currentPage);
}

ScreenId DescriptionKeyLoop(Screen& s, LabSession& session, int& currentPage) {
  namespace keys = screen::keys;
  for (;;) {
    session.keys.lastKey = s.PollKey(screen::kNoPollLimit);
    const screen::Key key = session.keys.lastKey;
    const bool pageDown = key == keys::kPgDn;
    const bool home = key == keys::kHome;
    const bool end = key == keys::kEnd;
    const bool leave = key == keys::kEsc || key == keys::kF10;
    const bool pageUp = key == keys::kPgUp;
    // Every other key is dropped: F1 too, although the upper status line offers it.
    if (!(pageDown || home || end || leave || pageUp)) continue;
    if (pageDown && ++currentPage == 4) {
      currentPage = 3;
      continue;
    }
    if (home) currentPage = 1;
    if (end) currentPage = 3;
    if (leave) {
      s.ClearScreen();
      return ScreenId::ShowMainMenu;
    }
    if (pageUp && --currentPage == 0) {
      currentPage = 1;
      continue;
    }
    DrawPage(s, currentPage);
  }
}

}  // namespace description
