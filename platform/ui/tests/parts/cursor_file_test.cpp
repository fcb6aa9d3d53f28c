/*
 * Builds cursor, icon and animated cursor files in memory and checks the pixels, hot spots and
 * timing the parser gets from them, and that damaged files are refused. Pixel functions in a
 * DibSpec become image bytes in Dib, IconFile puts a directory before the images, and Ani wraps
 * whole icon files as chunks. Parse hands the bytes to the parser and Pixel reads the result. The
 * refusal tests cut or patch these files at fixed offsets, so a change to the layout the builders
 * write must be carried over to those offsets. The last two tests go through real files in a
 * temporary folder.
 */
#include "platform/ui/cursor_file.h"
#include "platform/ui/windows_ui.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "testing/file_helpers.h"

namespace {

// ---- a small writer of .cur, .ico and .ani files ----

void U16(std::string* s, uint32_t v) {
  // Low byte first whatever the host's byte order: 0x1234 is written as 34 12.
  s->push_back(static_cast<char>(v & 0xFF));
  s->push_back(static_cast<char>((v >> 8) & 0xFF));
}
void U32(std::string* s, uint32_t v) {
  // The low half goes first, which keeps all four bytes in little-endian order.
  U16(s, v & 0xFFFF);
  U16(s, v >> 16);
}
// Overwrites four bytes and keeps the length, provided that at + 4 is within the string; nearer
// the end it would make the string longer.
void Patch32(std::string* s, size_t at, uint32_t v) {
  std::string bytes;
  U32(&bytes, v);
  s->replace(at, 4, bytes);
}

// As it stands this describes a 32x32 black image with nothing masked. The palette is written only
// up to 8 bpp; deeper images take their colours straight from value.
struct DibSpec {
  int width = 32;
  int height = 32;
  int bpp = 1;
  std::vector<uint32_t> palette = {0x000000, 0xFFFFFF};  // 0xRRGGBB
  // A palette index (up to 8 bpp) or 0xAARRGGBB, at top-down coordinates.
  std::function<uint32_t(int, int)> value = [](int, int) { return 0u; };
  std::function<bool(int, int)> masked = [](int, int) { return false; };
  bool withMask = true;
};

// Writes a 40-byte header, the palette if there is one, the colour rows and then the mask rows,
// which is the form an image has inside an icon file.
std::string Dib(const DibSpec& d) {
  std::string s;
  U32(&s, 40);
  U32(&s, static_cast<uint32_t>(d.width));
  // The height counts colour rows and mask rows together, so it is doubled. It stays doubled when
  // the mask is left out, so such a file announces rows it doesn't have.
  U32(&s, static_cast<uint32_t>(d.height * 2));
  U16(&s, 1);
  U16(&s, static_cast<uint32_t>(d.bpp));
  for (int i = 0; i < 4; ++i) U32(&s, 0);  // compression, image size, resolution
  U32(&s, d.bpp <= 8 ? static_cast<uint32_t>(d.palette.size()) : 0);
  U32(&s, 0);
  if (d.bpp <= 8) {
    for (uint32_t c : d.palette) U32(&s, c);  // B, G, R, 0 in file order
  }
  // Rows are padded to whole 32-bit units. Five pixels at 24 bpp are 120 bits: (120 + 31) / 32 * 4
  // = 16 bytes, of which 15 are used. The mask has one bit per pixel, so its stride differs.
  const size_t xorStride = (static_cast<size_t>(d.width) * d.bpp + 31) / 32 * 4;
  const size_t andStride = (static_cast<size_t>(d.width) + 31) / 32 * 4;
  // Rows are stored bottom-up, while value and masked take top-down coordinates.
  for (int y = d.height - 1; y >= 0; --y) {
    std::string row(xorStride, '\0');
    for (int x = 0; x < d.width; ++x) {
      const uint32_t v = d.value(x, y);
      switch (d.bpp) {
        // The leftmost pixel is the highest bit: x = 9 goes to bit 6 of byte 1.
        case 1: row[x / 8] = static_cast<char>(row[x / 8] | (v & 1) << (7 - x % 8)); break;
        // Two pixels share a byte, the even x in the high half.
        case 4: row[x / 2] = static_cast<char>(row[x / 2] | (v & 0xF) << (x % 2 == 0 ? 4 : 0)); break;
        case 8: row[x] = static_cast<char>(v); break;
        default:
          // Low byte first, so 0xAARRGGBB is stored as B, G, R and, at 32 bpp, A. At 24 bpp the
          // alpha is dropped.
          for (int b = 0; b < d.bpp / 8; ++b) row[x * (d.bpp / 8) + b] = static_cast<char>(v >> (8 * b));
      }
    }
    s += row;
  }
  if (d.withMask) {
    for (int y = d.height - 1; y >= 0; --y) {
      std::string row(andStride, '\0');
      for (int x = 0; x < d.width; ++x) {
        // A set bit means that the colour image does not cover this pixel.
        if (d.masked(x, y)) row[x / 8] = static_cast<char>(row[x / 8] | 1 << (7 - x % 8));
      }
      s += row;
    }
  }
  return s;
}

// Cairo delivers the PNG in several pieces, so each is appended to the string passed as closure.
cairo_status_t AppendPng(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// A PNG of one colour with 50% alpha.
std::string Png(int width, int height) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  // The colour is given unpremultiplied; half alpha becomes 0x80 in the pixels.
  cairo_set_source_rgba(cr, 0, 0, 1, 0.5);
  cairo_paint(cr);
  cairo_destroy(cr);
  std::string bytes;
  cairo_surface_write_to_png_stream(surface, AppendPng, &bytes);
  cairo_surface_destroy(surface);
  return bytes;
}

// The image is a finished DIB or PNG. Width and height go into the directory only and need not
// agree with the image, which the oversized PNG case uses. The hot spot is written for cursors and
// ignored for icons.
struct Entry {
  int width;
  int height;
  std::string image;
  int hotX = 0;
  int hotY = 0;
};

constexpr int kIcon = 1;
constexpr int kCursor = 2;

// Lays out a 6-byte header, one 16-byte entry per image, then the images.
std::string IconFile(int type, const std::vector<Entry>& entries) {
  std::string s;
  U16(&s, 0);
  U16(&s, static_cast<uint32_t>(type));
  U16(&s, static_cast<uint32_t>(entries.size()));
  // The images start behind the whole directory: at 22 for one entry, at 54 for three.
  size_t offset = 6 + 16 * entries.size();
  for (const Entry& e : entries) {
    s.push_back(static_cast<char>(e.width & 0xFF));  // 256 is written as 0
    s.push_back(static_cast<char>(e.height & 0xFF));
    s.push_back(0);
    s.push_back(0);
    // The same two words hold the hot spot in a cursor and the planes and bit depth in an icon.
    // The depth is written as 32 whatever the image has, so a reader can't tell icon images apart
    // by it.
    U16(&s, static_cast<uint32_t>(type == kCursor ? e.hotX : 1));
    U16(&s, static_cast<uint32_t>(type == kCursor ? e.hotY : 32));
    U32(&s, static_cast<uint32_t>(e.image.size()));
    U32(&s, static_cast<uint32_t>(offset));
    offset += e.image.size();
  }
  // Must keep the order of the entries, since the offsets were added up in that order.
  for (const Entry& e : entries) s += e.image;
  return s;
}

// The length leaves out the tag, the length field itself and the pad byte that brings odd data to
// an even size.
std::string Chunk(const std::string& tag, const std::string& data) {
  std::string s = tag;
  U32(&s, static_cast<uint32_t>(data.size()));
  s += data;
  if (data.size() % 2 != 0) s.push_back(0);
  return s;
}

std::string Words(const std::vector<uint32_t>& words) {
  std::string s;
  for (uint32_t w : words) U32(&s, w);
  return s;
}

// An absent rate or sequence leaves its chunk out altogether. Both have one value per step, not
// per frame.
struct AniSpec {
  std::vector<std::string> frames;
  uint32_t steps = 0;  // the header's step count; 0: one per frame
  uint32_t displayRate = 6;
  uint32_t flags = 1;  // frames are icon data
  std::optional<std::vector<uint32_t>> rate;
  std::optional<std::vector<uint32_t>> sequence;
};

std::string Ani(const AniSpec& a) {
  std::string header;
  // Nine words make the 36 bytes given first. Counted from the chunk's tag, the frame count is at
  // 12, the step count at 16 and the flags at 40, as the corruption table uses them. Bit 2 is
  // added when there is a sequence.
  for (uint32_t v : {36u, static_cast<uint32_t>(a.frames.size()),
                     a.steps != 0 ? a.steps : static_cast<uint32_t>(a.frames.size()), 0u, 0u, 0u, 0u,
                     a.displayRate, a.flags | (a.sequence ? 2u : 0u)}) {
    U32(&header, v);
  }
  std::string body = "ACON" + Chunk("anih", header);
  if (a.rate) body += Chunk("rate", Words(*a.rate));
  if (a.sequence) body += Chunk("seq ", Words(*a.sequence));
  // Each frame is a complete icon file with its own directory and hot spot, kept in a chunk inside
  // the list.
  std::string icons = "fram";
  for (const std::string& f : a.frames) icons += Chunk("icon", f);
  body += Chunk("LIST", icons);
  std::string s = "RIFF";
  // Counts everything after this field, including the four bytes of ACON.
  U32(&s, static_cast<uint32_t>(body.size()));
  return s + body;
}

// ---- fixtures ----

constexpr uint32_t kOpaque = 0xFF000000u;

// 32x32, 1 bpp: white where x < 16; the top row masked, so its white half is
// "inverted" (opaque black) and its black half transparent.
std::string OneBitCursor() {
  DibSpec d;
  d.value = [](int x, int) { return x < 16 ? 1u : 0u; };
  d.masked = [](int, int y) { return y == 0; };
  return IconFile(kCursor, {{32, 32, Dib(d), 5, 7}});
}

// A 16x16 32-bpp frame of one colour, for animations.
std::string ColourFrame(uint32_t argb, int hotX, int hotY) {
  DibSpec d;
  d.width = d.height = 16;
  d.bpp = 32;
  d.value = [argb](int, int) { return argb; };
  return IconFile(kCursor, {{16, 16, Dib(d), hotX, hotY}});
}

std::string ThreeFrameAni(bool withRateAndSequence) {
  AniSpec a;
  // Each frame has its own colour and hot spot, so a mixed-up frame shows.
  a.frames = {ColourFrame(0xFFFF0000, 1, 2), ColourFrame(0xFF00FF00, 3, 4), ColourFrame(0xFF0000FF, 5, 6)};
  if (withRateAndSequence) {
    // One step more than there are frames, because the sequence shows frame 2 twice.
    a.steps = 4;
    a.rate = std::vector<uint32_t>{5, 10, 15, 20};
    a.sequence = std::vector<uint32_t>{0, 2, 1, 2};
  }
  return Ani(a);
}

bool Parse(const std::string& bytes, ui::CursorFile* out, DWORD* error, int preferred = 32) {
  return ui::ParseCursorData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out, error,
                             preferred);
}

