// Device contexts: creation, saved states, attributes and device capabilities.
#include <pango/pango.h>

#include <atomic>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/surface_dc.h"

namespace gdi {
namespace {

// Metrics that CreateCompatibleDC gives to memory DCs made without a reference DC.
std::atomic<LONG> gDefaultWidth{1024}, gDefaultHeight{768};
std::atomic<int> gDefaultDpi{96};

// The DC must already be in the object table, because selecting records its handle with each
// object.
void SelectDefaults(Dc& dc) {
  auto select = [&](Selected& slot, HGDIOBJ object) {
    auto obj = ObjectTable::Get().Find(object, 0);
    ObjectTable::Get().Select(obj.get(), dc.hdc());
    slot = Selected(obj);
  };
  select(dc.state.pen, GetStockObject(BLACK_PEN));
  select(dc.state.brush, GetStockObject(WHITE_BRUSH));
  select(dc.state.font, GetStockObject(SYSTEM_FONT));
  // A memory DC has no surface of its own, so target() needs a bitmap selected from the start.
  if (dc.memory) {
    auto bmp = StockBitmap();
    ObjectTable::Get().Select(bmp.get(), dc.hdc());
    dc.state.bitmap = Selected(bmp);
  }
}

HDC Register(std::shared_ptr<Dc> dc) {
  GetStockObject(WHITE_BRUSH);  // stock objects before the first DC
  // The number comes first: SelectDefaults uses the DC's handle.
  DWORD number = ObjectTable::Get().Add(dc);
  if (number == 0) return nullptr;
  SelectDefaults(*dc);
  return ToHandle<HDC>(number);
}

}  // namespace

Dc::~Dc() {
  if (fontCache.desc) pango_font_description_free(fontCache.desc);
  if (layout) g_object_unref(layout);
  if (pango) g_object_unref(pango);
  // Gives back the reference taken in CreateSurfaceDC. Memory DCs have none; their pixels belong
  // to the selected bitmap.
  if (surface) cairo_surface_destroy(surface);
}

// For a memory DC the answer changes with each bitmap selected, so it should not be kept across a
// selection.
cairo_surface_t* Dc::target() const { return memory ? bitmap()->surface : surface; }

std::shared_ptr<Dc> FindDc(HDC dc) { return Find<Dc>(dc, OBJ_DC); }

HDC CreateSurfaceDC(cairo_surface_t* surface, const SurfaceDcOptions& options) {
  if (surface == nullptr || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto dc = std::make_shared<Dc>();
  // The DC takes its own reference, and the caller keeps and releases theirs. The visible region
  // is copied as well.
  dc->surface = cairo_surface_reference(surface);
  dc->origin = options.origin;
  if (options.visible) dc->visible.reset(cairo_region_copy(options.visible));
  dc->size = options.size;
  // If either side is zero, an image surface supplies both; other surface types keep the size as
  // given.
  if ((dc->size.cx == 0 || dc->size.cy == 0) && cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE) {
    dc->size = SIZE{cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)};
  }
  dc->dpiX = options.dpiX;
  dc->dpiY = options.dpiY;
  dc->technology = options.technology;
  dc->physicalSize = options.physicalSize;
  dc->physicalOffset = options.physicalOffset;
  dc->journalTarget = options.target;
  dc->backdrop = options.backdrop;
  return Register(dc);
}

// Moves the DC to a new origin and visible area together. A null region lifts the restriction, and
// the clip region in the state moves along, being relative to the origin.
BOOL SetSurfaceDcVisible(HDC hdc, POINT origin, const cairo_region_t* visible) {
  auto dc = FindDc(hdc);
  if (!dc) return FALSE;
  dc->origin = origin;
  dc->visible.reset(visible ? cairo_region_copy(visible) : nullptr);
  return TRUE;
}

void SetDefaultDeviceMetrics(SIZE size, int dpi) {
  gDefaultWidth = size.cx;
  gDefaultHeight = size.cy;
  gDefaultDpi = dpi;
}

// Intersects the surface bounds, the visible region and, if asked, the DC's clip region. The
// result is a new region in surface coordinates that the caller owns.
RegionPtr EffectiveClip(const Dc& dc, bool withClipRegion) {
  cairo_surface_t* s = dc.target();
  RegionPtr clip;
  if (cairo_surface_get_type(s) == CAIRO_SURFACE_TYPE_IMAGE) {
    cairo_rectangle_int_t all{0, 0, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)};
    clip.reset(cairo_region_create_rectangle(&all));
  } else {
    // Other surfaces are given a box from -16777216 to 16777216 on both axes, which acts as no
    // limit while leaving room for int arithmetic on the edges.
    cairo_rectangle_int_t all{-(1 << 24), -(1 << 24), 1 << 25, 1 << 25};
    clip.reset(cairo_region_create_rectangle(&all));
  }
  if (dc.visible) cairo_region_intersect(clip.get(), dc.visible.get());
  if (withClipRegion && dc.state.clip) {
    RegionPtr own(cairo_region_copy(dc.state.clip.get()));
    // The clip region is relative to the origin, the visible region is not. With origin (10, 20),
    // a clip starting at (0, 0) starts at (10, 20) here. A copy is moved so the state stays
    // unchanged.
    cairo_region_translate(own.get(), dc.origin.x, dc.origin.y);
    cairo_region_intersect(clip.get(), own.get());
  }
  return clip;
}

