// The idle rule of the editors and the screen saver: twenty stars, the date and the time,
// and the way back to the editor that was left alone.
#include <gtest/gtest.h>

#include <string>

#include "saver/idle_saver.h"
#include "shared/lab_session.h"
#include "shared/routines.h"
#include "tests/harness.h"
#include "texts/catalogue.h"

using shared::LabSession;
using shared::ScreenId;
using testing_support::Canvas;
using testing_support::ProgramRun;
using testing_support::Snapshot;

namespace {

// Both views point into the Russian catalogue, so the tests that use them hold for a run in that
// language.
const std::string_view kPrompt = texts::Russian().saver.prompt.text;
const std::string_view kTitle = texts::Russian().table.title.text;
// The menu opens on item 1, so two Downs select item 3, the measurement table.
constexpr const char* kOpenTable = "Down\nDown\nEnter\n";

// Month first: the fixed clock's 5 March 1999 must read 03/05/1999. This rests on ProgramRun's
// default clock.
bool ShowsSaver(const Snapshot& s) {
  return s.Text(3, 4, 10) == "03/05/1999";
}

bool ShowsTable(const Snapshot& s) {
  return s.Text(3, 35, 11) == kTitle;
}

}  // namespace

TEST(IdleRule, CountsConsecutiveEmptyPollsUpToTheLimit) {
  LabSession session;
  session.keys.lastKey = screen::keys::kNone;
  // Starting at 1 gives kIdleLimit - 1 calls, one short of the limit, so none of them may report
  // the saver due.
  for (int i = 1; i < shared::kIdleLimit; ++i)
    ASSERT_FALSE(shared::CountIdlePoll(session.keys, ScreenId::ResumeErrorTable));
  EXPECT_EQ(session.keys.idleCount, shared::kIdleLimit - 1);
  // The screen passed in is not recorded before the limit is reached; a fresh session's value
  // still stands.
  EXPECT_EQ(session.keys.resumeScreen, ScreenId::ShowMainMenu);
  session.keys.lastKey = screen::Key::Char('5');
  EXPECT_FALSE(shared::CountIdlePoll(session.keys, ScreenId::ResumeErrorTable));
  EXPECT_EQ(session.keys.idleCount, 0);  // a key starts the count again
  session.keys.lastKey = screen::keys::kNone;
  for (int i = 1; i < shared::kIdleLimit; ++i)
    ASSERT_FALSE(shared::CountIdlePoll(session.keys, ScreenId::ShowResults));
  // The poll that completes the count returns true and stores the screen to come back to. The
  // count stays at the limit, and the saver sets it back to zero.
  EXPECT_TRUE(shared::CountIdlePoll(session.keys, ScreenId::ShowResults));
  EXPECT_EQ(session.keys.idleCount, shared::kIdleLimit);
  EXPECT_EQ(session.keys.resumeScreen, ScreenId::ShowResults);
}

TEST(IdleSaver, StartsAfterExactly50000EmptyPollsInTheTable) {
  ProgramRun run;
  // The typed letter breaks the count: 99998 empty polls pass in two runs of 49999 without the
  // saver, then a single further poll makes 50000 in a row.
  run.Run(std::string(kOpenTable) +
          "idle 49999\ntype a\nidle 49999\nsnap before\nidle 1\nsnap saver\nSpace\n");
  EXPECT_TRUE(ShowsTable(run.Snap("before")));
  EXPECT_FALSE(ShowsSaver(run.Snap("before")));
  EXPECT_TRUE(ShowsSaver(run.Snap("saver")));
  EXPECT_EQ(run.session->keys.resumeScreen, ScreenId::ShowMeasurementTable);
}

TEST(IdleSaver, ShowsDateTimePromptFrameAndStars) {
  ProgramRun run;
  run.Run(std::string(kOpenTable) + "idle 50000\nsnap saver\n");
  const Snapshot& s = run.Snap("saver");
  EXPECT_EQ(s.Text(3, 4, 10), "03/05/1999");
  EXPECT_EQ(s.Text(3, 70, 8), "09:05:07");
  EXPECT_EQ(s.Text(23, 25, 31), kPrompt);
  // PanelFrame(20, 20, 600, 21): light top and right, dark left and bottom.
  EXPECT_EQ(s.Pixel(300, 20), 15);
  EXPECT_EQ(s.Pixel(620, 200), 15);
  EXPECT_EQ(s.Pixel(19, 200), 8);
  EXPECT_EQ(s.Pixel(300, 329), 8);
  EXPECT_EQ(s.Pixel(300, 330), 0);
  // Nothing of the table is left; every white pixel inside the frame belongs to a star.
  EXPECT_FALSE(ShowsTable(s));
  // The scan stays inside the frame's lines, whose white top and right edges would otherwise be
  // counted as star pixels.
  int white = 0;
  for (int y = 22; y <= 327; ++y) {
    for (int x = 21; x <= 617; ++x) {
      if (s.Pixel(x, y) != 15) continue;
      ++white;
      EXPECT_TRUE(x >= 30 && x <= 613 && y >= 24 && y <= 327) << x << "," << y;
    }
  }
  EXPECT_GE(white, 1);
  // Twenty stars of at most 16 white pixels each give a ceiling of 320.
  EXPECT_LE(white, 20 * 16);
}

