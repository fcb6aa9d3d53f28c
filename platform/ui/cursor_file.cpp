/*
 * Turns still and animated cursor data into frames of premultiplied 32-bit pixels, plus the steps
 * that play them and their durations. Data that starts with RIFF goes to the animation parser,
 * anything else to the icon directory parser. The animation parser uses the directory parser too,
 * once per frame; that one picks a single entry and hands it to the PNG or the DIB decoder. All of
 * them work on views into one buffer, which has to outlive them. The result is built in a local
 * object and reaches the caller only on success.
 */
#include "platform/ui/cursor_file.h"

#include <cairo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/win/path_encoding.h"

namespace ui {
namespace {

// Files larger than this are not cursors: 1024 frames of 256x256 fit well inside.
constexpr size_t kMaxFileBytes = 300u * 1024 * 1024;

// A bounded view of bytes; every read is checked by the caller with Has.
class Bytes {
 public:
  Bytes() = default;
  Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  size_t size() const { return size_; }
  const uint8_t* data() const { return data_; }
  // Written as a subtraction so that a huge offset plus length cannot wrap around. With size 10,
  // offset 8 and length 4 the test is 4 <= 2, which fails; an offset past the end fails before the
  // subtraction.
  bool Has(size_t offset, size_t length) const { return offset <= size_ && length <= size_ - offset; }
  // Put together from single bytes, so neither the machine's byte order nor the alignment of the
  // offset matters.
  uint16_t U16(size_t at) const { return static_cast<uint16_t>(data_[at] | (data_[at + 1] << 8)); }
  uint32_t U32(size_t at) const {
    return static_cast<uint32_t>(data_[at]) | (static_cast<uint32_t>(data_[at + 1]) << 8) |
           (static_cast<uint32_t>(data_[at + 2]) << 16) | (static_cast<uint32_t>(data_[at + 3]) << 24);
  }
  uint32_t U32BigEndian(size_t at) const {
    return (static_cast<uint32_t>(data_[at]) << 24) | (static_cast<uint32_t>(data_[at + 1]) << 16) |
           (static_cast<uint32_t>(data_[at + 2]) << 8) | static_cast<uint32_t>(data_[at + 3]);
  }
  // The array of 5 is four letters and the terminator; only the four are compared. Unlike the
  // number readers, this checks the range itself.
  bool Tag(size_t at, const char (&tag)[5]) const {
    return Has(at, 4) && std::memcmp(data_ + at, tag, 4) == 0;
  }
  // Not checked here: callers test the range with Has or an equal comparison first.
  Bytes Sub(size_t offset, size_t length) const { return Bytes(data_ + offset, length); }