// Frame pixels are top-down rows without padding, in premultiplied 0xAARRGGBB.
uint32_t Pixel(const ui::CursorFrame& f, int x, int y) {
  return f.pixels[static_cast<size_t>(y * f.width + x)];
}

// ---- tests ----

TEST(CursorFile, OneBitCursorKeepsHotSpotMaskAndInvertedPixels) {
  ui::CursorFile cursor;
  DWORD error = 0;
  ASSERT_TRUE(Parse(OneBitCursor(), &cursor, &error));
  ASSERT_EQ(cursor.frames.size(), 1u);
  const ui::CursorFrame& f = cursor.frames[0];
  EXPECT_EQ(f.width, 32);
  EXPECT_EQ(f.height, 32);
  EXPECT_EQ(f.hotSpot.x, 5);
  EXPECT_EQ(f.hotSpot.y, 7);
  EXPECT_EQ(Pixel(f, 0, 0), kOpaque);  // masked white: inverted
  EXPECT_EQ(Pixel(f, 20, 0), 0u);      // masked black: transparent
  EXPECT_EQ(Pixel(f, 3, 31), 0xFFFFFFFFu);
  EXPECT_EQ(Pixel(f, 20, 31), kOpaque);
  EXPECT_FALSE(cursor.animated);
  // A still cursor has a single step that shows frame 0.
  EXPECT_EQ(cursor.steps, std::vector<uint32_t>{0});
}