TEST(IdleSaver, MovesEveryStarWithAPauseAndPollsOncePerCycle) {
  ProgramRun run;
  run.Run(std::string(kOpenTable) + "idle 50000\nidle 3\nSpace\n");
  // Four cycles: three empty polls, then the Space.
  EXPECT_EQ(run.backend->PauseCalls(), 4 * 20);
  // Each star moved costs one pause of 500 iterations: 4 cycles of 20 stars make 80 pauses and
  // 40000 iterations.
  EXPECT_EQ(run.backend->PausedIterations(), 4 * 20 * 500);
}

TEST(IdleSaver, AnyKeyBeepsAndReturnsToTheTableWithItsRows) {
  // Several of these keys mean something in the table, such as a digit or End, so a key passed on
  // to it would show in the cells or leave the screen.
  for (const char* key : {"Space", "Esc", "F10", "type 5", "End"}) {
    ProgramRun run;
    run.Run(std::string(kOpenTable) +
            "type 2\nRight\ntype .5\nIns\nDown\nLeft\ntype 3\nidle 50000\n" + key +
            "\nsnap back\n");
    const Snapshot& back = run.Snap("back");
    EXPECT_TRUE(ShowsTable(back)) << key;
    EXPECT_EQ(back.Text(8, 39, 7), "2      ") << key;  // the key did nothing else
    EXPECT_EQ(back.Text(8, 47, 7), ".5     ") << key;
    EXPECT_EQ(back.Text(10, 39, 7), "3      ") << key;
    // The cursor is back on the first cell: column 39 starts at x = 38 * 8 = 304, and row 8 ends
    // at y = 8 * 14 - 1 = 111, so the mark lies just below it.
    for (int x = 304; x <= 311; ++x) EXPECT_EQ(back.Pixel(x, 112), 8) << key;
    EXPECT_EQ(run.Tones(), 1) << key;
    EXPECT_EQ(run.session->keys.idleCount, 0) << key;
    EXPECT_EQ(run.session->rowCount, 2) << key;
    EXPECT_EQ(run.display->Foreground(), 8) << key;
  }
}

TEST(IdleSaver, KeysTypedAfterTheOneThatEndsItReachTheTable) {
  ProgramRun run;
  // Row 8, column 39 is the first cell, so the 7 must arrive there alone, without the Space before
  // it.
  run.Run(std::string(kOpenTable) + "idle 50000\nSpace\ntype 7\nsnap back\n");
  EXPECT_EQ(run.Snap("back").Text(8, 39, 7), "7      ");
}

TEST(IdleSaver, ReturnsToTheEditorThatResumeScreenNames) {
  struct Case {
    ScreenId resumeScreen;
    ScreenId next;
  } cases[] = {{ScreenId::ShowMeasurementTable, ScreenId::ShowMeasurementTable},
               {ScreenId::ResumeErrorTable, ScreenId::ResumeErrorTable},
               {ScreenId::ShowResults, ScreenId::ShowResults}};
  for (const Case& c : cases) {
    Canvas cv;
    LabSession session;
    session.keys.resumeScreen = c.resumeScreen;
    // The state CountIdlePoll leaves when it returns true, so the zero expected below can come
    // only from the saver.
    session.keys.idleCount = shared::kIdleLimit;
    // Queued before the call, since the canvas has no script to supply a key while the saver
    // polls.
    cv.Key({0, screen::scan::kF1});
    EXPECT_EQ(saver::IdleSaver(*cv.s, session), c.next);
    EXPECT_EQ(session.keys.idleCount, 0);
    EXPECT_EQ(cv.s->Foreground(), 8);
    EXPECT_EQ(cv.backend->ToneCount(), 1);
    int lit = 0;
    for (int y = 0; y < screen::kHeight; ++y)
      for (int x = 0; x < screen::kWidth; ++x) lit += cv.s->View().PixelAt(x, y) != 0;
    EXPECT_EQ(lit, 0) << "the screen is cleared for the editor";
  }
}

TEST(IdleSaver, NeverStartsFromTheMenu) {
  ProgramRun run;
  // Four times the limit of 50000. Equal pixels alone could miss a saver that came and went, so
  // the tone count and the untouched resumeScreen are checked too.
  run.Run("snap menu\nidle 200000\nsnap later\n");
  EXPECT_EQ(run.Snap("later").pixels, run.Snap("menu").pixels);
  EXPECT_EQ(run.Tones(), 0);
  EXPECT_EQ(run.session->keys.resumeScreen, ScreenId::ShowMainMenu);
}
