// Full-frame references: every screen and state the tests reach, replayed from
// tests/golden/NAME.keys (with NAME.dat as ZAVELIN.DAT when present) and compared pixel for
// pixel with NAME.png and letter for letter with NAME.txt: in Russian there, and in every other
// language of the program with --lang CODE in tests/golden/CODE/ (the same scripts and states). A missing reference is written and
// the test fails, so that it is looked at before it is committed; a changed frame is written
// beside its reference as NAME-ACTUAL.png and NAME-ACTUAL.txt.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "texts/catalogue.h"

namespace fs = std::filesystem;

namespace {

const fs::path kGolden = fs::path(INCLINE_SOURCE_DIR) / "tests" / "golden";

// A reference: the language ("ru" or "en") and the state's name.
struct Reference {
  std::string language;
  std::string name;
};
void PrintTo(const Reference& r, std::ostream* os) {
  *os << r.language << "/" << r.name;
}

std::vector<Reference> References() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(kGolden)) {
    if (entry.path().extension() == ".keys") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  std::vector<Reference> references;
  // Every language the program has: Russian here, the others in tests/golden/CODE/.
  for (const texts::Catalogue* c : texts::All()) {
    for (const std::string& name : names) references.push_back({std::string(c->code), name});
  }
  return references;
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

class GoldenFrame : public ::testing::TestWithParam<Reference> {};

TEST_P(GoldenFrame, MatchesItsReference) {
  const std::string name = GetParam().name;
  const std::string& language = GetParam().language;
  const fs::path references = language == "ru" ? kGolden : kGolden / language;
  const fs::path dir = fs::temp_directory_path() / ("incline-golden-" + std::to_string(::getpid()) +
                                                    "-" + language + "-" + name);
  fs::remove_all(dir);
  fs::create_directories(dir / "out");
  if (fs::exists(kGolden / (name + ".dat"))) {
    fs::copy_file(kGolden / (name + ".dat"), dir / "ZAVELIN.DAT");
  }
  const std::string cmd = "cd '" + dir.string() + "' && '" INCLINE_REPLAY "' --lang " + language +
                          " --out out '" + (kGolden / (name + ".keys")).string() +
                          "' >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
  const fs::path actualPng = dir / "out" / "final.png";
  const fs::path actualTxt = dir / "out" / "final.txt";
  fs::create_directories(references);
  const fs::path referencePng = references / (name + ".png");
  const fs::path referenceTxt = references / (name + ".txt");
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
  const bool samePixels = ReadPicture(referencePng) == actual;
  const bool sameText = ReadFile(referenceTxt) == ReadFile(actualTxt);
  const fs::path changedPng = references / (name + "-ACTUAL.png");
  const fs::path changedTxt = references / (name + "-ACTUAL.txt");
  if (samePixels && sameText) {
    fs::remove(changedPng);
    fs::remove(changedTxt);
  } else {
    fs::copy_file(actualPng, changedPng, fs::copy_options::overwrite_existing);
    fs::copy_file(actualTxt, changedTxt, fs::copy_options::overwrite_existing);
  }
  EXPECT_TRUE(samePixels) << name << ": pixels differ; see " << changedPng;
  EXPECT_TRUE(sameText) << name << ": text differs; see " << changedTxt;
  fs::remove_all(dir);
}

// Russian references keep their old test names; English ones are named en_NAME.
INSTANTIATE_TEST_SUITE_P(References, GoldenFrame, ::testing::ValuesIn(References()),
                         [](const ::testing::TestParamInfo<Reference>& param) {
                           return param.param.language == "ru"
                                      ? param.param.name
                                      : param.param.language + "_" + param.param.name;
                         });

}  // namespace
