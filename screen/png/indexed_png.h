// Writes 8-bit indexed PNG files with the 16-colour palette: the replay runner's snapshots and
// the window's saved pictures. libpng only; no window system.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace screen {

// `indices` holds width * height palette indices (0-15), row by row; palette entry i is
// DisplayColour(i, background). The file stays open; false on failure.
bool WriteIndexedPng(std::FILE* file, int width, int height, const std::uint8_t* indices,
                     int background);
// The same PNG as bytes in memory; empty on failure.
std::string IndexedPngBytes(int width, int height, const std::uint8_t* indices, int background);

}  // namespace screen