void ApplyClip(cairo_t* cr, const cairo_region_t* clip) {
  int n = cairo_region_num_rectangles(clip);
  for (int i = 0; i < n; ++i) {
    cairo_rectangle_int_t r;
    cairo_region_get_rectangle(clip, i, &r);
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
  }
  // An empty region adds no rectangles, and clipping to an empty path shuts out all drawing, which
  // is what is wanted. The clip narrows the one `cr` already has.
  cairo_clip(cr);
}

}  // namespace gdi

using namespace gdi;

HDC CreateCompatibleDC(HDC reference) {
  auto dc = std::make_shared<Dc>();
  dc->memory = true;
  dc->size = SIZE{gDefaultWidth.load(), gDefaultHeight.load()};
  dc->dpiX = dc->dpiY = gDefaultDpi.load();
  if (reference != nullptr) {
    auto ref = FindDc(reference);
    if (!ref) return nullptr;
    dc->dpiX = ref->dpiX;
    dc->dpiY = ref->dpiY;
    // Only the resolution is taken from a memory DC; the new DC then keeps the default size.
    if (!ref->memory) dc->size = ref->size;
  }
  return Register(dc);
}

BOOL DeleteDC(HDC hdc) {
  auto dc = FindDc(hdc);
  if (!dc) return FALSE;
  // The selected objects are let go with the DC's states.
  dc->saved.clear();
  // Clearing the states here releases the objects even if another shared pointer keeps the Dc
  // itself alive for a while.
  dc->state = DcState();
  return ObjectTable::Get().Delete(hdc, OBJ_DC);
}

int SaveDC(HDC hdc) {
  auto dc = FindDc(hdc);
  if (!dc) return 0;
  // Stores a copy and leaves the current state in force. The depth returned is the level RestoreDC
  // accepts.
  dc->saved.push_back(dc->state);
  return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int saved) {
  auto dc = FindDc(hdc);
  if (!dc) return FALSE;
  int depth = static_cast<int>(dc->saved.size());
  // Negative values count back from the newest: at depth 3, -1 gives level 3 and -3 gives level 1,
  // while -4 gives 0 and is refused.
  int level = saved < 0 ? depth + saved + 1 : saved;
  if (level < 1 || level > depth) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Must come before the resize, which removes the restored level along with those above it.
  dc->state = dc->saved[static_cast<size_t>(level - 1)];
  dc->saved.resize(static_cast<size_t>(level - 1));
  return TRUE;
}