// Every depth, at a width that needs row padding: colours from the palette or
// the pixels, rows bottom-up, the mask cutting the diagonal.
TEST(CursorFile, DibDepthsPaddingAndMask) {
  const int width = 5;
  const int height = 3;
  // Runs from 0 to 14 over the 5x3 pixels, so each has its own number and swapped rows or columns
  // are noticed.
  auto index = [](int x, int y) { return static_cast<uint32_t>(x + y * 5); };
  // Components stay below 256, so 32-bpp pixels carry no alpha and use the mask.
  auto rgb = [](uint32_t i) { return (i * 17u) << 16 | (i * 9u) << 8 | (i * 5u + 1); };
  for (int bpp : {1, 4, 8, 24, 32}) {
    SCOPED_TRACE(bpp);
    DibSpec d;
    d.width = width;
    d.height = height;
    d.bpp = bpp;
    // Two colours at 1 bpp and 16 at 4 bpp. At 8 bpp it is held at 16, which also covers a palette
    // shorter than the depth allows.
    const uint32_t colours = bpp <= 8 ? std::min(1u << bpp, 16u) : 0;
    d.palette.clear();
    for (uint32_t i = 0; i < colours; ++i) d.palette.push_back(rgb(i));
    d.value = [&](int x, int y) { return bpp <= 8 ? index(x, y) % colours : rgb(index(x, y)); };
    d.masked = [](int x, int y) { return x == y; };
    ui::CursorFile cursor;
    DWORD error = 0;
    ASSERT_TRUE(Parse(IconFile(kIcon, {{width, height, Dib(d)}}), &cursor, &error));
    const ui::CursorFrame& f = cursor.frames[0];
    ASSERT_EQ(f.width, width);
    ASSERT_EQ(f.height, height);
    EXPECT_EQ(f.hotSpot.x, 0);  // icons have none
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const uint32_t colour = bpp <= 8 ? rgb(index(x, y) % colours) : rgb(index(x, y));
        // Masked pixels all have a non-zero colour here: inverted, so black.
        EXPECT_EQ(Pixel(f, x, y), x == y ? kOpaque : (kOpaque | colour)) << x << "," << y;
      }
    }
  }
}

