// Snapshots of the screen: an indexed PNG whose palette index is the attribute, and the
// text grid as 25 lines of 80 UTF-8 characters.
#pragma once

#include <string>

#include "screen/backend.h"

namespace screen {

// The PNG's bytes: 640 x 350, 8-bit indexed, palette entry 0 the background colour.
std::string SnapshotPng(const FrameView& frame);
// Each cell's code as CharacterAt reports it, in UTF-8, CR-less line ends.
std::string SnapshotText(const FrameView& frame);

}  // namespace screen
