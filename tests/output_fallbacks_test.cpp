// The window's new files on file systems that lack the rename that never replaces (some network
// file systems), or hard links as well (FAT on a USB stick): the test binary stands in for the
// system's renameat2 and link, which fail as those file systems make them fail while a case
// asks for it.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "screen/backends/files/output_file.h"

namespace fs = std::filesystem;

namespace {

bool gNoRenameFlags = false;  // renameat2 with flags: EINVAL
bool gNoLinks = false;        // link: EPERM
int gLinks = 0;               // links made

}  // namespace

extern "C" int renameat2(int from_dir, const char* from, int to_dir, const char* to,
                         unsigned int flags) noexcept {
  if (gNoRenameFlags && flags != 0) {
    errno = EINVAL;
    return -1;
  }
  using Real = int (*)(int, const char*, int, const char*, unsigned int);
  static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "renameat2"));
  return real(from_dir, from, to_dir, to, flags);
}

extern "C" int link(const char* from, const char* to) noexcept {
  if (gNoLinks) {
    errno = EPERM;
    return -1;
  }
  ++gLinks;
  using Real = int (*)(const char*, const char*);
  static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "link"));
  return real(from, to);
}

namespace {

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename());
  return names;
}

}  // namespace

// Each way of putting a file at a free name: the pair goes to the first name free for both,
// what stands at a taken name is untouched, and no copy is left behind, also where the PDF had
// already been put at a name whose CSV turned out taken.
TEST(OutputFallbacks, NewNamesWithoutTheNoReplaceRenameOrWithoutLinks) {
  const struct {
    const char* what;
    bool noRenameFlags, noLinks;
    bool linked;  // a link made
  } cases[] = {
      {"the rename that never replaces", false, false, false},
      {"a link, then the copy's name removed", true, false, true},
      {"the bytes written at a name made exclusively", true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path d =
        fs::temp_directory_path() /
        ("incline-fallbacks-" + std::to_string(getpid()) + "-" + std::to_string(c.noLinks));
    fs::remove_all(d);
    fs::create_directories(d);
    fs::create_symlink(d / "decoy", d / "r.pdf");
    std::ofstream(d / "decoy") << "decoy";
    std::ofstream(d / "r-2.csv") << "mine";  // r-2.pdf lands first, then its CSV is taken
    gNoRenameFlags = c.noRenameFlags;
    gNoLinks = c.noLinks;
    gLinks = 0;
    const screen::OutputResult r =
        screen::SaveNewOutputFiles(d.string(), "r", {{".pdf", "PDF"}, {".csv", "CSV"}});
    gNoRenameFlags = gNoLinks = false;
    ASSERT_TRUE(r.Ok()) << r.detail;
    EXPECT_EQ(r.path, (d / "r-3.pdf").string());
    EXPECT_EQ(Read(d / "r-3.pdf"), "PDF");
    EXPECT_EQ(Read(d / "r-3.csv"), "CSV");
    EXPECT_EQ(Read(d / "decoy"), "decoy");
    EXPECT_EQ(Read(d / "r-2.csv"), "mine");
    EXPECT_EQ(gLinks > 0, c.linked);
    EXPECT_EQ(Names(d), (std::set<std::string>{"decoy", "r.pdf", "r-2.csv", "r-3.pdf", "r-3.csv"}));
    fs::remove_all(d);
  }
}