 private:
  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
};

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool IsPng(Bytes image) { return image.Has(0, 8) && std::memcmp(image.data(), kPngSignature, 8) == 0; }

// Scales each colour by alpha with rounding, as cairo's ARGB32 needs: colour 255 at alpha 128
// gives (32640 + 127) / 255 = 128, so a colour never exceeds its alpha.
uint32_t Premultiply(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
  auto scale = [a](uint32_t c) { return (c * a + 127) / 255; };
  return (a << 24) | (scale(r) << 16) | (scale(g) << 8) | scale(b);
}

// ---- DIB entries: XOR image over an AND mask, rows bottom-up ----

constexpr uint32_t kBiRgb = 0;

bool DecodeDib(Bytes image, CursorFrame* frame) {
  if (!image.Has(0, 40)) return false;
  const uint32_t headerSize = image.U32(0);
  const int32_t width = static_cast<int32_t>(image.U32(4));
  // The height counts the XOR image and the AND mask.
  const int32_t height = static_cast<int32_t>(image.U32(8)) / 2;
  const uint32_t bpp = image.U16(14);
  const uint32_t compression = image.U32(16);
  const uint32_t colorsUsed = image.U32(32);
  // Longer headers are accepted; their extra fields are skipped because the palette is taken to
  // start at headerSize.
  if (headerSize < 40 || !image.Has(0, headerSize)) return false;
  if (width < 1 || width > kMaxCursorSize || height < 1 || height > kMaxCursorSize) return false;
  if (compression != kBiRgb) return false;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return false;

  size_t paletteCount = 0;
  if (bpp <= 8) {
    const uint32_t maxColors = 1u << bpp;
    if (colorsUsed > maxColors) return false;
    paletteCount = colorsUsed != 0 ? colorsUsed : maxColors;
  }
  const size_t w = static_cast<size_t>(width);
  const size_t h = static_cast<size_t>(height);
  const size_t paletteOffset = headerSize;
  const size_t xorOffset = paletteOffset + paletteCount * 4;
  // Rows are padded to whole 4-byte units: 17 pixels of 24 bits are 408 bits, so (408 + 31) / 32 *
  // 4 = 52 bytes for 51 bytes of colour. The mask row for the same width takes 4 bytes.
  const size_t xorStride = (w * bpp + 31) / 32 * 4;
  const size_t andOffset = xorOffset + xorStride * h;
  const size_t andStride = (w + 31) / 32 * 4;
  if (!image.Has(paletteOffset, paletteCount * 4) || !image.Has(xorOffset, xorStride * h)) return false;

  const uint8_t* palette = image.data() + paletteOffset;
  const uint8_t* xorBits = image.data() + xorOffset;
  // Many 32-bit images leave the fourth byte at 0 throughout. Taken as alpha that would make the
  // image invisible, so alpha counts only if some pixel has it, and otherwise the mask decides.
  bool useAlpha = false;
  if (bpp == 32) {
    for (size_t y = 0; y < h && !useAlpha; ++y) {
      for (size_t x = 0; x < w; ++x) {
        if (xorBits[y * xorStride + x * 4 + 3] != 0) {
          useAlpha = true;
          break;
        }
      }
    }
  }
  // An image with its own alpha needs no mask; files that leave it out still load.
  const bool hasMask = image.Has(andOffset, andStride * h);
  if (!hasMask && !useAlpha) return false;
  const uint8_t* andBits = hasMask ? image.data() + andOffset : nullptr;

  frame->width = width;
  frame->height = height;
  frame->pixels.assign(w * h, 0);
  for (size_t y = 0; y < h; ++y) {
    // The file stores the bottom row first and the frame wants the top row first; the mask is
    // flipped by the same index.
    const size_t fileRow = h - 1 - y;
    const uint8_t* row = xorBits + fileRow * xorStride;
    for (size_t x = 0; x < w; ++x) {
      uint32_t r = 0, g = 0, b = 0, a = 0xFF;
      if (bpp <= 8) {
        size_t index = 0;
        // The leftmost pixel sits in the highest bits: at 4 bits, pixel 3 is the low half of byte
        // 1.
        if (bpp == 1) index = (row[x / 8] >> (7 - x % 8)) & 1;
        if (bpp == 4) index = (row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0x0F;
        if (bpp == 8) index = row[x];
        // An index past the palette shows black rather than reading beyond it.
        if (index < paletteCount) {
          b = palette[index * 4];
          g = palette[index * 4 + 1];
          r = palette[index * 4 + 2];
        }
      } else {
        const uint8_t* p = row + x * (bpp / 8);
        b = p[0];
        g = p[1];
        r = p[2];
        if (bpp == 32) a = p[3];
      }
      uint32_t& out = frame->pixels[y * w + x];
      if (useAlpha) {
        out = Premultiply(a, r, g, b);
        continue;
      }
      // A set mask bit means the screen shows through. A masked black pixel matches neither branch
      // and keeps the 0, fully transparent, that assign gave it.
      const bool masked = (andBits[fileRow * andStride + x / 8] >> (7 - x % 8)) & 1;
      if (!masked) {
        out = 0xFF000000u | (r << 16) | (g << 8) | b;
      } else if ((r | g | b) != 0) {
        // Inverts the screen on Windows; a colour cursor cannot, so it shows black.
        out = 0xFF000000u;
      }
    }
  }
  return true;
}

// ---- PNG entries ----

struct PngStream {
  // The read position that cairo's callback moves forward from call to call.
  const uint8_t* next;
  size_t left;
};

cairo_status_t ReadPngBytes(void* closure, unsigned char* data, unsigned int length) {
  auto* stream = static_cast<PngStream*>(closure);
  // A cut-off file ends in a cairo error here instead of a read past the buffer.
  if (length > stream->left) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, stream->next, length);
  stream->next += length;
  stream->left -= length;
  return CAIRO_STATUS_SUCCESS;
}

bool DecodePng(Bytes image, CursorFrame* frame) {
  // The size comes from the header before decoding, so a huge image is never allocated.
  if (!image.Has(8, 16) || !image.Tag(12, "IHDR")) return false;
  // The signature takes 8 bytes and the first chunk's length and tag another 8, so width and
  // height stand at 16 and 20, in big-endian order unlike the rest of the file.
  const uint32_t headerWidth = image.U32BigEndian(16);
  const uint32_t headerHeight = image.U32BigEndian(20);
  constexpr uint32_t kMax = kMaxCursorSize;
  if (headerWidth < 1 || headerWidth > kMax || headerHeight < 1 || headerHeight > kMax) return false;

  PngStream stream{image.data(), image.size()};
  cairo_surface_t* png = cairo_image_surface_create_from_png_stream(ReadPngBytes, &stream);
  bool ok = cairo_surface_status(png) == CAIRO_STATUS_SUCCESS;
  const int width = ok ? cairo_image_surface_get_width(png) : 0;
  const int height = ok ? cairo_image_surface_get_height(png) : 0;
  // The limits were tested on the header's size, so the decoded surface has to have exactly that
  // size.
  ok = ok && width == static_cast<int>(headerWidth) && height == static_cast<int>(headerHeight);
  cairo_surface_t* argb = nullptr;
  if (ok) {
    // Painting onto an ARGB32 surface gives one pixel format whatever the PNG held.
    argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(argb);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, png, 0, 0);
    cairo_paint(cr);
    ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    // Cairo requires a flush before the pixels are read directly.
    cairo_surface_flush(argb);
  }
  if (ok) {
    const unsigned char* base = cairo_image_surface_get_data(argb);
    const int stride = cairo_image_surface_get_stride(argb);
    frame->width = width;
    frame->height = height;
    frame->pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
      // Copied row by row because cairo's stride may be wider than the pixels. They are already
      // premultiplied, like those from DecodeDib.
      std::memcpy(&frame->pixels[static_cast<size_t>(y) * static_cast<size_t>(width)],
                  base + static_cast<size_t>(y) * static_cast<size_t>(stride),
                  static_cast<size_t>(width) * 4);
    }
  }
  if (argb != nullptr) cairo_surface_destroy(argb);
  cairo_surface_destroy(png);
  return ok;
}

