// The stopwatch digits and the rolling ball: segments, display places, the counted pauses of
// every pass, the ball's steps and the picture the animation leaves.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "description/apparatus_picture.h"
#include "description/ball_animation.h"
#include "screen/backends/files/memory_file_system.h"
#include "screen/backends/headless/headless_backend.h"
#include "screen/screen.h"
#include "tests/harness.h"

using description::ApparatusPicture;
using description::BallAnimation;
using description::StopwatchDigit;
using screen::At;
using screen::By;
using screen::Ink;
using testing_support::Canvas;
using testing_support::ProgramRun;

namespace {

constexpr int kPlaces[] = {375, 382, 393, 400};
constexpr int kDigitY = 238;

// A headless backend that keeps the iterations and the picture of every pause.
class RecordingBackend : public screen::HeadlessBackend {
 public:
  explicit RecordingBackend(screen::FileSystem& files)
      : HeadlessBackend({}, screen::ClockReading{}, files, nullptr, nullptr) {}
  void Pause(long iterations, const screen::FrameView& frame) override {
    pauses.push_back(
        {iterations,
         std::vector<std::uint8_t>(frame.pixels, frame.pixels + screen::kWidth * screen::kHeight)});
    HeadlessBackend::Pause(iterations, frame);
  }
  struct Paused {
    long iterations;
    std::vector<std::uint8_t> pixels;
    int At(int x, int y) const { return pixels[y * screen::kWidth + x]; }
  };
  std::vector<Paused> pauses;
};

struct Recording {
  screen::MemoryFileSystem files;
  RecordingBackend backend{files};
  screen::Screen s{backend};
  explicit Recording(float seed) {
    testing_support::PrepareDisplay(s);
    s.Random().Seed(seed);
    ApparatusPicture(s);
  }
};

// The pixels of a digit 8 relative to its origin: every segment, and no pixel of a neighbouring
// place.
const std::vector<std::pair<int, int>>& EightPixels() {
  static const std::vector<std::pair<int, int>> pixels = [] {
    Canvas cv;
    cv.s->SetForeground(Ink::Attribute(11));
    StopwatchDigit(*cv.s, 8, 100, 100);
    std::vector<std::pair<int, int>> p;
    for (int dy = -2; dy < 10; ++dy)
      for (int dx = -2; dx < 16; ++dx)
        if (cv.s->View().PixelAt(100 + dx, 100 + dy) == 11) p.emplace_back(dx, dy);
    return p;
  }();
  return pixels;
}

// Which of the digit 8's pixels are light cyan at (x, y).
using DigitMask = std::vector<bool>;
template <typename PixelAt>
DigitMask MaskAt(PixelAt pixel, int x, int y) {
  DigitMask m;
  for (const auto& [dx, dy] : EightPixels()) m.push_back(pixel(x + dx, y + dy) == 11);
  return m;
}

const std::array<DigitMask, 10>& DigitMasks() {
  static const std::array<DigitMask, 10> masks = [] {
    std::array<DigitMask, 10> m{};
    for (int d = 0; d < 10; ++d) {
      Canvas cv;
      cv.s->SetForeground(Ink::Attribute(11));
      StopwatchDigit(*cv.s, d, 100, 100);
      m[d] = MaskAt([&](int x, int y) { return cv.s->View().PixelAt(x, y); }, 100, 100);
    }
    return m;
  }();
  return masks;
}

// The digits the four places show, -1 for a place that shows no digit.
template <typename PixelAt>
std::array<int, 4> Display(PixelAt pixel) {
  std::array<int, 4> shown{};
  for (int i = 0; i < 4; ++i) {
    const DigitMask m = MaskAt(pixel, kPlaces[i], kDigitY);
    shown[i] = -1;
    for (int d = 0; d < 10; ++d) {
      if (DigitMasks()[d] == m) shown[i] = d;
    }
  }
  return shown;
}

// Upper left pixel of the ball after `moves` steps of (-2.76, 0.54) from (465, 166).
std::pair<int, int> BallCorner(int moves) {
  float x = 465, y = 166;
  for (int i = 0; i < moves; ++i) {
    x -= 2.76f;
    y += 0.54f;
  }
  return {static_cast<int>(std::nearbyint(x)), static_cast<int>(std::nearbyint(y - 2))};
}

// The ball as set up: its lower left point, the diagonal and the top stroke.
template <typename PixelAt>
bool BallDrawnAt(PixelAt pixel, int x, int y) {
  bool all = pixel(x, y + 2) == 8 && pixel(x + 1, y + 1) == 8;
  for (int dx = 2; dx <= 6; ++dx) all = all && pixel(x + dx, y) == 8;
  return all;
}

// The pauses the animation makes, pass by pass: the tens pause of 10 when the units turn from
// 9 to 0, then 500 - 7 (k - 1) while that is at least 1, and a bare showing (0) after that.
struct ExpectedPause {
  int pass;
  long iterations;
  int count;  // the display, tens and units
  bool tens;
};
std::vector<ExpectedPause> ExpectedTimeline() {
  std::vector<ExpectedPause> t;
  for (int k = 1; k <= 85; ++k) {
    if (k > 1 && (k - 1) % 10 == 0) t.push_back({k, 10, k - 1, true});
    const long delay = 500 - 7L * (k - 1);
    t.push_back({k, delay >= 1 ? delay : 0, k - 1, false});
  }
  return t;
}

std::unique_ptr<Canvas> ChuteLine() {
  auto cv = std::make_unique<Canvas>();
  cv->s->DrawLine(At(569, 145.5f), By(-506, 99), Ink::Attribute(8));
  return cv;
}

}  // namespace