TEST(CursorFile, ThirtyTwoBitAlphaIsPremultipliedAndOverridesTheMask) {
  DibSpec d;
  d.bpp = 32;
  // One pixel with alpha is enough to make the whole image use its alpha: the other columns are
  // zero and stay transparent, though the mask covers everything.
  d.value = [](int x, int) { return x == 0 ? 0x80FF0000u : 0x00000000u; };
  d.masked = [](int, int) { return true; };
  ui::CursorFile cursor;
  DWORD error = 0;
  ASSERT_TRUE(Parse(IconFile(kCursor, {{32, 32, Dib(d), 5, 7}}), &cursor, &error));
  const ui::CursorFrame& f = cursor.frames[0];
  EXPECT_EQ(f.hotSpot.x, 5);
  EXPECT_EQ(f.hotSpot.y, 7);
  // Red is multiplied by the alpha: 255 * 128 / 255 = 128, hence 0x80 in both bytes.
  EXPECT_EQ(Pixel(f, 0, 4), 0x80800000u);
  EXPECT_EQ(Pixel(f, 1, 4), 0u);

  // With alpha of its own an image loads without a mask.
  d.withMask = false;
  ASSERT_TRUE(Parse(IconFile(kCursor, {{32, 32, Dib(d), 5, 7}}), &cursor, &error));
  EXPECT_EQ(Pixel(cursor.frames[0], 0, 4), 0x80800000u);
}