// ---- .ico and .cur: a directory of images ----

constexpr uint16_t kIconType = 1;
constexpr uint16_t kCursorType = 2;
constexpr size_t kDirectoryEntry = 16;

// Picks the entry closest to the preferred size and decodes it.
bool ParseIconDirectory(Bytes file, int preferredSize, CursorFrame* frame) {
  if (!file.Has(0, 6)) return false;
  const uint16_t type = file.U16(2);
  const size_t count = file.U16(4);
  if (file.U16(0) != 0 || (type != kIconType && type != kCursorType) || count == 0) return false;
  if (!file.Has(6, count * kDirectoryEntry)) return false;

  // An index equal to count means that no entry has been chosen yet.
  size_t best = count;
  long bestDistance = 0;
  int bestSize = 0;
  uint32_t bestDepth = 0;
  for (size_t i = 0; i < count; ++i) {
    const size_t entry = 6 + i * kDirectoryEntry;
    // One byte cannot hold 256, so the format writes it as 0.
    const int width = file.data()[entry] != 0 ? file.data()[entry] : 256;
    const int height = file.data()[entry + 1] != 0 ? file.data()[entry + 1] : 256;
    const uint32_t length = file.U32(entry + 8);
    const uint32_t offset = file.U32(entry + 12);
    // One entry that points outside the file refuses the whole file, even if another entry would
    // have been chosen.
    if (!file.Has(offset, length)) return false;
    const Bytes image = file.Sub(offset, length);
    // The directory's bit count field holds the hot spot in cursors: ask the image.
    const uint32_t depth = IsPng(image) ? 32 : image.Has(14, 2) ? image.U16(14) : 0;
    // The smallest difference in width plus height wins, then the larger area, then the greater
    // depth. With 32 preferred, entries of 16 and 48 both differ by 32, so 48 wins. On a full tie
    // the earlier entry stays.
    const long distance = std::labs(width - preferredSize) + std::labs(height - preferredSize);
    const bool better = best == count || distance < bestDistance ||
                        (distance == bestDistance &&
                         (width * height > bestSize || (width * height == bestSize && depth > bestDepth)));
    if (better) {
      best = i;
      bestDistance = distance;
      bestSize = width * height;
      bestDepth = depth;
    }
  }

  const size_t entry = 6 + best * kDirectoryEntry;
  const Bytes image = file.Sub(file.U32(entry + 12), file.U32(entry + 8));
  CursorFrame decoded;
  // Only the chosen entry is decoded; if that fails, no other one is tried.
  if (!(IsPng(image) ? DecodePng(image, &decoded) : DecodeDib(image, &decoded))) return false;
  // In an icon the same two fields hold planes and bit count, so they are read as a hot spot only
  // for cursors.
  if (type == kCursorType) {
    // A hot spot outside the image would make the cursor unusable for the screen.
    decoded.hotSpot.x = std::min<LONG>(file.U16(entry + 4), decoded.width - 1);
    decoded.hotSpot.y = std::min<LONG>(file.U16(entry + 6), decoded.height - 1);
  }
  *frame = std::move(decoded);
  return true;
}