TEST(StopwatchDigit, SegmentsOfEveryDigit) {
  struct Segment {
    int x0, y0, x1, y1;
  };
  const Segment a{4, 0, 8, 0}, b{8, 0, 10, 3}, c{10, 3, 12, 6}, d{8, 6, 12, 6}, e{6, 3, 8, 6},
      f{4, 0, 6, 3}, g{6, 3, 10, 3};
  const std::vector<std::vector<Segment>> digits = {{a, b, c, d, e, f},    {b, c},
                                                    {a, b, g, e, d},       {a, b, g, c, d},
                                                    {f, g, b, c},          {a, f, g, c, d},
                                                    {a, f, e, d, c, g},    {a, b, c},
                                                    {a, b, c, d, e, f, g}, {a, b, c, d, f, g}};
  for (int digit = 0; digit < 10; ++digit) {
    Canvas drawn, stated;
    drawn.s->SetForeground(Ink::Attribute(11));
    StopwatchDigit(*drawn.s, digit, 375, 238);
    for (const Segment& s : digits[digit]) {
      stated.s->DrawLine(At(375 + s.x0, 238 + s.y0), At(375 + s.x1, 238 + s.y1),
                         Ink::Attribute(11));
    }
    for (int y = 230; y < 250; ++y) {
      for (int x = 370; x < 395; ++x) {
        EXPECT_EQ(drawn.s->View().PixelAt(x, y), stated.s->View().PixelAt(x, y))
            << digit << " at " << x << "," << y;
      }
    }
  }
}

TEST(StopwatchDigit, PlacesShareNoPixelAndErasingOneKeepsTheOthers) {
  Canvas cv;
  auto& s = *cv.s;
  s.SetForeground(Ink::Attribute(11));
  for (int x : kPlaces) StopwatchDigit(s, 8, static_cast<float>(x), kDigitY);
  int lit = 0;
  for (int y = 230; y < 250; ++y)
    for (int x = 370; x < 420; ++x) lit += s.View().PixelAt(x, y) == 11;
  // Four digits' worth of pixels: no pixel is shared.
  EXPECT_EQ(lit, 4 * static_cast<int>(EightPixels().size()));

  // Erasing a place with a grey 8 leaves its neighbours whole.
  s.SetForeground(Ink::Attribute(7));
  StopwatchDigit(s, 8, 393, kDigitY);
  const auto shown = Display([&](int x, int y) { return s.View().PixelAt(x, y); });
  EXPECT_EQ(shown[0], 8);
  EXPECT_EQ(shown[1], 8);
  EXPECT_EQ(shown[2], -1);
  EXPECT_EQ(shown[3], 8);
}