TEST(CursorFile, PaletteIndexBeyondTheColoursShowsBlack) {
  DibSpec d;
  d.bpp = 8;
  d.palette = {0xFFFFFF, 0xFFFFFF};
  // Index 200 is far past the two palette colours. Both of those are white, so black can't have
  // come from the palette.
  d.value = [](int x, int) { return x == 0 ? 200u : 1u; };
  ui::CursorFile cursor;
  DWORD error = 0;
  ASSERT_TRUE(Parse(IconFile(kIcon, {{32, 32, Dib(d)}}), &cursor, &error));
  EXPECT_EQ(Pixel(cursor.frames[0], 0, 0), kOpaque);
  EXPECT_EQ(Pixel(cursor.frames[0], 1, 0), 0xFFFFFFFFu);
}

TEST(CursorFile, PngEntries) {
  ui::CursorFile cursor;
  DWORD error = 0;
  ASSERT_TRUE(Parse(IconFile(kCursor, {{48, 40, Png(48, 40), 9, 11}}), &cursor, &error));
  const ui::CursorFrame& f = cursor.frames[0];
  EXPECT_EQ(f.width, 48);
  EXPECT_EQ(f.height, 40);
  EXPECT_EQ(f.hotSpot.x, 9);
  EXPECT_EQ(f.hotSpot.y, 11);
  // The last pixel is read, which also shows that the whole image was decoded.
  EXPECT_EQ(Pixel(f, 47, 39) >> 24, 0x80u);
  EXPECT_EQ(Pixel(f, 47, 39) & 0xFFu, 0x80u);  // premultiplied blue

  // 256 is written as 0 in the directory.
  ASSERT_TRUE(Parse(IconFile(kIcon, {{256, 256, Png(256, 256)}}), &cursor, &error));
  EXPECT_EQ(cursor.frames[0].width, 256);
}

TEST(CursorFile, PicksTheEntryClosestTo32) {
  auto dib = [](int size, int bpp) {
    DibSpec d;
    d.width = d.height = size;
    d.bpp = bpp;
    return Dib(d);
  };
  struct Case {
    std::vector<int> sizes;
    int preferred;
    int expected;
  };
  // The distance to the preferred size decides: 24 is 8 away from 32 and 48 is 16 away, so 24
  // wins. 24 and 40 are both 8 away; the pair stands in both orders, so position can't decide the
  // tie.
  const Case cases[] = {
      {{16, 48, 32, 64}, 32, 32}, {{16, 48, 24}, 32, 24}, {{24, 40}, 32, 40},  // a tie goes to the larger
      {{40, 24}, 32, 40},         {{16, 48, 32}, 16, 16},
  };
  for (const Case& c : cases) {
    std::vector<Entry> entries;
    for (int size : c.sizes) entries.push_back({size, size, dib(size, 1), 0, 0});
    ui::CursorFile cursor;
    DWORD error = 0;
    ASSERT_TRUE(Parse(IconFile(kCursor, entries), &cursor, &error, c.preferred));
    EXPECT_EQ(cursor.frames[0].width, c.expected) << "preferred " << c.preferred;
  }

  // Of equal sizes the deeper colour wins, wherever it stands.
  DibSpec d;
  d.bpp = 32;
  d.value = [](int, int) { return 0xFF123456u; };
  // The other images are plain black, so this colour proves the 32-bpp one was taken. The
  // directory gives 32 for all of them, so the depth has to come from the image's own header.
  const std::vector<Entry> orders[] = {
      {{32, 32, dib(32, 8)}, {32, 32, Dib(d)}, {32, 32, dib(32, 4)}},
      {{32, 32, Dib(d)}, {32, 32, dib(32, 1)}},
  };
  for (const std::vector<Entry>& entries : orders) {
    ui::CursorFile cursor;
    DWORD error = 0;
    ASSERT_TRUE(Parse(IconFile(kIcon, entries), &cursor, &error));
    EXPECT_EQ(Pixel(cursor.frames[0], 0, 0), 0xFF123456u);
  }
}

