// The whole road of the lab through the replay runner: the menu, the measurements, the error
// table, the results, their help pages and the way back, with the settings file on disk.
#include <gtest/gtest.h>

#include "screen/cp866.h"
#include "tests/harness.h"

using testing_support::ProgramRun;

namespace {

// Two experiments (t 2.5 s, L .8 m and t 3.1 s, L .9 m), then the errors .001, .0005, .01, .2.
constexpr const char* kRoad = R"(Down
Down
Enter
type 2.5
Right
type .8
Ins
Down
Left
type 3.1
Right
type .9
snap table
End
snap message
Space
snap errors
type .001
Right
type .0005
Down
Left
type .01
Right
type .2
End
snap results
)";

std::string SettingsFile(const std::string& a, const std::string& b, const std::string& c,
                         const std::string& d) {
  return testing_support::SettingsFileBytes(" " + a + " \r\n " + b + " \r\n " + c + " \r\n " + d +
                                            " \r\n");
}

}  // namespace

TEST(Road, FromTheMenuToTheResultsAndTheSavedFile) {
  ProgramRun run;
  run.Run(kRoad);
  ASSERT_TRUE(run.outcome.endOfScript);
  // First run: no file, so the bad-file-name message waits for a key, with a beep.
  EXPECT_EQ(run.Tones(), 1);
  const auto& results = run.Snap("results");
  EXPECT_NE(results.Row(13).find("= .222 ± "), std::string::npos) << results.Row(13);
  ASSERT_EQ(run.files.files.count("ZAVELIN.DAT"), 1u);
  EXPECT_EQ(run.files.files.at("ZAVELIN.DAT"), SettingsFile(".001", ".0005", ".01", ".2"));
  EXPECT_EQ(run.files.files.size(), 1u);
  EXPECT_FLOAT_EQ(run.session->cellValue[0][0], 2.5f);
  EXPECT_FLOAT_EQ(run.session->cellValue[1][1], 0.9f);
}

TEST(Road, TheFileIsReadOnTheNextEntryAndTheWayBackKeepsTheTexts) {
  ProgramRun run;
  run.files.files["ZAVELIN.DAT"] = SettingsFile(".002", ".001", ".05", ".1");
  run.Run(R"(Down
Down
Enter
type 2.5
Right
type .8
End
snap errors
End
snap results
Esc
snap errors_again
End
Ctrl+End
snap table_again
F10
snap menu
Down
Down
Enter
snap table_kept
)");
  const auto& errors = run.Snap("errors");
  EXPECT_EQ(errors.Text(8, 50, 4), ".002");
  EXPECT_EQ(errors.Text(8, 60, 4), ".001");
  EXPECT_EQ(errors.Text(10, 50, 3), ".05");
  EXPECT_EQ(errors.Text(10, 60, 2), ".1");
  EXPECT_EQ(run.Tones(), 0);
  EXPECT_EQ(run.Snap("errors_again").Text(8, 50, 4), ".002");
  EXPECT_EQ(run.Snap("table_again").Text(8, 39, 3), "2.5");
  EXPECT_EQ(run.Snap("menu").Text(3, 37, 5), "MEHЮ.");
  EXPECT_EQ(run.Snap("table_kept").Text(8, 39, 3), "2.5");  // the texts live for the whole run
  EXPECT_EQ(run.Snap("table_kept").Text(8, 47, 2), ".8");
  EXPECT_EQ(run.files.files.at("ZAVELIN.DAT"), SettingsFile(".002", ".001", ".05", ".1"));
}

TEST(Road, HelpPagesLeadBackToTheStartOfTheirScreens) {
  ProgramRun run;
  run.files.files["ZAVELIN.DAT"] = SettingsFile(".002", ".001", ".05", ".1");
  run.Run(R"(Down
Down
Enter
type 2.5
Right
type .8
F1
snap help_table
Esc
snap table
End
F1
snap help_errors
Enter
snap errors
End
F1
snap help_results
F10
snap results
)");
  EXPECT_NE(run.Snap("help_table").cells, run.Snap("table").cells);
  EXPECT_EQ(run.Snap("table").Text(8, 39, 3), "2.5");
  EXPECT_EQ(run.Snap("errors").Text(8, 50, 4), ".002");
  EXPECT_NE(run.Snap("results").Row(13).find("="), std::string::npos);
  EXPECT_EQ(run.Tones(), 0);
}

TEST(Road, TheSaverReturnsToTheStartOfTheEditorItInterrupted) {
  ProgramRun run;
  run.files.files["ZAVELIN.DAT"] = SettingsFile(".002", ".001", ".05", ".1");
  run.Run(R"(Down
Down
Enter
type 2.5
Right
type .8
End
type 9
idle 50000
snap saver_errors
Esc
snap errors
End
idle 50000
snap saver_results
type 7
snap results
idle 49999
F10
snap menu
idle 50000
snap still_menu
)");
  EXPECT_EQ(run.Snap("saver_errors").Text(3, 4, 10), "03/05/1999");
  // Back at the start of the error table with the typed 9 still there, over the first .002.
  EXPECT_EQ(run.Snap("errors").Text(8, 50, 4), "9002");
  EXPECT_EQ(run.Snap("saver_results").Text(3, 70, 8), "09:05:07");
  EXPECT_NE(run.Snap("results").Row(13).find("= .256 ± "), std::string::npos)
      << run.Snap("results").Row(13);
  EXPECT_EQ(run.Snap("still_menu").cells, run.Snap("menu").cells);  // no saver from the menu
  EXPECT_EQ(run.Tones(), 2);                                        // one beep as each saver ends
}

TEST(Road, AfterTheTableF3TypesListAndItsBlankLeavesTheInformationScreen) {
  ProgramRun run;
  run.Run(R"(Enter
F3
snap info_before
Space
Down
Down
Enter
F10
Enter
snap info
F3
snap menu
)");
  // Before the table F3 has no text: the information screen stays.
  EXPECT_EQ(run.Snap("info_before").Row(3), run.Snap("info").Row(3));
  EXPECT_NE(run.Snap("info").Row(3), run.Snap("menu").Row(3));
  EXPECT_EQ(run.Snap("menu").Row(3).substr(36), "MEHЮ.");
  EXPECT_EQ(run.Snap("menu").Pixel(300, 71), 8);  // item 1 highlighted (sunken)
}
