// Internal: the GDI object kinds behind the handles, and a DC's state.
#pragma once

#include <cairo.h>

#include <memory>
#include <vector>

#include "platform/gdi/object_table.h"
#include "platform/gdi/surface_dc.h"

typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;
typedef struct _PangoFontDescription PangoFontDescription;

namespace gdi {

struct RegionDeleter {
  void operator()(cairo_region_t* r) const { cairo_region_destroy(r); }
};
using RegionPtr = std::unique_ptr<cairo_region_t, RegionDeleter>;
using SharedRegion = std::shared_ptr<cairo_region_t>;
SharedRegion ShareRegion(cairo_region_t* region);

class Pen : public GdiObject {
 public:
  Pen() : GdiObject(OBJ_PEN) {}
  LOGPEN log{};
};

class Bitmap;

class Brush : public GdiObject {
 public:
  Brush() : GdiObject(OBJ_BRUSH) {}
  LOGBRUSH log{};
  cairo_surface_t* pattern = nullptr;  // BS_PATTERN: a copy of the bitmap's pixels
  ~Brush() override {
    if (pattern) cairo_surface_destroy(pattern);
  }
};

class Font : public GdiObject {
 public:
  Font() : GdiObject(OBJ_FONT) {}
  LOGFONTW log{};
};

class Bitmap : public GdiObject {
 public:
  Bitmap() : GdiObject(OBJ_BITMAP) {}
  ~Bitmap() override;
  cairo_surface_t* surface = nullptr;  // ARGB32 image
  int bitsPixel = 32;                  // as reported; the pixels are always ARGB32
  bool dib = false;
  BITMAPINFOHEADER header{};  // DIB sections
  unsigned char* dibBits = nullptr;
  int width() const { return cairo_image_surface_get_width(surface); }
  int height() const { return cairo_image_surface_get_height(surface); }
};

class Region : public GdiObject {
 public:
  Region() : GdiObject(OBJ_REGION), rgn(cairo_region_create()) {}
  RegionPtr rgn;
};

class Icon : public GdiObject {
 public:
  static constexpr int kTag = 0x20;
  Icon() : GdiObject(kTag) {}
  BOOL isIcon = TRUE;
  POINT hotspot{0, 0};
  std::shared_ptr<Bitmap> color, mask;  // own copies; no colour: the mask holds both halves
};

// What SaveDC keeps.
struct DcState {
  Selected pen, brush, font, bitmap;
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  int rop2 = R2_COPYPEN;
  UINT align = TA_LEFT | TA_TOP;
  int mapMode = MM_TEXT;
  int stretchMode = BLACKONWHITE;
  POINT viewportOrg{0, 0};
  POINT windowOrg{0, 0};
  SIZE viewportExt{1, 1};
  SIZE windowExt{1, 1};
  POINT position{0, 0};
  POINT brushOrg{0, 0};
  SharedRegion clip;  // device units; null: no clip region
};

// Text metrics of a font in device pixels.
struct FontMetrics {
  int ascent, descent, height, internalLeading, aveCharWidth, maxCharWidth;
  double exactHeight;  // ascent + descent before rounding
};

class Dc : public GdiObject {
 public:
  Dc() : GdiObject(OBJ_DC) {}
  ~Dc() override;

  HDC hdc() const { return ToHandle<HDC>(handle()); }
  // The surface drawn on: the selected bitmap's for a memory DC.
  cairo_surface_t* target() const;
  bool isImage() const { return cairo_surface_get_type(target()) == CAIRO_SURFACE_TYPE_IMAGE; }
  Bitmap* bitmap() const { return static_cast<Bitmap*>(state.bitmap.get()); }
  Pen* pen() const { return static_cast<Pen*>(state.pen.get()); }
  Brush* brush() const { return static_cast<Brush*>(state.brush.get()); }
  Font* font() const { return static_cast<Font*>(state.font.get()); }

  bool memory = false;
  cairo_surface_t* surface = nullptr;  // surface DCs: referenced
  POINT origin{0, 0};                  // the DC's device (0,0) on the surface
  RegionPtr visible;                   // surface coordinates; null: the whole surface
  SIZE size{0, 0};                     // surface DCs: device size (HORZRES, VERTRES)
  int dpiX = 96, dpiY = 96;
  int technology = DT_RASDISPLAY;
  SIZE physicalSize{0, 0};
  POINT physicalOffset{0, 0};
  const void* journalTarget = nullptr;
  // Surface DCs above the screen: what shows below (SurfaceDcOptions::backdrop).
  Backdrop backdrop;

  DcState state;
  std::vector<DcState> saved;

  PangoContext* pango = nullptr;  // made on first text use; one layout reused
  PangoLayout* layout = nullptr;
  // The selected font at the current scale, kept until either changes. The
  // font is known by its LOGFONT: a handle number comes round again once its
  // slot's counter wraps, and a DC may outlive many fonts.
  struct FontCache {
    LOGFONTW font{};
    double scale = 0;
    PangoFontDescription* desc = nullptr;
    bool haveMetrics = false;
    FontMetrics metrics{};
  } fontCache;
};

std::shared_ptr<Dc> FindDc(HDC dc);

// Logical to DC device coordinates and back, by the mapping mode.
POINT ToDevice(const Dc& dc, LONG x, LONG y);
POINT ToLogical(const Dc& dc, LONG x, LONG y);
// A logical length along x or y in device units (absolute value).
double ScaleX(const Dc& dc, double length);
double ScaleY(const Dc& dc, double length);
RECT ToDeviceRect(const Dc& dc, const RECT& logical);  // normalised

// The area drawing may touch, in surface coordinates: surface bounds, visible
// region, clip region.
RegionPtr EffectiveClip(const Dc& dc, bool withClipRegion = true);
// Clips cr to the effective clip.
void ApplyClip(cairo_t* cr, const cairo_region_t* clip);

// The DC that a memory DC starts with: 1x1 monochrome.
std::shared_ptr<Bitmap> StockBitmap();

}  // namespace gdi
