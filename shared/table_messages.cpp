/*
 * Shows a message about one table cell, then its prompt, and holds the program until a key or
 * pointer press. Both public functions only choose a pair of catalogue texts and leave the rest to
 * ShowCellMessage.
 */
#include "shared/table_messages.h"

#include <string>

#include "shared/routines.h"

namespace shared {

using screen::LineEnd;
using screen::NumberText;
using screen::Screen;

namespace {

// The message about the cell, then its prompt; waits for a key.
template <texts::TextId Message, texts::TextId Prompt>
void ShowCellMessage(Screen& s, const texts::Words<Message>& message,
                     const texts::Words<Prompt>& prompt, int row, int position) {
  // The first character is dropped unseen, so row and position must not be negative: a minus sign
  // would vanish with it.
  const std::string r = NumberText(static_cast<float>(row)).substr(1);  // no sign blank
  const std::string c = NumberText(static_cast<float>(position)).substr(1);
  Print(s, message, LineEnd::No, {{"row", r}, {"column", c}});
  Print(s, prompt, LineEnd::No);
  WaitAnyKey(s);
}

}  // namespace

void ShowInputError(Screen& s, int row, int position) {
  const texts::Catalogue::TableMessages& t = Texts().tableMessages;
  ShowCellMessage(s, t.inputError, t.inputErrorPrompt, row, position);
}

void ShowBadValue(Screen& s, int row, int position) {
  const texts::Catalogue::TableMessages& t = Texts().tableMessages;
  ShowCellMessage(s, t.badValue, t.badValuePrompt, row, position);
}

}  // namespace shared