int GetDeviceCaps(HDC hdc, int index) {
  auto dc = FindDc(hdc);
  if (!dc) return 0;
  SIZE size = dc->size;
  switch (index) {
    case DRIVERVERSION: return 0x4000;
    case TECHNOLOGY: return dc->technology;
    case HORZRES: return size.cx;
    case VERTRES: return size.cy;
    // Millimetres at 25.4 per inch in whole numbers: 1024 pixels at 96 dpi give 260096 / 960 =
    // 270.
    case HORZSIZE: return size.cx * 254 / (dc->dpiX * 10);
    case VERTSIZE: return size.cy * 254 / (dc->dpiY * 10);
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    // The value Windows gives for devices with more than 8 bits per pixel.
    case NUMCOLORS: return -1;
    case SIZEPALETTE: return 0;
    case LOGPIXELSX: return dc->dpiX;
    case LOGPIXELSY: return dc->dpiY;
    case RASTERCAPS:
      return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
    case SHADEBLENDCAPS: return SB_CONST_ALPHA | SB_PIXEL_ALPHA;
    // The page metrics apply to printers; other technologies answer 0.
    case PHYSICALWIDTH: return dc->technology == DT_RASPRINTER ? dc->physicalSize.cx : 0;
    case PHYSICALHEIGHT: return dc->technology == DT_RASPRINTER ? dc->physicalSize.cy : 0;
    case PHYSICALOFFSETX: return dc->technology == DT_RASPRINTER ? dc->physicalOffset.x : 0;
    case PHYSICALOFFSETY: return dc->technology == DT_RASPRINTER ? dc->physicalOffset.y : 0;
    default: return 0;
  }
}

namespace {

// Get-and-set of one state field; failure answers `bad`.
template <class T, class V>
T Exchange(HDC hdc, T DcState::*field, V value, T bad) {
  // `bad` has to be a value the field never holds, or callers could not tell a failure from a
  // previous setting.
  auto dc = FindDc(hdc);
  if (!dc) return bad;
  T previous = dc->state.*field;
  dc->state.*field = static_cast<T>(value);
  return previous;
}

template <class T>
T Read(HDC hdc, T DcState::*field, T bad) {
  auto dc = FindDc(hdc);
  return dc ? dc->state.*field : bad;
}

}  // namespace

COLORREF SetTextColor(HDC dc, COLORREF color) {
  // Dropping the top byte means a stored colour can never equal CLR_INVALID, the failure answer.
  return Exchange(dc, &DcState::textColor, color & 0xFFFFFF, CLR_INVALID);
}
COLORREF GetTextColor(HDC dc) { return Read(dc, &DcState::textColor, CLR_INVALID); }
COLORREF SetBkColor(HDC dc, COLORREF color) {
  return Exchange(dc, &DcState::bkColor, color & 0xFFFFFF, CLR_INVALID);
}
COLORREF GetBkColor(HDC dc) { return Read(dc, &DcState::bkColor, CLR_INVALID); }

int SetBkMode(HDC dc, int mode) {
  // Checked before the exchange, so a refused mode leaves the state alone. 0 is free to mean
  // failure because neither mode is 0.
  if (mode != OPAQUE && mode != TRANSPARENT) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return Exchange(dc, &DcState::bkMode, mode, 0);
}
int GetBkMode(HDC dc) { return Read(dc, &DcState::bkMode, 0); }

int SetROP2(HDC dc, int rop2) {
  if (rop2 < R2_BLACK || rop2 > R2_WHITE) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return Exchange(dc, &DcState::rop2, rop2, 0);
}
int GetROP2(HDC dc) { return Read(dc, &DcState::rop2, 0); }

UINT SetTextAlign(HDC dc, UINT align) { return Exchange(dc, &DcState::align, align, GDI_ERROR); }
UINT GetTextAlign(HDC dc) { return Read(dc, &DcState::align, GDI_ERROR); }

int SetStretchBltMode(HDC dc, int mode) {
  if (mode < BLACKONWHITE || mode > HALFTONE) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return Exchange(dc, &DcState::stretchMode, mode, 0);
}
int GetStretchBltMode(HDC dc) { return Read(dc, &DcState::stretchMode, 0); }

BOOL SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT previous) {
  auto dc = FindDc(hdc);
  if (!dc) return FALSE;
  // The old origin is optional for the caller and has to be read before it is overwritten.
  if (previous) *previous = dc->state.brushOrg;
  dc->state.brushOrg = POINT{x, y};
  return TRUE;
}
