// The 8x14 screen font: one glyph per code-page-866 code, generated at build time from a PSF2
// console font. Bit 7 of each row byte is the leftmost pixel.
#pragma once

namespace screen {

extern const unsigned char kFontGlyphs[256][14];

}  // namespace screen
