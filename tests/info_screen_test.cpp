// The information screen over the menu: its texts and panel, the keys that leave it (only a
// blank), and the menu as it stands again afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "info/info_screen.h"
#include "menu/main_menu.h"
#include "shared/lab_session.h"
#include "tests/harness.h"
#include "texts/catalogue.h"

using testing_support::Canvas;
using testing_support::ProgramRun;
using testing_support::Snapshot;

namespace {

// The texts as the Russian catalogue has them.
const std::string kHeading(texts::Russian().info.heading.text);
const std::string kTitle(texts::Russian().info.title.text);
const std::string kPrompt(texts::Russian().info.prompt.text);
const std::string kMenuTitle(texts::Russian().menu.title.text);
const std::string kStatus(texts::Russian().menu.status.text.substr(6));  // after the arrows

// Code points in a UTF-8 text.
int Length(const std::string& utf8) {
  int n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

// The colour a pixel shows: attribute 0 is displayed as the background.
int Shown(const Snapshot& s, int x, int y) {
  const int a = s.Pixel(x, y);
  return a == 0 ? s.background : a;
}

void ExpectSamePicture(const Snapshot& a, const Snapshot& b) {
  int differing = 0;
  for (int y = 0; y < screen::kHeight; ++y) {
    for (int x = 0; x < screen::kWidth; ++x) {
      if (a.Pixel(x, y) != b.Pixel(x, y) && ++differing <= 5) {
        ADD_FAILURE() << "pixel " << x << ", " << y << ": " << a.Pixel(x, y) << " vs "
                      << b.Pixel(x, y);
      }
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(a.cells, b.cells);
}

// True when the frame at the top of item i's text is drawn pressed in.
bool Sunken(const Snapshot& s, int item) {
  constexpr int kFrameY[] = {71, 129, 185, 241};
  return s.Pixel(122, kFrameY[item - 1]) == 8;
}

}  // namespace

TEST(InfoScreen, TextsAtTheirCells) {
  ProgramRun run;
  run.Run("snap menu\nEnter\nsnap info\n");
  const Snapshot& s = run.Snap("info");
  EXPECT_EQ(s.Row(3), std::string(28, ' ') + kHeading);
  EXPECT_EQ(s.Row(6), std::string(9, ' ') + kTitle);
  EXPECT_EQ(s.Row(20), std::string(5, ' ') + kPrompt);
  // The menu's status line stays as it was.
  EXPECT_EQ(s.Row(23), run.Snap("menu").Row(23));
  EXPECT_EQ(s.Text(23, 9, Length(kStatus)), kStatus);
  // The credits: one line a row from column 6, with their fixed lengths.
  const int lengths[] = {70, 71, 70, 71, 70, 70, 69, 71, 70, 63};
  for (int i = 0; i < 10; ++i) {
    const int row = 8 + i;
    SCOPED_TRACE(testing::Message() << "row " << row);
    const std::string line = s.Row(row);
    EXPECT_EQ(Length(line), 5 + lengths[i]);
    EXPECT_EQ(s.Text(row, 1, 5), "     ");
    EXPECT_NE(s.Text(row, 6, 1), " ");
    // A character the code page lacks would have been printed as "?".
    EXPECT_EQ(line.find('?'), std::string::npos);
  }
  for (int row : {4, 5, 7, 18, 19, 21}) EXPECT_EQ(s.Row(row), "") << "row " << row;
}

TEST(InfoScreen, PanelHidesItemsAndPicturesAndKeepsTheFrames) {
  ProgramRun run;
  run.Run("snap menu\nEnter\nsnap info\n");
  const Snapshot& menu = run.Snap("menu");
  const Snapshot& s = run.Snap("info");
  // Inside the panel only text remains: no picture colours, no white frame edges.
  for (int y = 57; y <= 287; ++y) {
    for (int x = 30; x <= 600; ++x) {
      const int c = s.Pixel(x, y);
      ASSERT_TRUE(c == 0 || c == 7 || c == 8) << x << ", " << y << ": " << c;
    }
  }
  EXPECT_EQ(s.Pixel(70, 83), 7);   // was the computer's screen
  EXPECT_EQ(s.Pixel(121, 90), 7);  // was the left edge of item 1's frame
  // The title, status and main frames are untouched, and so is everything outside the main
  // frame's inside except the heading's cells on row 3.
  for (int y = 0; y < screen::kHeight; ++y) {
    for (int x = 0; x < screen::kWidth; ++x) {
      const bool insideMainFrame = x >= 21 && x <= 613 && y >= 54 && y <= 290;
      const bool headingRow = y >= 28 && y <= 41 && x >= 224 && x <= 415;
      if (insideMainFrame || headingRow) continue;
      ASSERT_EQ(s.Pixel(x, y), menu.Pixel(x, y)) << x << ", " << y;
    }
  }
}

TEST(InfoScreen, OnlyABlankLeaves) {
  const std::vector<std::string> keys = {"Enter",     "Esc",    "F10",    "F1",     "F3",
                                         "Up",        "Down",   "Left",   "Right",  "Home",
                                         "End",       "PgUp",   "Ins",    "Del",    "Ctrl+End",
                                         "Backspace", "type l", "type 7", "type П", "idle 1000"};
  std::string script = "Enter\nsnap info\n";
  for (std::size_t i = 0; i < keys.size(); ++i) {
    script += keys[i] + "\nsnap after" + std::to_string(i) + "\n";
  }
  script += "Space\nsnap back\n";
  ProgramRun run;
  run.Run(script);
  EXPECT_TRUE(run.outcome.endOfScript);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    SCOPED_TRACE(keys[i]);
    ExpectSamePicture(run.Snap("after" + std::to_string(i)), run.Snap("info"));
  }
  EXPECT_EQ(run.Snap("back").Row(3), std::string(36, ' ') + kMenuTitle);
  EXPECT_EQ(run.Tones(), 0);
}

TEST(InfoScreen, ReturnShowsTheMenuTitleAloneAndItemOneHighlighted) {
  ProgramRun run;
  run.Run("snap menu\nDown\nUp\nEnter\nSpace\nsnap back\n");
  const Snapshot& back = run.Snap("back");
  EXPECT_EQ(back.Row(3), std::string(36, ' ') + kMenuTitle);
  EXPECT_EQ(back.Row(23), run.Snap("menu").Row(23));
  EXPECT_TRUE(Sunken(back, 1));
  for (int item = 2; item <= 4; ++item) EXPECT_FALSE(Sunken(back, item)) << item;
  EXPECT_EQ(run.session->menuItem, 1);
  // Nothing of the credits is left, not even the ends of the longest lines (to x 607).
  for (int y = 57; y <= 287; ++y) {
    for (int x = 590; x <= 610; ++x) ASSERT_NE(back.Pixel(x, y), 8) << x << ", " << y;
  }
  for (int row = 8; row <= 17; ++row) {
    EXPECT_EQ(back.Text(row, 1, 16), std::string(16, ' ')) << row;
  }
}

TEST(InfoScreen, MenuLooksTheSameAfterEveryReturn) {
  std::string script = "snap fresh\n";
  for (int i = 1; i <= 5; ++i) script += "Enter\nSpace\nsnap back" + std::to_string(i) + "\n";
  ProgramRun run;
  run.Run(script);
  const Snapshot& fresh = run.Snap("fresh");
  const Snapshot& first = run.Snap("back1");
  // The first return leaves light grey at attribute 7 where the fresh menu had attribute 0;
  // both look the same.
  int differing = 0;
  for (int y = 0; y < screen::kHeight; ++y) {
    for (int x = 0; x < screen::kWidth; ++x) {
      if (Shown(fresh, x, y) != Shown(first, x, y) && ++differing <= 5) {
        ADD_FAILURE() << "pixel " << x << ", " << y << ": " << fresh.Pixel(x, y) << " vs "
                      << first.Pixel(x, y);
      }
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(fresh.cells, first.cells);
  // From then on every return gives exactly the same attributes.
  for (int i = 2; i <= 5; ++i) {
    SCOPED_TRACE(i);
    ExpectSamePicture(run.Snap("back" + std::to_string(i)), first);
  }
}

// The measurement table gives F3 the text "list "; its last character is a blank and leaves
// this screen, with nothing after it consumed.
TEST(InfoScreen, SoftKeyTextEndingInABlankLeaves) {
  Canvas cv;
  auto& s = *cv.s;
  shared::LabSession session;
  s.SetSoftKeyText(3, "list ");
  cv.Key({13, 0});
  ASSERT_EQ(menu::ShowMainMenu(s, session), shared::ScreenId::InfoScreen);
  cv.Key({0, 61});  // F3
  cv.Key({'x', 0});
  EXPECT_EQ(info::InfoScreen(s, session), shared::ScreenId::RepaintMainMenu);
  EXPECT_EQ(s.PollKey(), screen::Key::Char('x'));

  // With F3's text empty the key is only a code pair, which is ignored.
  s.SetSoftKeyText(3, "");
  cv.Key({0, 61});
  EXPECT_THROW(info::InfoScreen(s, session), screen::ProgramEnd);  // still waiting
}
