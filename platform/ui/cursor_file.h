// Cursor and icon files (.cur, .ico, .ani) read into ARGB32 frames for
// LoadCursorFromFileW and the skin's cursors.
//
// Every length and offset in a file is checked against the data: a truncated
// or hostile file is refused with ERROR_INVALID_DATA, never read past.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/win/geometry.h"
#include "platform/win/types.h"

#ifndef ERROR_INVALID_DATA
#define ERROR_INVALID_DATA 13L
#endif

namespace ui {

struct CursorFrame {
  int width = 0;
  int height = 0;
  POINT hotSpot{0, 0};           // (0,0) for icons; always inside the image
  std::vector<uint32_t> pixels;  // ARGB32 premultiplied, top row first
};

struct CursorFile {
  std::vector<CursorFrame> frames;
  std::vector<uint32_t> steps;        // the frame shown at each step
  std::vector<uint32_t> durationsMs;  // each step's duration; 0 for a still cursor
  bool animated = false;              // an .ani file
};

// Files holding several sizes give the entry closest to preferredSize square
// (the larger one on ties, then the deeper colour).
constexpr int kDefaultCursorSize = 32;
// Image sizes, frames and steps above these are refused.
constexpr int kMaxCursorSize = 256;
constexpr size_t kMaxCursorFrames = 1024;

// *out is replaced only on success; error (may be null) gets ERROR_INVALID_DATA
// for data that is not a cursor, icon or animated cursor.
bool ParseCursorData(const uint8_t* data, size_t size, CursorFile* out, DWORD* error,
                     int preferredSize = kDefaultCursorSize);
// As ParseCursorData, from a file; ERROR_FILE_NOT_FOUND and the other file
// errors when it cannot be read.
bool ReadCursorFile(const WCHAR* path, CursorFile* out, DWORD* error, int preferredSize = kDefaultCursorSize);

}  // namespace ui