// A still image takes the form of an animation with one step that shows frame 0, so both kinds
// have steps and durations of equal length.
bool ParseStill(Bytes file, int preferredSize, CursorFile* out) {
  CursorFrame frame;
  if (!ParseIconDirectory(file, preferredSize, &frame)) return false;
  out->frames.push_back(std::move(frame));
  out->steps = {0};
  out->durationsMs = {0};
  out->animated = false;
  return true;
}

// ---- .ani: RIFF "ACON" ----

constexpr uint32_t kAniIconFrames = 0x1;  // frames are .ico/.cur images, not raw bitmaps
constexpr size_t kAniHeaderSize = 36;

// A jiffy is 1/60 second, and 30 is added to round: 10 jiffies give 10030 / 60 = 167 ms. The
// product needs 64 bits, since it passes 32 bits above 4294967 jiffies.
uint32_t JiffiesToMs(uint32_t jiffies) {
  return static_cast<uint32_t>((static_cast<uint64_t>(jiffies) * 1000 + 30) / 60);
}

// Views into the file's buffer, not copies. The first header, rate and sequence chunks count and
// later ones are ignored, while icons collect in file order.
struct AniChunks {
  Bytes header;
  Bytes rate;
  Bytes sequence;
  std::vector<Bytes> icons;
  bool hasHeader = false;
  bool hasRate = false;
  bool hasSequence = false;
};

// Calls visit(id offset, data) for each chunk of [begin, end); false when a
// chunk runs past the end.
template <typename Visit>
bool WalkChunks(Bytes file, size_t begin, size_t end, Visit visit) {
  // Expects end to lie within the file, since the header reads are checked only against end. Each
  // turn moves on by at least 8 bytes, so the walk ends. A visitor that returns false stops it and
  // makes the whole walk fail.
  size_t at = begin;
  while (at < end) {
    if (end - at < 8) return false;
    const size_t length = file.U32(at + 4);
    if (length > end - at - 8) return false;
    if (!visit(at, file.Sub(at + 8, length))) return false;
    // Chunks are padded to even lengths; the last one may lack its pad byte.
    at += 8 + length + (length & 1);
  }
  return true;
}

bool CollectAniChunks(Bytes file, AniChunks* chunks) {
  if (!file.Has(0, 12) || !file.Tag(0, "RIFF") || !file.Tag(8, "ACON")) return false;
  // The RIFF length counts from byte 8 and includes the ACON tag, so the chunks run from 12 to 8 +
  // riffLength and bytes after that are ignored.
  const size_t riffLength = file.U32(4);
  if (riffLength < 4 || !file.Has(8, riffLength)) return false;
  return WalkChunks(file, 12, 8 + riffLength, [&](size_t id, Bytes data) {
    if (file.Tag(id, "anih") && !chunks->hasHeader) {
      chunks->header = data;
      chunks->hasHeader = true;
    } else if (file.Tag(id, "rate") && !chunks->hasRate) {
      chunks->rate = data;
      chunks->hasRate = true;
    } else if (file.Tag(id, "seq ") && !chunks->hasSequence) {
      chunks->sequence = data;
      chunks->hasSequence = true;
    } else if (file.Tag(id, "LIST") && data.Tag(0, "fram")) {
      // Starts after the 4-byte list type. Offsets in this inner walk count from the list's data,
      // so tags are looked up in data and not in file.
      return WalkChunks(data, 4, data.size(), [&](size_t subId, Bytes sub) {
        if (data.Tag(subId, "icon")) {
          if (chunks->icons.size() >= kMaxCursorFrames) return false;
          chunks->icons.push_back(sub);
        }
        return true;
      });
    }
    return true;
  });
}