TEST(CursorFile, AnimationWithRateAndSequence) {
  ui::CursorFile cursor;
  DWORD error = 0;
  ASSERT_TRUE(Parse(ThreeFrameAni(true), &cursor, &error));
  EXPECT_TRUE(cursor.animated);
  ASSERT_EQ(cursor.frames.size(), 3u);
  EXPECT_EQ(cursor.steps, (std::vector<uint32_t>{0, 2, 1, 2}));
  // A jiffy is 1000 / 60 ms, and the results are rounded: 5 gives 83.3, so 83, and 10 gives 166.7,
  // so 167.
  EXPECT_EQ(cursor.durationsMs, (std::vector<uint32_t>{83, 167, 250, 333}));  // jiffies of 1/60 s
  EXPECT_EQ(Pixel(cursor.frames[1], 0, 0), 0xFF00FF00u);
  EXPECT_EQ(cursor.frames[2].hotSpot.x, 5);
  EXPECT_EQ(cursor.frames[2].hotSpot.y, 6);
}

TEST(CursorFile, AnimationWithoutRateOrSequenceUsesTheHeaderRate) {
  ui::CursorFile cursor;
  DWORD error = 0;
  ASSERT_TRUE(Parse(ThreeFrameAni(false), &cursor, &error));
  EXPECT_EQ(cursor.steps, (std::vector<uint32_t>{0, 1, 2}));
  // The header's rate of 6 jiffies, 100 ms, applies to each step, and the frames play in file
  // order.
  EXPECT_EQ(cursor.durationsMs, (std::vector<uint32_t>{100, 100, 100}));
  EXPECT_EQ(cursor.frames[0].hotSpot.x, 1);
}

// Every cut of a valid file is refused, also with the length that holds the
// cut part (the RIFF length, the image's directory length) fixed up to match:
// each chunk, entry and image length is checked (run under ASan).
TEST(CursorFile, TruncatedFilesAreRefused) {
  DibSpec alphaOnly;
  alphaOnly.bpp = 32;
  // Some pixels are opaque and some half-transparent, so the image needs no mask and a cut in its
  // last colour row can't pass as a missing mask.
  alphaOnly.value = [](int x, int y) { return (x + y) % 2 == 0 ? 0xFF102030u : 0x40000000u; };
  alphaOnly.withMask = false;
  struct File {
    std::string bytes;
    size_t lengthField;  // the length counting the bytes from start on
    size_t start;
  };
  // In a one-entry file the image length is at 6 + 8 = 14 and the image at 22. In an animation the
  // RIFF length is at 4 and counts from 8.
  const File files[] = {
      {OneBitCursor(), 14, 22},
      {IconFile(kCursor, {{32, 32, Dib(alphaOnly)}}), 14, 22},
      {ThreeFrameAni(true), 4, 8},
  };
  for (const File& file : files) {
    for (size_t n = 0; n < file.bytes.size(); ++n) {
      for (bool fixed : {false, true}) {
        std::string cut = file.bytes.substr(0, n);
        if (fixed) {
          // Before start there is nothing to count and the subtraction would wrap round; the pass
          // without fixing covers these lengths.
          if (n < file.start) continue;
          Patch32(&cut, file.lengthField, static_cast<uint32_t>(n - file.start));
        }
        ui::CursorFile cursor;
        DWORD error = 0;
        EXPECT_FALSE(Parse(cut, &cursor, &error)) << "length " << n << " fixed " << fixed;
        EXPECT_EQ(error, static_cast<DWORD>(ERROR_INVALID_DATA));
      }
    }
  }
}

