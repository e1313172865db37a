/*
 * Finds the text catalogues and shapes their words for the grid. The lookups walk All(), whose
 * first entry is the fallback when a locale matches no code or nothing has been chosen yet, so
 * that list must not be empty. Use sets the one piece of shared state and Current reads it. Fill
 * puts values into a pattern and LaidOut pads by the count from Cells, so the padding is right
 * only for text already filled.
 */
#include "texts/catalogue.h"

#include <cstddef>

namespace texts {

namespace {

// Null until Use is called. Only the address is kept, so the catalogue must outlive later calls of
// Current.
const Catalogue* current = nullptr;

}  // namespace

std::vector<PageText> PageTexts(const Page& p) {
  // The pairs are views, not copies; a text added to Page appears here only with a line of its
  // own.
  return {
      {"title", p.title},
      {"screenLabel", p.screenLabel},
      {"loading", p.loading},
      {"keyboardHelp", p.keyboardHelp},
      {"touchHelp", p.touchHelp},
      {"helpTail", p.helpTail},
      {"reportLinks", p.reportLinks},
      {"reportCsv", p.reportCsv},
      {"openTable", p.openTable},
      {"openTableTitle", p.openTableTitle},
      {"keysLabel", p.keysLabel},
      {"copy", p.copy},
      {"copyTitle", p.copyTitle},
      {"picture", p.picture},
      {"pictureTitle", p.pictureTitle},
      {"report", p.report},
      {"reportTitle", p.reportTitle},
      {"classCopy", p.classCopy},
      {"classCopyTitle", p.classCopyTitle},
      {"classCopyLink", p.classCopyLink},
      {"classCopyNone", p.classCopyNone},
      {"helpLabel", p.helpLabel},
      {"helpTitle", p.helpTitle},
      {"noScript", p.noScript},
      {"ended", p.ended},
      {"stopped", p.stopped},
      {"storageMemory", p.storageMemory},
      {"storageFull", p.storageFull},
      {"failedRunning", p.failedRunning},
      {"failedOneFile", p.failedOneFile},
      {"failedFromDisk", p.failedFromDisk},
      {"failedOther", p.failedOther},
  };
}

const Page& PageOf(const Catalogue& catalogue) {
  const auto all = All();
  for (std::size_t i = 0; i < all.size(); ++i) {
    // Matched by address and index: both lists must keep the same order, and a copy of a catalogue
    // gets the first page.
    if (all[i] == &catalogue) return *Pages()[i];
  }
  return *Pages().front();
}

const Catalogue& Russian() {
  return *All().front();
}

std::string LanguageList() {
  std::string list;
  for (const Catalogue* c : All()) {
    if (!list.empty()) list += '|';
    list += c->code;
  }
  return list;
}

const Catalogue* Find(std::string_view code) {
  for (const Catalogue* c : All()) {
    if (c->code == code) return c;
  }
  return nullptr;
}

const Catalogue& FromLocale(const char* lcAll, const char* lcMessages, const char* lang) {
  for (const char* value : {lcAll, lcMessages, lang}) {
    if (value == nullptr || value[0] == '\0') continue;
    const std::string_view v(value);
    for (const Catalogue* c : All()) {
      // A prefix test: "en_US.UTF-8" is cut to "en" for a two-letter code, and a shorter value
      // simply compares unequal.
      if (v.substr(0, c->code.size()) == c->code) return *c;
    }
    // Returning inside the loop keeps a later variable from overriding the first one set.
    return Russian();
  }
  return Russian();
}

const Catalogue& Current() {
  return current ? *current : Russian();
}

void Use(const Catalogue& catalogue) {
  current = &catalogue;
}

std::string Fill(std::string_view pattern, std::initializer_list<Arg> args) {
  std::string out;
  std::size_t i = 0;
  while (i < pattern.size()) {
    if (pattern[i] == '{') {
      const std::size_t close = pattern.find('}', i);
      if (close != std::string_view::npos) {
        const std::string_view name = pattern.substr(i + 1, close - i - 1);
        bool found = false;
        for (const Arg& a : args) {
          if (a.name == name) {
            out += a.value;
            found = true;
            break;
          }
        }
        if (found) {
          i = close + 1;
          continue;
        }
      }
    }
    // Unknown names and unclosed braces stay as they are: "{a{file}" looks up "a{file", copies
    // "{a", then fills {file}. Inserted values are not scanned again.
    out.push_back(pattern[i++]);
  }
  return out;
}

int Cells(std::string_view utf8) {
  int n = 0;
  for (char c : utf8) {
    // UTF-8 continuation bytes are 10xxxxxx, so the two bytes of "²" count once.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  }
  return n;
}

std::string LaidOut(const Text& t, std::string_view utf8) {
  const int n = Cells(utf8);
  // Text too long for its width is returned whole, never cut.
  if (t.width <= 0 || n >= t.width) return std::string(utf8);
  const int room = t.width - n;
  // Centring gives the odd blank to the right: 4 cells in 9 leave 5, 2 before and 3 after.
  const int left = t.align == Align::Left ? 0 : t.align == Align::Right ? room : room / 2;
  return std::string(static_cast<std::size_t>(left), ' ') + std::string(utf8) +
         std::string(static_cast<std::size_t>(room - left), ' ');
}

}  // namespace texts
