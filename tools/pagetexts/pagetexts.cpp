// Writes the web page's own texts of every catalogue (texts::Page) as a script for the page:
//   var inclineLabTexts = {"ru": {"title": "...", ...}, "en": {...}};
// Russian first. web/build-site.mjs puts it into the page, so the page has its texts before the
// WebAssembly starts, and when it cannot start.
//   pagetexts OUTPUT.js
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "texts/catalogue.h"

namespace {

// A JSON string that may stand inside an inline <script>: no "<" (so no "</script" or "<!--").
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (ch == '\n') {
      out += "\\n";
    } else if (c < 0x20 || ch == '<' || ch == '>' || ch == '&') {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: pagetexts OUTPUT.js\n");
    return 2;
  }
  std::string script = "var inclineLabTexts = {";
  bool firstLanguage = true;
  for (const texts::Catalogue* c : texts::All()) {
    script += firstLanguage ? "\n  " : ",\n  ";
    firstLanguage = false;
    script += Quoted(c->code) + ": {";
    bool first = true;
    for (const texts::PageText& t : texts::PageTexts(texts::PageOf(*c))) {
      script += first ? "\n    " : ",\n    ";
      first = false;
      script += Quoted(t.name) + ": " + Quoted(t.text);
    }
    script += "\n  }";
  }
  script += "\n};\n";
  std::ofstream out(argv[1], std::ios::binary);
  out << script;
  out.close();
  if (!out) {
    std::fprintf(stderr, "pagetexts: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
