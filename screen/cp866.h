// Code page 866: the character set of every text the program shows, types and stores.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace screen {

// Unicode code point of each code-page-866 code (codes 0 and 32 are the blank).
extern const char32_t kCp866ToUnicode[256];

// The code-page-866 code of a Unicode code point, or -1 when the code page lacks it.
int UnicodeToCp866(char32_t cp);

// Converts UTF-8 source text into code-page-866 bytes; characters the code page lacks become
// '?'. Screens keep their texts in UTF-8 source and convert them with this.
std::string ToCp866(std::string_view utf8);

// As ToCp866, but reports failure instead of substituting.
std::optional<std::string> TryUtf8ToCp866(std::string_view utf8);

// Converts code-page-866 bytes to UTF-8 (code 0 becomes a blank).
std::string Cp866ToUtf8(std::string_view cp866);

void AppendUtf8(std::string& out, char32_t cp);

// Decodes the UTF-8 sequence at text[i] and advances i past it; U+FFFD for a malformed or cut
// sequence. The one UTF-8 decoder of the program.
char32_t DecodeUtf8(std::string_view text, std::size_t& i);

}  // namespace screen
