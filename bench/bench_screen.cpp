// Drawing costs of the facade and of whole screens, and the replay runner's speed.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/program.h"
#include "description/apparatus_picture.h"
#include "description/ball_animation.h"
#include "measurements/measurement_table.h"
#include "menu/main_menu.h"
#include "saver/idle_saver.h"
#include "screen/area_scaling.h"
#include "screen/backends/files/memory_file_system.h"
#include "screen/backends/headless/headless_backend.h"
#include "screen/backends/headless/script.h"
#include "screen/screen.h"

namespace {

struct Bench {
  screen::MemoryFileSystem files;
  screen::HeadlessBackend backend{{}, {1999, 3, 5, 9, 5, 7}, files, nullptr, nullptr};
  screen::Screen s{backend};
  shared::LabSession session;
  shared::SettingsStore settings{files};
  Bench() {
    s.ClearScreen();
    s.SetColors(screen::Colour::DarkGrey, screen::Colour::LightGrey);
  }
  // Runs a screen entry until it first waits for a key (the empty script ends it there).
  void DrawScreen(shared::ScreenId id) {
    try {
      shared::ScreenId next = id;
      for (int i = 0; i < 8 && next != shared::ScreenId::Exit; ++i) {
        next = app::RunScreen(next, s, session, settings);
      }
    } catch (const screen::ProgramEnd&) {
    }
  }
};

void BM_FloodFillWholeScreen(benchmark::State& state) {
  Bench b;
  int colour = 3;
  for (auto _ : state) {
    b.s.FloodFill(screen::At(320, 175), screen::Ink::Attribute(colour), screen::Colour::DarkGrey);
    colour = colour == 3 ? 11 : 3;
  }
}
BENCHMARK(BM_FloodFillWholeScreen);

void BM_CharacterAt(benchmark::State& state) {
  Bench b;
  b.s.MoveTextCursor(10, 1);
  b.s.PrintText(std::string(80, 'x'), screen::LineEnd::No);
  int sum = 0;
  for (auto _ : state) {
    for (int c = 1; c <= 80; ++c) sum += b.s.CharacterAt(10, c);
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * 80);
}
BENCHMARK(BM_CharacterAt);

void BM_MainMenuFromScratch(benchmark::State& state) {
  Bench b;
  for (auto _ : state) {
    b.s.ClearScreen();
    b.DrawScreen(shared::ScreenId::ShowMainMenu);
  }
}
BENCHMARK(BM_MainMenuFromScratch)->Unit(benchmark::kMicrosecond);

// The whole menu scaled into a picture area of w x h device pixels, area-weighted (blend 1) or
// nearest neighbour (blend 0): 1024 x 768 is full screen on a 1366 x 768 screen.
void BM_ScaleWholeMenu(benchmark::State& state) {
  Bench b;
  b.DrawScreen(shared::ScreenId::ShowMainMenu);
  const screen::FrameView frame = b.s.View();
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  const bool blend = state.range(2) != 0;
  const screen::AxisWeights columns(screen::kWidth, w, blend), rows(screen::kHeight, h, blend);
  std::uint32_t colours[16];
  for (int a = 0; a < 16; ++a) colours[a] = 0xFF000000u | std::uint32_t(a) * 0x0F0F0Fu;
  std::vector<std::uint32_t> out(static_cast<std::size_t>(w) * h), buffer;
  for (auto _ : state) {
    benchmark::DoNotOptimize(screen::ScalePicture(frame.pixels, screen::kWidth, colours, columns,
                                                  rows, 0, screen::kHeight - 1, 0,
                                                  screen::kWidth - 1, out.data(), w, buffer));
  }
  state.counters["ns_per_pixel"] =
      benchmark::Counter(static_cast<double>(w) * h, benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScaleWholeMenu)
    ->Args({1024, 768, 1})
    ->Args({1024, 768, 0})
    ->Args({1920, 1440, 1})
    ->Args({1920, 1440, 0})
    ->Args({2880, 2160, 1})
    ->Args({2880, 2160, 0})
    ->Unit(benchmark::kMicrosecond);

// The measurement table with six filled rows.
void BM_MeasurementTableSixRows(benchmark::State& state) {
  Bench b;
  b.session.rowCount = 6;
  for (int r = 0; r < 6; ++r) {
    b.session.cellText[r] = {"2.5" + std::to_string(r), ".8" + std::to_string(r)};
  }
  for (auto _ : state) b.DrawScreen(shared::ScreenId::ShowMeasurementTable);
}
BENCHMARK(BM_MeasurementTableSixRows)->Unit(benchmark::kMicrosecond);

// The error table, its settings read from the file.
void BM_ErrorTable(benchmark::State& state) {
  Bench b;
  b.files.files["ZAVELIN.DAT"] = "REM\r\n .001 \r\n .0005 \r\n .01 \r\n .2 \r\n";
  for (auto _ : state) b.DrawScreen(shared::ScreenId::ShowErrorTable);
}
BENCHMARK(BM_ErrorTable)->Unit(benchmark::kMicrosecond);

// The results of six experiments, computed and shown.
void BM_ResultsSixExperiments(benchmark::State& state) {
  Bench b;
  b.session.rowCount = 6;
  for (int r = 0; r < 6; ++r) {
    b.session.cellValue[r] = {2.5f + 0.1f * static_cast<float>(r), 0.8f};
  }
  b.session.errorValue = {{{0.001f, 0.0005f}, {0.01f, 0.2f}}};
  for (auto _ : state) b.DrawScreen(shared::ScreenId::ShowResults);
}
BENCHMARK(BM_ResultsSixExperiments)->Unit(benchmark::kMicrosecond);

// The third description page: the apparatus picture with its random wires, on a cleared screen.
void BM_DescriptionPage3Picture(benchmark::State& state) {
  Bench b;
  float seed = 1;
  for (auto _ : state) {
    b.s.ClearScreen();
    b.s.Random().Seed(seed++);
    description::ApparatusPicture(b.s);
  }
}
BENCHMARK(BM_DescriptionPage3Picture)->Unit(benchmark::kMicrosecond);

// The whole rolling-ball animation without its pauses (85 passes).
void BM_BallAnimationPasses(benchmark::State& state) {
  Bench b;
  b.s.ClearScreen();
  description::ApparatusPicture(b.s);
  for (auto _ : state) description::BallAnimation(b.s);
}
BENCHMARK(BM_BallAnimationPasses)->Unit(benchmark::kMicrosecond);

// The screen saver from scratch through its first cycle of twenty stars and texts.
void BM_IdleSaverCycle(benchmark::State& state) {
  Bench b;
  b.session.keys.resumeScreen = shared::ScreenId::ShowMeasurementTable;
  for (auto _ : state) b.DrawScreen(shared::ScreenId::IdleSaver);
}
BENCHMARK(BM_IdleSaverCycle)->Unit(benchmark::kMicrosecond);

// Keys per second through the whole program: the menu highlight going round.
void BM_ReplayKeysPerSecond(benchmark::State& state) {
  std::string script;
  for (int i = 0; i < 10000; ++i) script += i % 3 ? "Down\n" : "Up\n";
  std::vector<screen::ScriptCommand> commands;
  screen::ScriptError error;
  screen::ParseScript(script, commands, error);
  for (auto _ : state) {
    screen::MemoryFileSystem files;
    screen::HeadlessBackend backend(commands, {1999, 3, 5, 9, 5, 7}, files, nullptr, nullptr);
    auto s = std::make_unique<screen::Screen>(backend);
    shared::LabSession session;
    shared::SettingsStore settings(files);
    app::RunProgram(*s, session, settings);
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ReplayKeysPerSecond)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
