/*
 * Keeps the numbers of one scroll bar consistent. A SCROLLINFO goes in through ApplyScrollInfo,
 * which stores the fields it names and then forces page and position back into the range, and
 * comes out through ReadScrollInfo. Range sums are done in 64 bits because max - min + 1 can
 * overflow an int.
 */
#include "platform/ui/controls/scroll_model.h"

#include <algorithm>

// Callers and skins pass the record with this size.
static_assert(sizeof(SCROLLINFO) == 28);

namespace ui::internal {
namespace {

int64_t RangeOf(const ScrollData& d) { return static_cast<int64_t>(d.max) - d.min + 1; }

}  // namespace

bool ValidScrollInfoSize(UINT cbSize) {
  return cbSize == sizeof(SCROLLINFO) || cbSize == sizeof(SCROLLINFO) - sizeof(int);
}

int ClampScrollPos(const ScrollData& d, int pos) {
  const int64_t page = d.page > 0 ? d.page - 1 : 0;
  // With 0..100 and a page of 10 the last position is 100 - 9 = 91; a page as long as the range
  // leaves only min.
  const int64_t last = std::max<int64_t>(d.min, d.max - page);
  return static_cast<int>(std::clamp<int64_t>(pos, d.min, last));
}

int ApplyScrollInfo(ScrollData& d, const SCROLLINFO& si) {
  if ((si.fMask & SIF_RANGE) != 0) {
    d.min = si.nMin;
    d.max = std::max(si.nMin, si.nMax);
  }
  if ((si.fMask & SIF_PAGE) != 0) d.page = si.nPage;
  // Done whatever the mask says: a new range alone can make the old page too long. The position
  // comes after it because its limit depends on both.
  d.page = static_cast<UINT>(std::min<int64_t>(d.page, RangeOf(d)));
  if ((si.fMask & SIF_POS) != 0) d.pos = si.nPos;
  d.pos = ClampScrollPos(d, d.pos);
  if (!d.tracking) d.trackPos = d.pos;
  return d.pos;
}

bool ReadScrollInfo(const ScrollData& d, SCROLLINFO* si) {
  if ((si->fMask & SIF_RANGE) != 0) {
    si->nMin = d.min;
    si->nMax = d.max;
  }
  if ((si->fMask & SIF_PAGE) != 0) si->nPage = d.page;
  if ((si->fMask & SIF_POS) != 0) si->nPos = d.pos;
  if ((si->fMask & SIF_TRACKPOS) != 0 && si->cbSize == sizeof(SCROLLINFO)) {
    si->nTrackPos = d.tracking ? d.trackPos : d.pos;
  }
  return (si->fMask & SIF_ALL) != 0;
}

bool ScrollNeeded(const ScrollData& d) { return d.max > d.min && static_cast<int64_t>(d.page) < RangeOf(d); }

}  // namespace ui::internal
