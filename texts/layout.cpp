// Where each text stands on the grid, the same in every language. A text of lines has a place
// for each line; a line that follows on (row 0) goes on from the cell where the one before ended.
#include <cstddef>

#include "texts/catalogue.h"

namespace texts {

namespace {

// Answers where a given line of a given text is to be drawn. The arrays hold the shared positions,
// one entry per line in line order, and Layout picks the array for a text id. PlaceOf is the
// lookup for a single line: it tries the catalogue's own places first, then the array from Layout,
// and last falls back to an empty Place, which means that the line follows on.
constexpr Align Centre = Align::Centre;
constexpr Style Emphasis = Style::Emphasis;

constexpr Place kMenuTitle[] = {{3, 37}};
constexpr Place kMenuStatus[] = {{23, 7}};
// Entries are matched to lines by index alone, so adding, dropping or reordering one shifts the
// place of every later line of that text.
constexpr Place kMenuItems[] = {{7, 17}, {11, 17}, {15, 17}, {19, 17}};
constexpr Place kInfoHeading[] = {{3, 29}};
constexpr Place kInfoTitle[] = {{6, 10}};
constexpr Place kInfoLines[] = {{8, 6},  {9, 6},  {10, 6}, {11, 6}, {12, 6},
                                {13, 6}, {14, 6}, {15, 6}, {16, 6}, {17, 6}};
constexpr Place kInfoPrompt[] = {{20, 6}};
constexpr Place kUpperStatus[] = {{3, 1}};
constexpr Place kLowerStatus[] = {{23, 1}};
// Page 1: the heading, then three paragraphs, each a white heading that the text goes on from.
constexpr Place kPage1[] = {
    {6, 27},
    {8, 6, 0, Align::Left, Emphasis},
    {},
    {9, 5},
    {11, 6, 0, Align::Left, Emphasis},
    {},
    {12, 5},
    {13, 5},
    {15, 6, 0, Align::Left, Emphasis},
    {},
    {16, 5},
    {17, 5},
    {18, 5},
    {19, 5},
    {20, 5},
};
// Row 14 is skipped, which sets the last line apart from the six above it.
constexpr Place kPage2[] = {{8, 5}, {9, 5}, {10, 5}, {11, 5}, {12, 5}, {13, 5}, {15, 5}};
constexpr Place kSheet[] = {{8, 10}, {9, 7}, {10, 7}, {11, 7}, {12, 7}, {13, 7}};
constexpr Place kTableMoveHelp[] = {{22, 4}};
constexpr Place kTableEditHelp[] = {{23, 4}};
constexpr Place kTitle[] = {{3, 27, 28, Centre}};  // the tables', the results' and the help's
// Starts at the same cell as kTableMoveHelp, and its prompt at that of kTableEditHelp, so moving
// one pair without the other breaks the match.
constexpr Place kCellMessage[] = {{22, 4, 74, Centre}};
constexpr Place kCellMessagePrompt[] = {{23, 4}};
constexpr Place kErrorsMoveHelp[] = {{22, 5}};
constexpr Place kErrorsEditHelp[] = {{23, 5}};
constexpr Place kBadFileName[] = {{22, 5, 71, Centre}};
constexpr Place kBadFileNamePrompt[] = {{23, 5, 70, Centre}};
constexpr Place kResultsStatus1[] = {{22, 4}};
constexpr Place kResultsStatus2[] = {{23, 4}};
constexpr Place kHelpCommon[] = {{5, 6}, {6, 6}, {7, 6}, {8, 6}};
// Continues straight below kHelpCommon, whose last row is 8; a further common line would land on
// row 9, the first one here.
constexpr Place kHelpPage[] = {{9, 6},  {10, 6}, {11, 6}, {12, 6}, {13, 6}, {14, 6}, {15, 6},
                               {16, 6}, {17, 6}, {18, 6}, {19, 6}, {20, 6}, {21, 6}};
constexpr Place kHelpPrompt[] = {{23, 6}};
constexpr Place kSaverPrompt[] = {{23, 25}};

}  // namespace

// The spans view constexpr arrays of static storage, so they stay valid for the whole run.
std::span<const Place> Layout(TextId id) {
  switch (id) {
    case TextId::MenuTitle:
      return kMenuTitle;
    case TextId::MenuStatus:
      return kMenuStatus;
    case TextId::MenuItems:
      return kMenuItems;
    case TextId::InfoHeading:
      return kInfoHeading;
    case TextId::InfoTitle:
      return kInfoTitle;
    case TextId::InfoLines:
      return kInfoLines;
    case TextId::InfoPrompt:
      return kInfoPrompt;
    case TextId::DescriptionUpperStatus:
      return kUpperStatus;
    case TextId::DescriptionLowerStatus:
      return kLowerStatus;
    case TextId::DescriptionPage1:
      return kPage1;
    case TextId::DescriptionPage2:
      return kPage2;
    case TextId::DescriptionSheet:
      return kSheet;
    case TextId::TableMoveHelp:
      return kTableMoveHelp;
    case TextId::TableEditHelp:
      return kTableEditHelp;
    case TextId::TableTitle:
    case TextId::ErrorsTitle:
    case TextId::ResultsTitle:
    case TextId::HelpTitle:
      return kTitle;
    case TextId::InputError:
    case TextId::WrongValue:
      return kCellMessage;
    case TextId::InputErrorPrompt:
    case TextId::WrongValuePrompt:
      return kCellMessagePrompt;
    case TextId::ErrorsMoveHelp:
      return kErrorsMoveHelp;
    case TextId::ErrorsEditHelp:
      return kErrorsEditHelp;
    case TextId::BadFileName:
      return kBadFileName;
    case TextId::BadFileNamePrompt:
      return kBadFileNamePrompt;
    case TextId::ResultsStatus1:
      return kResultsStatus1;
    case TextId::ResultsStatus2:
      return kResultsStatus2;
    case TextId::HelpCommon:
      return kHelpCommon;
    case TextId::HelpPage:
      return kHelpPage;
    case TextId::HelpPrompt:
      return kHelpPrompt;
    case TextId::SaverPrompt:
      return kSaverPrompt;
  }
  // Reached by an id with no case above; the empty span makes PlaceOf treat every line of that
  // text as following on, unless the catalogue places it.
  return {};
}

Place PlaceOf(const Catalogue& catalogue, TextId id, std::size_t line) {
  for (const OwnPlace& own : catalogue.ownPlaces) {
    // The first match wins, and it replaces the whole Place, style and alignment included, for
    // this one line only.
    if (own.id == id && own.line == line) return own.place;
  }
  const std::span<const Place> places = Layout(id);
  // A line past the layout's last follows on from it.
  return line < places.size() ? places[line] : Place{};
}

}  // namespace texts
