// Full-frame references: every screen and state the tests reach, replayed from
// tests/golden/NAME.keys (with NAME.dat as ZAVELIN.DAT when present) and compared pixel for
// pixel with NAME.png and letter for letter with NAME.txt. A missing reference is written and
// the test fails, so that it is looked at before it is committed; a changed frame is written
// beside its reference as NAME-ACTUAL.png and NAME-ACTUAL.txt, and the failure says how many
// pixels differ, the box around them, and which text rows differ.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/harness.h"

namespace fs = std::filesystem;

namespace {

const fs::path kGolden = fs::path(INCLINE_SOURCE_DIR) / "tests" / "golden";

std::vector<std::string> ReferenceNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(kGolden)) {
    if (entry.path().extension() == ".keys") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A PNG as palette indices and its palette; empty when it cannot be read.
struct Picture {
  int width = 0, height = 0;
  std::vector<png_byte> indices;
  std::vector<png_byte> palette;
  bool operator==(const Picture&) const = default;
};

Picture ReadPicture(const fs::path& path) {
  Picture p;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return p;
  image.format = PNG_FORMAT_RGB_COLORMAP;
  p.indices.resize(PNG_IMAGE_SIZE(image));
  p.palette.resize(PNG_IMAGE_COLORMAP_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, p.indices.data(), 0, p.palette.data())) return {};
  p.width = static_cast<int>(image.width);
  p.height = static_cast<int>(image.height);
  p.palette.resize(3 * image.colormap_entries);
  return p;
}

// What differs between a reference picture and the frame: how many pixels, and the smallest
// box holding them (both corners included).
std::string PixelDifference(const Picture& reference, const Picture& actual) {
  std::ostringstream out;
  if (reference.width != actual.width || reference.height != actual.height) {
    out << "the reference is " << reference.width << " x " << reference.height << " pixels";
    return out.str();
  }
  long count = 0;
  int left = actual.width, top = actual.height, right = -1, bottom = -1;
  for (int y = 0; y < actual.height; ++y) {
    for (int x = 0; x < actual.width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * actual.width + x;
      if (reference.indices[i] == actual.indices[i]) continue;
      ++count;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (count > 0) {
    out << count << " pixels differ, all within x " << left << ".." << right << ", y " << top
        << ".." << bottom;
  }
  if (reference.palette != actual.palette) out << (count > 0 ? "; " : "") << "the palette differs";
  return out.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The text rows (1-based) that differ, each with the reference's line and the frame's.
std::string TextDifference(const std::string& reference, const std::string& actual) {
  const std::vector<std::string> want = Lines(reference), got = Lines(actual);
  std::ostringstream out;
  for (std::size_t row = 0; row < std::max(want.size(), got.size()); ++row) {
    const std::string w = row < want.size() ? want[row] : "(no row)";
    const std::string g = row < got.size() ? got[row] : "(no row)";
    if (w == g) continue;
    out << "\n  row " << row + 1 << " reference: \"" << w << "\"\n  row " << row + 1
        << " frame:     \"" << g << "\"";
  }
  return out.str();
}

class GoldenFrame : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenFrame, MatchesItsReference) {
  const std::string name = GetParam();
  const fs::path dir =
      fs::temp_directory_path() / ("incline-golden-" + std::to_string(::getpid()) + "-" + name);
  fs::remove_all(dir);
  fs::create_directories(dir / "out");
  if (fs::exists(kGolden / (name + ".dat"))) {
    fs::copy_file(kGolden / (name + ".dat"), dir / "ZAVELIN.DAT");
  }
  const testing_support::ReplayResult run =
      testing_support::ReplayIn(dir.string(), "--out out -", ReadFile(kGolden / (name + ".keys")));
  ASSERT_EQ(run.exitCode, 0) << name << ".keys: " << run.out;
  const fs::path actualPng = dir / "out" / "final.png";
  const fs::path actualTxt = dir / "out" / "final.txt";
  const fs::path referencePng = kGolden / (name + ".png");
  const fs::path referenceTxt = kGolden / (name + ".txt");
  const Picture actual = ReadPicture(actualPng);
  ASSERT_EQ(actual.width, 640);
  ASSERT_EQ(actual.height, 350);

  if (!fs::exists(referencePng) || !fs::exists(referenceTxt)) {
    fs::copy_file(actualPng, referencePng, fs::copy_options::overwrite_existing);
    fs::copy_file(actualTxt, referenceTxt, fs::copy_options::overwrite_existing);
    fs::remove_all(dir);
    FAIL() << "no reference for " << name << ": written " << referencePng
           << "; look at it before committing it";
  }
  const Picture reference = ReadPicture(referencePng);
  const std::string referenceText = ReadFile(referenceTxt), actualText = ReadFile(actualTxt);
  const bool samePixels = reference == actual;
  const bool sameText = referenceText == actualText;
  const fs::path changedPng = kGolden / (name + "-ACTUAL.png");
  const fs::path changedTxt = kGolden / (name + "-ACTUAL.txt");
  if (samePixels && sameText) {
    fs::remove(changedPng);
    fs::remove(changedTxt);
  } else {
    fs::copy_file(actualPng, changedPng, fs::copy_options::overwrite_existing);
    fs::copy_file(actualTxt, changedTxt, fs::copy_options::overwrite_existing);
  }
  EXPECT_TRUE(samePixels) << name << ": " << PixelDifference(reference, actual) << "; see "
                          << changedPng;
  EXPECT_TRUE(sameText) << name << ": text differs; see " << changedTxt
                        << TextDifference(referenceText, actualText);
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(References, GoldenFrame, ::testing::ValuesIn(ReferenceNames()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                           return param.param;
                         });

}  // namespace
