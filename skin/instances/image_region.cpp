/*
 * Turns the pixels of the bitmap selected into a DC into GDI regions. QVSCombineImageRgn gets its
 * region from QVSBuildImageRgn, which cuts the rectangle to the bitmap, fetches the rows through
 * QVSReadBitmapRows and feeds the runs it finds to a RunCollector. The collector has to be
 * initialised before runs are added, and Finish hands its region to the caller; on an early return
 * its destructor frees everything. Nothing is shared between calls.
 */
#include "skin/instances/image_region.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// The rectangles of a region-data block: room for 100 at first, grown by
// 100; every 2000 they become a region merged into the result, so no block
// (nor the region built from it) grows without bound.
class RunCollector {
 public:
  static constexpr DWORD kGrowth = 100;
  static constexpr DWORD kFlushAt = 2000;

  ~RunCollector() {
    std::free(m_data);
    if (m_result != nullptr) DeleteObject(m_result);
  }
  // Add and Finish use m_data unchecked, so this must succeed first. The empty region is needed
  // because CombineRgn requires an existing destination.
  bool Init() {
    m_result = CreateRectRgn(0, 0, 0, 0);
    return m_result != nullptr && Grow();
  }
  // Right and bottom are exclusive: pixels 3 to 7 of row 5 become (3, 5, 8, 6).
  bool Add(LONG left, LONG top, LONG right) {
    if (m_data->rdh.nCount == m_capacity && !Grow()) return false;
    Rects()[m_data->rdh.nCount++] = RECT{left, top, right, top + 1};
    ++m_total;
    return m_data->rdh.nCount < kFlushAt || Flush();
  }
  // The merged region, owned by the caller; null on failure.
  HRGN Finish() {
    // With no runs at all the result is an empty region, not null.
    if (!Flush()) return nullptr;
    HRGN result = m_result;
    m_result = nullptr;
    return result;
  }
  int Total() const { return m_total; }

 private:
  RECT* Rects() { return reinterpret_cast<RECT*>(m_data->Buffer); }
  bool Grow() {
    const DWORD capacity = m_capacity + kGrowth;
    const size_t bytes = sizeof(RGNDATAHEADER) + capacity * sizeof(RECT);
    // Kept in a local first: when realloc fails the old block is still valid and stays owned by
    // m_data.
    auto* grown = static_cast<RGNDATA*>(std::realloc(m_data, bytes));
    if (grown == nullptr) return false;
    // Only the first block needs its header set up; realloc carries header and count over
    // afterwards.
    if (m_data == nullptr) {
      std::memset(&grown->rdh, 0, sizeof(RGNDATAHEADER));
      grown->rdh.dwSize = sizeof(RGNDATAHEADER);
      grown->rdh.iType = RDH_RECTANGLES;
    }
    m_data = grown;
    m_capacity = capacity;
    return true;
  }
  bool Flush() {
    const DWORD count = m_data->rdh.nCount;
    if (count == 0) return true;
    m_data->rdh.nRgnSize = count * sizeof(RECT);
    const DWORD size = sizeof(RGNDATAHEADER) + count * sizeof(RECT);
    HRGN chunk = ExtCreateRegion(nullptr, size, m_data);
    if (chunk == nullptr) return false;
    const int kind = CombineRgn(m_result, m_result, chunk, RGN_OR);
    DeleteObject(chunk);
    // The block is reused from its start, so its capacity stops growing at kFlushAt.
    m_data->rdh.nCount = 0;
    return kind != ERROR;
  }

  RGNDATA* m_data = nullptr;
  DWORD m_capacity = 0;
  HRGN m_result = nullptr;
  int m_total = 0;
};

// The 32-bit pixel value a COLORREF has in a bitmap's buffer (0x00RRGGBB).
uint32_t PixelOf(COLORREF colour) {
  // A COLORREF keeps red in its lowest byte, so red and blue change places: 0x00112233 becomes
  // 0x00332211.
  return ((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu);
}

}  // namespace

