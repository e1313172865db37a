// The 1280 x 960 picture of the screen for a report.
#include <gtest/gtest.h>

#include <vector>

#include "screen/report_picture.h"

namespace {

// Every pixel distinct from its neighbours: attribute (x + 3y) mod 16.
std::vector<std::uint8_t> Checkered() {
  std::vector<std::uint8_t> p(screen::kWidth * screen::kHeight);
  for (int y = 0; y < screen::kHeight; ++y)
    for (int x = 0; x < screen::kWidth; ++x) p[y * screen::kWidth + x] = (x + 3 * y) % 16;
  return p;
}

}  // namespace

TEST(ReportPicture, EachColumnTwiceEachRowTwoOrThreeTimes) {
  const std::vector<std::uint8_t> pixels = Checkered();
  const std::vector<std::uint8_t> cells(screen::kRows * screen::kColumns, 32);
  const std::vector<std::uint8_t> out =
      screen::ReportPicture(screen::FrameView{pixels.data(), cells.data(), 3, 1});
  ASSERT_EQ(out.size(), 1280u * 960u);
  std::vector<int> rowsShown(screen::kHeight, 0);
  for (int y = 0; y < 960; ++y) {
    const int sy = y * 350 / 960;
    ++rowsShown[sy];
    for (int x = 0; x < 1280; ++x) {
      ASSERT_EQ(out[y * 1280 + x], pixels[sy * 640 + x / 2]) << x << "," << y;
    }
  }
  for (int sy = 0; sy < screen::kHeight; ++sy) {
    EXPECT_TRUE(rowsShown[sy] == 2 || rowsShown[sy] == 3) << "source row " << sy;
  }
  // Known rows: 0-2 show row 0, 3-5 row 1, 955-957 row 348, 958-959 row 349.
  EXPECT_EQ(out[2 * 1280], pixels[0]);
  EXPECT_EQ(out[3 * 1280], pixels[640]);
  EXPECT_EQ(out[957 * 1280 + 1279], pixels[348 * 640 + 639]);
  EXPECT_EQ(out[958 * 1280 + 1279], pixels[349 * 640 + 639]);
}

TEST(ReportPicture, IndicesAreAttributesWhateverTheBackground) {
  // Attribute 0 stays index 0 (the palette shows it in the background colour), so the picture
  // reads back the attributes exactly as a snapshot does.
  std::vector<std::uint8_t> pixels(screen::kWidth * screen::kHeight, 0);
  pixels[100 * 640 + 200] = 15;
  const std::vector<std::uint8_t> cells(screen::kRows * screen::kColumns, 32);
  for (int background : {0, 7, 9}) {
    const std::vector<std::uint8_t> out =
        screen::ReportPicture(screen::FrameView{pixels.data(), cells.data(), background, 1});
    EXPECT_EQ(out[0], 0);
    // Source (200, 100) covers columns 400-401 and rows 275-277 (ceil(100 * 960 / 350) = 275).
    for (int y : {275, 276, 277})
      for (int x : {400, 401}) EXPECT_EQ(out[y * 1280 + x], 15) << x << "," << y;
    EXPECT_EQ(out[274 * 1280 + 400], 0);
    EXPECT_EQ(out[278 * 1280 + 400], 0);
    EXPECT_EQ(out[276 * 1280 + 402], 0);
  }
}