TEST(BallAnimation, PassesPausesDisplayAndBall) {
  Recording r(321.5f);
  BallAnimation(r.s);
  const auto expected = ExpectedTimeline();
  const auto& pauses = r.backend.pauses;
  ASSERT_EQ(pauses.size(), expected.size());
  for (std::size_t i = 0; i < pauses.size(); ++i) {
    const ExpectedPause& e = expected[i];
    const auto& p = pauses[i];
    auto pixel = [&](int x, int y) { return p.At(x, y); };
    EXPECT_EQ(p.iterations, e.iterations) << "pass " << e.pass;
    const std::array<int, 4> display{0, 0, e.count / 10, e.count % 10};
    EXPECT_EQ(Display(pixel), display) << "pass " << e.pass;
    // Every pass shows the ball where the steps so far have taken it.
    const auto [bx, by] = BallCorner(e.pass - 1);
    EXPECT_TRUE(BallDrawnAt(pixel, bx, by)) << "pass " << e.pass << " at " << bx << "," << by;
  }
  // The tens change only on the passes 11, 21, ..., 81, and from pass 73 on the only pauses
  // are those of the tens.
  std::vector<int> tensPasses;
  for (std::size_t i = 1; i < pauses.size(); ++i) {
    auto now = [&](int x, int y) { return pauses[i].At(x, y); };
    auto before = [&](int x, int y) { return pauses[i - 1].At(x, y); };
    if (Display(now)[2] != Display(before)[2]) tensPasses.push_back(expected[i].pass);
    if (expected[i].pass >= 73 && !expected[i].tens) {
      EXPECT_EQ(pauses[i].iterations, 0) << "pass " << expected[i].pass;
    }
  }
  EXPECT_EQ(tensPasses, (std::vector<int>{11, 21, 31, 41, 51, 61, 71, 81}));
  EXPECT_EQ(r.backend.PausedIterations(), 18188);
  EXPECT_EQ(r.s.Foreground(), 8);
}

TEST(BallAnimation, LeavesTheBallAtTheLowerSensorAndTheChuteWhole) {
  Recording r(321.5f);
  BallAnimation(r.s);
  const auto& s = r.s;
  auto pixel = [&](int x, int y) { return s.View().PixelAt(x, y); };
  EXPECT_EQ(Display(pixel), (std::array<int, 4>{0, 0, 8, 4}));
  EXPECT_EQ(BallCorner(84), (std::pair<int, int>{233, 209}));
  EXPECT_TRUE(BallDrawnAt(pixel, 233, 209));
  // The 85th position (x 230.4) is never drawn.
  const auto [lastX, lastY] = BallCorner(85);
  EXPECT_EQ(lastX, 230);
  EXPECT_FALSE(BallDrawnAt(pixel, lastX, lastY));

  auto chute = ChuteLine();
  for (int y = 0; y < screen::kHeight; ++y) {
    for (int x = 0; x < screen::kWidth; ++x) {
      if (chute->s->View().PixelAt(x, y) == 8) {
        EXPECT_EQ(s.View().PixelAt(x, y), 8) << x << "," << y;
      }
    }
  }

  // The start rectangle keeps only the chute line: the jaw's pixels there went with the ball.
  for (int y = 164; y <= 166; ++y) {
    for (int x = 465; x <= 474; ++x) {
      EXPECT_EQ(s.View().PixelAt(x, y), chute->s->View().PixelAt(x, y) == 8 ? 8 : 0)
          << x << "," << y;
    }
  }

  // No trail: against the picture of the first pass, nothing has changed but the display and
  // the rectangles the ball passed through, which keep only the chute line (and the resting
  // ball in the last of them).
  const auto& first = r.backend.pauses.front();
  std::vector<bool> path(screen::kWidth * screen::kHeight);
  for (int moves = 0; moves <= 84; ++moves) {
    const auto [bx, by] = BallCorner(moves);
    for (int y = by; y < by + 3; ++y)
      for (int x = bx; x < bx + 10; ++x) path[y * screen::kWidth + x] = true;
  }
  int changed = 0;
  for (int y = 0; y < screen::kHeight; ++y) {
    for (int x = 0; x < screen::kWidth; ++x) {
      const bool display = x >= 375 && x <= 412 && y >= 238 && y <= 244;
      const bool rest = x >= 233 && x <= 242 && y >= 209 && y <= 211;
      if (path[y * screen::kWidth + x] && !rest) {
        EXPECT_EQ(s.View().PixelAt(x, y), chute->s->View().PixelAt(x, y) == 8 ? 8 : 0)
            << x << "," << y;
      } else if (!display && !rest) {
        EXPECT_EQ(s.View().PixelAt(x, y), first.At(x, y)) << x << "," << y;
      }
      changed += s.View().PixelAt(x, y) != first.At(x, y);
    }
  }
  EXPECT_GT(changed, 0);
}