TEST(CursorFile, CorruptFilesAreRefused) {
  const std::string cur = OneBitCursor();
  const std::string ani = ThreeFrameAni(true);
  // A field of a valid file overwritten: (file, anchor tag or "", offset from it, value).
  struct Patch {
    const char* what;
    const std::string* file;
    const char* anchor;
    size_t offset;
    uint32_t value;
  };
  const size_t dib = 22;  // the one image of the .cur
  // Many values sit just past a limit of the valid file: 3 colours at 1 bpp, 4 frames where there
  // are 3 icons, 5 steps for a sequence of 4, frame 3 where the last is 2. A height of 1 halves to
  // no rows.
  const Patch patches[] = {
      {"reserved word", &cur, "", 0, 0x00020001},
      {"type 3", &cur, "", 0, 0x00030000},
      {"no entries", &cur, "", 4, 0x00200000},
      {"image length huge", &cur, "", 14, 0xFFFFFFFF},
      {"image offset huge", &cur, "", 18, 0xFFFFFFF0},
      {"image at the directory", &cur, "", 18, 0},
      {"header size huge", &cur, "", dib, 0xFFFFFFFF},
      {"core header", &cur, "", dib, 12},
      {"width 0", &cur, "", dib + 4, 0},
      {"width 300", &cur, "", dib + 4, 300},
      {"width negative", &cur, "", dib + 4, 0xFFFFFFE0},
      {"height 0", &cur, "", dib + 8, 0},
      {"height 1 (no rows)", &cur, "", dib + 8, 1},
      {"height negative", &cur, "", dib + 8, 0xFFFFFFC0},
      {"height 600", &cur, "", dib + 8, 600},
      {"16 bpp", &cur, "", dib + 12, 0x00100001},
      {"2 bpp", &cur, "", dib + 12, 0x00020001},
      {"compressed", &cur, "", dib + 16, 1},
      {"more colours than the depth", &cur, "", dib + 32, 3},
      {"RIFF length huge", &ani, "RIFF", 4, 0xFFFFFFFF},
      {"RIFF length short", &ani, "RIFF", 4, 2},
      {"anih length huge", &ani, "anih", 4, 0xFFFFFFF0},
      {"anih short", &ani, "anih", 4, 20},
      {"no frames", &ani, "anih", 12, 0},
      {"more frames than icons", &ani, "anih", 12, 4},
      {"2000 frames", &ani, "anih", 12, 2000},
      {"no steps", &ani, "anih", 16, 0},
      {"more steps than the sequence", &ani, "anih", 16, 5},
      {"5000 steps", &ani, "anih", 16, 5000},
      {"raw bitmap frames", &ani, "anih", 40, 2},
      {"sequence past the frames", &ani, "seq ", 8, 3},
      {"LIST length huge", &ani, "LIST", 4, 0xFFFFFFFF},
      {"icon length huge", &ani, "icon", 4, 0xFFFFFFFF},
      {"icon length odd", &ani, "icon", 4, 17},
  };
  for (const Patch& p : patches) {
    std::string bytes = *p.file;
    // The first match is used, so an icon patch hits the first frame. Without an anchor the offset
    // counts from the start of the file.
    const size_t at = (p.anchor[0] == 0 ? 0 : bytes.find(p.anchor)) + p.offset;
    // Keeps the patch inside the file; past the end it would lengthen the file instead of
    // corrupting a field.
    ASSERT_LE(at + 4, bytes.size()) << p.what;
    Patch32(&bytes, at, p.value);
    ui::CursorFile cursor;
    DWORD error = 0;
    EXPECT_FALSE(Parse(bytes, &cursor, &error)) << p.what;
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_INVALID_DATA)) << p.what;
  }

  // Built broken rather than patched.
  AniSpec shortRate;
  shortRate.frames = {ColourFrame(0xFF000000, 0, 0), ColourFrame(0xFF000000, 0, 0)};
  // Two frames make two steps, but only one duration is given.
  shortRate.rate = std::vector<uint32_t>{5};
  DibSpec deep;
  deep.bpp = 32;
  deep.withMask = false;  // no alpha either: the mask is needed
  std::string bigPng = Png(16, 16);
  Patch32(&bigPng, 16, 0x00000400);  // IHDR width 1024, big-endian
  std::string badPng = Png(16, 16);
  // The size stays right, so no length check can catch this; the PNG decoder has to.
  badPng[badPng.size() / 2] ^= 0x55;
  const std::string png = Png(16, 16);
  struct Built {
    const char* what;
    std::string bytes;
  };
  // IconFile measures the image it is given, so the directory of the cut PNG agrees with the cut
  // data and only decoding can fail.
  const Built built[] = {
      {"empty", ""},
      {"rate shorter than the steps", Ani(shortRate)},
      {"missing mask", IconFile(kCursor, {{32, 32, Dib(deep)}})},
      {"PNG larger than 256", IconFile(kIcon, {{16, 16, bigPng}})},
      {"PNG damaged", IconFile(kIcon, {{16, 16, badPng}})},
      {"PNG cut", IconFile(kIcon, {{16, 16, png.substr(0, png.size() - 20)}})},
      {"text", "hello, world"},
  };
  for (const Built& b : built) {
    ui::CursorFile cursor;
    DWORD error = 0;
    EXPECT_FALSE(Parse(b.bytes, &cursor, &error)) << b.what;
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_INVALID_DATA)) << b.what;
  }
}