bool ParseAnimated(Bytes file, int preferredSize, CursorFile* out) {
  AniChunks chunks;
  if (!CollectAniChunks(file, &chunks) || !chunks.hasHeader || !chunks.header.Has(0, kAniHeaderSize))
    return false;
  const Bytes& header = chunks.header;
  const size_t frameCount = header.U32(4);
  const size_t headerSteps = header.U32(8);
  const uint32_t displayRate = header.U32(28);
  const uint32_t flags = header.U32(32);
  if ((flags & kAniIconFrames) == 0) return false;
  // More icons than the header states are tolerated and the surplus is left undecoded; fewer are
  // refused.
  if (frameCount == 0 || frameCount > kMaxCursorFrames || chunks.icons.size() < frameCount) return false;

  // Without a sequence the frames play in order, one step each.
  const size_t stepCount = chunks.hasSequence ? headerSteps : frameCount;
  if (stepCount == 0 || stepCount > kMaxCursorFrames) return false;
  // Sequence and rate hold one 32-bit number per step, so both are checked for the full count
  // before the loop reads them.
  if (chunks.hasSequence && !chunks.sequence.Has(0, stepCount * 4)) return false;
  if (chunks.hasRate && !chunks.rate.Has(0, stepCount * 4)) return false;

  for (size_t i = 0; i < stepCount; ++i) {
    const uint32_t frame = chunks.hasSequence ? chunks.sequence.U32(i * 4) : static_cast<uint32_t>(i);
    // Steps may repeat frames, but each must name one that exists: with 3 frames, the sequence 0,
    // 1, 2, 1 gives 4 steps, and a 3 in it refuses the file.
    if (frame >= frameCount) return false;
    out->steps.push_back(frame);
    out->durationsMs.push_back(JiffiesToMs(chunks.hasRate ? chunks.rate.U32(i * 4) : displayRate));
  }
  // Each frame chooses its own closest entry, so sizes can differ between frames. One bad frame
  // refuses the file, because the steps refer to frames by index.
  for (size_t i = 0; i < frameCount; ++i) {
    CursorFrame frame;
    if (!ParseIconDirectory(chunks.icons[i], preferredSize, &frame)) return false;
    out->frames.push_back(std::move(frame));
  }
  out->animated = true;
  return true;
}

bool Fail(DWORD* error, DWORD code) {
  if (error != nullptr) *error = code;
  return false;
}

}  // namespace

bool ParseCursorData(const uint8_t* data, size_t size, CursorFile* out, DWORD* error, int preferredSize) {
  // Null data with size 0 is let through, as an empty vector may give that; it then fails as
  // invalid data, not as a bad parameter.
  if ((data == nullptr && size != 0) || out == nullptr) return Fail(error, ERROR_INVALID_PARAMETER);
  const Bytes file(data, size);
  CursorFile parsed;
  const bool ok = file.Tag(0, "RIFF") ? ParseAnimated(file, preferredSize, &parsed)
                                      : ParseStill(file, preferredSize, &parsed);
  if (!ok) return Fail(error, ERROR_INVALID_DATA);
  *out = std::move(parsed);
  if (error != nullptr) *error = ERROR_SUCCESS;
  return true;
}

bool ReadCursorFile(const WCHAR* path, CursorFile* out, DWORD* error, int preferredSize) {
  if (path == nullptr || out == nullptr) return Fail(error, ERROR_INVALID_PARAMETER);
  const int fd = open(win::NativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Fail(error, SetLastErrorFromErrno(errno));
  std::vector<uint8_t> bytes;
  struct stat st {};
  bool ok = fstat(fd, &st) == 0;
  DWORD code = ok ? ERROR_SUCCESS : SetLastErrorFromErrno(errno);
  // A directory or device has no size to rely on, so only regular files are read.
  if (ok && !S_ISREG(st.st_mode)) {
    ok = false;
    code = ERROR_ACCESS_DENIED;
  } else if (ok && static_cast<uint64_t>(st.st_size) > kMaxFileBytes) {
    ok = false;
    code = ERROR_INVALID_DATA;
  }
  if (ok) {
    // The size is fixed here, so whatever is appended to the file while it is being read is
    // ignored.
    bytes.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
      // A signal can interrupt the read before any data arrives; that is no error, so the same
      // read is repeated.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        ok = false;
        code = ERROR_READ_FAULT;
      }
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    // A file that shrank while read is parsed as far as it goes; the checks refuse what is cut.
    bytes.resize(done);
  }
  close(fd);
  if (!ok) return Fail(error, code);
  return ParseCursorData(bytes.data(), bytes.size(), out, error, preferredSize);
}

}  // namespace ui