std::unique_ptr<uint32_t[]> QVSReadBitmapRows(HDC dc, LONG top, LONG rows, LONG* width) {
  HBITMAP bitmap = dc ? static_cast<HBITMAP>(GetCurrentObject(dc, OBJ_BITMAP)) : nullptr;
  BITMAP info{};
  if (bitmap == nullptr || GetObjectW(bitmap, sizeof(info), &info) == 0) return nullptr;
  if (top < 0 || rows <= 0 || top + rows > info.bmHeight) return nullptr;
  BITMAPINFO header{};
  header.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  header.bmiHeader.biWidth = info.bmWidth;
  // A negative height asks for rows from the top down.
  header.bmiHeader.biHeight = -info.bmHeight;
  header.bmiHeader.biPlanes = 1;
  header.bmiHeader.biBitCount = 32;
  header.bmiHeader.biCompression = BI_RGB;
  // The buffer starts uninitialised, so a read of fewer rows than asked for is refused below.
  auto pixels = std::make_unique_for_overwrite<uint32_t[]>(static_cast<size_t>(info.bmWidth) *
                                                           static_cast<size_t>(rows));
  if (GetDIBits(dc, bitmap, static_cast<UINT>(top), static_cast<UINT>(rows), pixels.get(), &header,
                DIB_RGB_COLORS) != static_cast<int>(rows))
    return nullptr;
  if (width) *width = info.bmWidth;
  return pixels;
}

HRGN QVSBuildImageRgn(HDC dc, const RECT& rect, COLORREF keyColour, int* runs) {
  if (runs) *runs = 0;
  HBITMAP bitmap = dc ? static_cast<HBITMAP>(GetCurrentObject(dc, OBJ_BITMAP)) : nullptr;
  BITMAP info{};
  if (bitmap == nullptr || GetObjectW(bitmap, sizeof(info), &info) == 0) return nullptr;
  const LONG left = std::max<LONG>(rect.left, 0), right = std::min<LONG>(rect.right, info.bmWidth);
  const LONG top = std::max<LONG>(rect.top, 0), bottom = std::min<LONG>(rect.bottom, info.bmHeight);
  RunCollector collector;
  if (!collector.Init()) return nullptr;
  if (left < right && top < bottom) {
    LONG width = 0;
    const std::unique_ptr<uint32_t[]> pixels = QVSReadBitmapRows(dc, top, bottom - top, &width);
    if (pixels == nullptr) return nullptr;
    const uint32_t key = PixelOf(keyColour);
    for (LONG y = top; y < bottom; ++y) {
      // The buffer begins at row top but holds full rows, so y is shifted and x is not.
      const uint32_t* line = pixels.get() + static_cast<size_t>(y - top) * static_cast<size_t>(width);
      LONG x = left;
      while (x < right) {
        while (x < right && (line[x] & 0xFFFFFFu) == key) ++x;
        const LONG start = x;
        while (x < right && (line[x] & 0xFFFFFFu) != key) ++x;
        // In a row of key, key, A, A, key, A this adds 2..4 and 5..6. Trailing key pixels leave
        // start equal to right, and nothing is added.
        if (x > start && !collector.Add(start, y, x)) return nullptr;
      }
    }
  }
  if (runs) *runs = collector.Total();
  return collector.Finish();
}

int QVSCombineImageRgn(HRGN region, HDC dc, const RECT& rect, COLORREF keyColour) {
  if (region == nullptr || dc == nullptr) return 0;
  // Built before region is touched, so a failure here leaves the caller's region as it was.
  HRGN kept = QVSBuildImageRgn(dc, rect, keyColour, nullptr);
  if (kept == nullptr) return 0;
  HRGN area = CreateRectRgn(rect.left, rect.top, rect.right, rect.bottom);
  int result = 0;
  if (area != nullptr && CombineRgn(region, region, area, RGN_AND) != ERROR &&
      CombineRgn(region, region, kept, RGN_AND) != ERROR)
    result = 1;
  if (area != nullptr) DeleteObject(area);
  DeleteObject(kept);
  return result;
}