TEST(CursorFile, ReadsFiles) {
  // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
  // string literal.
  char folderTemplate[] = "/tmp/ui-cursor-XXXXXX";
  ASSERT_NE(mkdtemp(folderTemplate), nullptr);
  const std::string folder = folderTemplate;
  ASSERT_TRUE(pelk::testing::WriteFile(folder + "/busy.ani", ThreeFrameAni(true)));

  ui::CursorFile cursor;
  DWORD error = 0;
  // Widening byte by byte is correct because the folder's name is plain ASCII.
  EXPECT_TRUE(ui::ReadCursorFile(std::wstring(folder.begin(), folder.end()).append(L"/busy.ani").c_str(),
                                 &cursor, &error));
  EXPECT_EQ(cursor.frames.size(), 3u);
  EXPECT_FALSE(ui::ReadCursorFile(std::wstring(folder.begin(), folder.end()).append(L"/none.cur").c_str(),
                                  &cursor, &error));
  EXPECT_EQ(error, static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(cursor.frames.size(), 3u);  // kept on failure
  std::filesystem::remove_all(folder);
}

// Through the layer: the loaded cursor keeps its hot spot, is drawn as an
// icon, and a bad file leaves no cursor.
TEST(CursorFile, LoadCursorFromFileKeepsTheHotSpot) {
  char folderTemplate[] = "/tmp/ui-cursor-XXXXXX";
  ASSERT_NE(mkdtemp(folderTemplate), nullptr);
  const std::string folder = folderTemplate;
  DibSpec d;
  // The right half is masked and the image is black throughout, so that half is transparent.
  d.masked = [](int x, int) { return x >= 16; };
  ASSERT_TRUE(pelk::testing::WriteFile(folder + "/hand.cur", IconFile(kCursor, {{32, 32, Dib(d), 5, 7}})));
  ASSERT_TRUE(pelk::testing::WriteFile(folder + "/busy.ani", ThreeFrameAni(true)));
  ASSERT_TRUE(pelk::testing::WriteFile(folder + "/bad.cur", "not a cursor"));
  const std::wstring wide(folder.begin(), folder.end());

  HCURSOR cursor = LoadCursorFromFileW((wide + L"/hand.cur").c_str());
  ASSERT_NE(cursor, nullptr);
  ICONINFO info{};
  // GetIconInfo makes new bitmaps for the caller, which is why both are deleted below.
  ASSERT_TRUE(GetIconInfo(cursor, &info));
  EXPECT_FALSE(info.fIcon);
  EXPECT_EQ(info.xHotspot, 5u);
  EXPECT_EQ(info.yHotspot, 7u);
  DeleteObject(info.hbmMask);
  DeleteObject(info.hbmColor);
  // SetCursor returns the cursor it replaces; null means none was set before.
  EXPECT_EQ(SetCursor(cursor), nullptr);
  EXPECT_EQ(GetCursor(), cursor);
  // Taken out of use first, because a cursor must not be destroyed while it is the current one.
  SetCursor(nullptr);
  EXPECT_TRUE(DestroyCursor(cursor));

  HCURSOR animated = LoadCursorFromFileW((wide + L"/busy.ani").c_str());
  EXPECT_NE(animated, nullptr);
  DestroyCursor(animated);

  SetLastError(0);
  EXPECT_EQ(LoadCursorFromFileW((wide + L"/bad.cur").c_str()), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
  // Both calls give the same handle, and it is not destroyed here because shared cursors don't
  // belong to the caller.
  EXPECT_EQ(LoadCursorW(nullptr, IDC_ARROW), LoadCursorW(nullptr, IDC_ARROW));  // shared system cursor
  std::filesystem::remove_all(folder);
}

}  // namespace
