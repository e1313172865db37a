// Build-time tool: reads an 8x14 PSF1 or PSF2 console font (optionally gzip-compressed), picks the
// glyph of every code-page-866 code through the font's Unicode table and writes them as C++ source.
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
  return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) |
         (static_cast<std::uint32_t>(d[at + 3]) << 24);
}

// Decodes one UTF-8 character of the PSF2 Unicode table, with the program's one decoder.
char32_t NextUtf8(const std::vector<unsigned char>& d, std::size_t& i) {
  return screen::DecodeUtf8(std::string_view(reinterpret_cast<const char*>(d.data()), d.size()), i);
}

int Fail(const char* what, const char* path) {
  std::fprintf(stderr, "fontgen: %s %s\n", path, what);
  return 1;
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
  // The glyph offset, size and the Unicode table, from a PSF2 or a PSF1 header.
  std::size_t header = 0, charsize = 0, count = 0;
  std::map<char32_t, std::size_t> glyphOf;
  if (Le32(d, 0) == 0x864ab572u) {
    const std::uint32_t flags = Le32(d, 12), height = Le32(d, 24), width = Le32(d, 28);
    header = Le32(d, 8);
    count = Le32(d, 16);
    charsize = Le32(d, 20);
    if (width != 8 || height != kHeight) return Fail("is not an 8x14 font", argv[1]);
    if (!(flags & 1)) return Fail("has no Unicode table", argv[1]);
    std::size_t i = header + count * charsize;
    for (std::size_t g = 0; g < count && i < d.size(); ++g) {
      bool inSequence = false;  // sequences of several code points are skipped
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
  } else if (d[0] == 0x36 && d[1] == 0x04) {
    const unsigned mode = d[2];
    header = 4;
    count = (mode & 1) ? 512 : 256;
    charsize = d[3];
    if (charsize != kHeight) return Fail("is not an 8x14 font", argv[1]);
    if (!(mode & 6)) return Fail("has no Unicode table", argv[1]);
    std::size_t i = header + count * charsize;
    for (std::size_t g = 0; g < count && i + 1 < d.size(); ++g) {
      bool inSequence = false;
      for (; i + 1 < d.size(); i += 2) {
        const unsigned u = d[i] | (d[i + 1] << 8);
        if (u == 0xFFFF) break;
        if (u == 0xFFFE) {
          inSequence = true;
        } else if (!inSequence) {
          glyphOf.emplace(static_cast<char32_t>(u), g);
        }
      }
      i += 2;
    }
  } else {
    return Fail("is not a PSF font", argv[1]);
  }
  if (d.size() < header + count * charsize) return Fail("is cut short", argv[1]);

  std::ostringstream out;
  out << "// Generated at build time from " << argv[1] << "; do not edit.\n"
      << "#include \"screen/font.h\"\n\nnamespace screen {\n\n"
      << "const unsigned char kFontGlyphs[256][14] = {\n";
  int missing = 0;
  for (int code = 0; code < 256; ++code) {
    unsigned char rows[kHeight] = {};
    const char32_t cp = screen::kCp866ToUnicode[code];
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
