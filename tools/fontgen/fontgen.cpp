// Build-time tool: reads an 8x14 PSF2 console font (optionally gzip-compressed), picks the glyph
// of every code-page-866 code through the font's Unicode table and writes them as C++ source.
//   fontgen FONT.psf[.gz] OUTPUT.cpp
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "screen/cp866.h"

namespace {

constexpr int kHeight = 14;

bool ReadAll(const char* path, std::vector<unsigned char>& out) {
  gzFile f = gzopen(path, "rb");  // reads plain files too
  if (!f) return false;
  unsigned char buf[65536];
  int n = 0;
  while ((n = gzread(f, buf, sizeof buf)) > 0) out.insert(out.end(), buf, buf + n);
  gzclose(f);
  return n == 0;
}

std::uint32_t Le32(const std::vector<unsigned char>& d, std::size_t at) {
  return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) | (static_cast<std::uint32_t>(d[at + 3]) << 24);
}

// Decodes one UTF-8 character of the PSF2 Unicode table.
char32_t NextUtf8(const std::vector<unsigned char>& d, std::size_t& i) {
  const unsigned char b0 = d[i++];
  int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : 0;
  char32_t cp = extra == 3 ? b0 & 7 : extra == 2 ? b0 & 15 : extra == 1 ? b0 & 31 : b0;
  while (extra-- > 0 && i < d.size()) cp = (cp << 6) | (d[i++] & 0x3F);
  return cp;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fontgen FONT.psf[.gz] OUTPUT.cpp\n");
    return 2;
  }
  std::vector<unsigned char> d;
  if (!ReadAll(argv[1], d) || d.size() < 32) {
    std::fprintf(stderr, "fontgen: cannot read %s\n", argv[1]);
    return 1;
  }
  if (Le32(d, 0) != 0x864ab572u) {
    std::fprintf(stderr, "fontgen: %s is not a PSF2 font\n", argv[1]);
    return 1;
  }
  const std::uint32_t header = Le32(d, 8), flags = Le32(d, 12), count = Le32(d, 16),
                      charsize = Le32(d, 20), height = Le32(d, 24), width = Le32(d, 28);
  if (width != 8 || height != kHeight || charsize != kHeight ||
      d.size() < header + static_cast<std::size_t>(count) * charsize) {
    std::fprintf(stderr, "fontgen: %s is not an 8x14 font\n", argv[1]);
    return 1;
  }
  if (!(flags & 1)) {
    std::fprintf(stderr, "fontgen: %s has no Unicode table\n", argv[1]);
    return 1;
  }
  std::map<char32_t, std::uint32_t> glyphOf;
  std::size_t i = header + static_cast<std::size_t>(count) * charsize;
  for (std::uint32_t g = 0; g < count && i < d.size(); ++g) {
    bool inSequence = false;
    while (i < d.size() && d[i] != 0xFF) {
      if (d[i] == 0xFE) {
        inSequence = true;
        ++i;
        continue;
      }
      const char32_t cp = NextUtf8(d, i);
      if (!inSequence) glyphOf.emplace(cp, g);
    }
    ++i;
  }

  std::ostringstream out;
  out << "// Generated at build time from " << argv[1] << "; do not edit.\n"
      << "#include \"screen/font.h\"\n\nnamespace screen {\n\n"
      << "const unsigned char kFontGlyphs[256][14] = {\n";
  int missing = 0;
  for (int code = 0; code < 256; ++code) {
    unsigned char rows[kHeight] = {};
    const char32_t cp = kCp866ToUnicode[code];
    auto it = glyphOf.find(cp);
    if (code == 0 || code == 32) {
      // blank
    } else if (it != glyphOf.end()) {
      for (int r = 0; r < kHeight; ++r) rows[r] = d[header + it->second * charsize + r];
    } else {
      // The few block and shade elements the font lacks are drawn as plain blocks.
      ++missing;
      for (auto& r : rows) r = 0xFF;
    }
    out << "    {";
    for (int r = 0; r < kHeight; ++r) out << (r ? ", " : "") << static_cast<int>(rows[r]);
    out << "},  // " << code << "\n";
  }
  out << "};\n\n}  // namespace screen\n";
  std::ofstream f(argv[2], std::ios::binary);
  f << out.str();
  if (!f) {
    std::fprintf(stderr, "fontgen: cannot write %s\n", argv[2]);
    return 1;
  }
  if (missing) std::fprintf(stderr, "fontgen: %d codes drawn as plain blocks\n", missing);
  return 0;
}