TEST(BallAnimation, SetUpDrawsTheBallAndShowsZeros) {
  Recording r(5.5f);
  BallAnimation(r.s);
  const auto& first = r.backend.pauses.front();
  auto pixel = [&](int x, int y) { return first.At(x, y); };
  EXPECT_EQ(Display(pixel), (std::array<int, 4>{0, 0, 0, 0}));
  EXPECT_EQ(pixel(465, 166), 8);
  EXPECT_EQ(pixel(466, 165), 8);
  for (int x = 467; x <= 471; ++x) EXPECT_EQ(pixel(x, 164), 8) << x;
}

TEST(BallAnimation, RunningAgainRepeatsTheSameSequence) {
  // The second run on the same screen starts again at the upper sensor with 00 00.
  Recording r(12345.0f);
  BallAnimation(r.s);
  ApparatusPicture(r.s);
  BallAnimation(r.s);
  const auto expected = ExpectedTimeline();
  const auto& pauses = r.backend.pauses;
  ASSERT_EQ(pauses.size(), 2 * expected.size());
  for (std::size_t i = 0; i < pauses.size(); ++i) {
    const ExpectedPause& e = expected[i % expected.size()];
    auto pixel = [&](int x, int y) { return pauses[i].At(x, y); };
    EXPECT_EQ(pauses[i].iterations, e.iterations) << i;
    EXPECT_EQ(Display(pixel), (std::array<int, 4>{0, 0, e.count / 10, e.count % 10})) << i;
    const auto [bx, by] = BallCorner(e.pass - 1);
    EXPECT_TRUE(BallDrawnAt(pixel, bx, by)) << i;
  }
}

TEST(BallAnimation, EachShowingOfPageThreeAnimatesFromTheStart) {
  ProgramRun run;
  run.Run("Down\nEnter\nEnd\nsnap once\nEnd\nsnap twice\nPgDn\nsnap still\n");
  EXPECT_EQ(run.backend->PausedIterations(), 2 * 18188);
  EXPECT_EQ(run.backend->PauseCalls(), 2 * static_cast<long>(ExpectedTimeline().size()));
  for (const char* name : {"once", "twice", "still"}) {
    const auto& snap = run.Snap(name);
    auto pixel = [&](int x, int y) { return snap.Pixel(x, y); };
    EXPECT_EQ(Display(pixel), (std::array<int, 4>{0, 0, 8, 4})) << name;
    EXPECT_TRUE(BallDrawnAt(pixel, 233, 209)) << name;
  }
  EXPECT_EQ(run.display->Foreground(), 8);
}
