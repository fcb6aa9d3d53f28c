// Pens, brushes, fonts, stock objects, and the calls common to every object.
#include <cstring>
#include <mutex>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"

namespace gdi {

// Makes pens, brushes and fonts, keeps a set of stock objects, and serves the calls that work on
// handles of several kinds. Creation calls fill a shared object and pass it to Register, which
// puts it in the one ObjectTable and turns its number into a handle. Later calls look the handle
// up in that table and branch on the object's tag. Selecting goes through Swap, which replaces a
// slot in the DC's state and hands back the earlier handle. ShareRegion takes over the caller's
// reference to a cairo region and drops it when the last sharer goes.
SharedRegion ShareRegion(cairo_region_t* region) { return SharedRegion(region, cairo_region_destroy); }

namespace {

template <class T>
HGDIOBJ Register(std::shared_ptr<T> obj, bool stock = false) {
  // The table answers 0 when it cannot take the object; callers then see a null handle.
  DWORD number = ObjectTable::Get().Add(std::move(obj), stock);
  return number ? ToHandle<HGDIOBJ>(number) : nullptr;
}

std::shared_ptr<Pen> MakePen(UINT style, int width, COLORREF color) {
  auto pen = std::make_shared<Pen>();
  // A negative width is stored as 0, and the mask drops the top byte of the colour, so 0x02FF0000
  // is kept as 0xFF0000.
  pen->log = LOGPEN{style, POINT{width < 0 ? 0 : width, 0}, color & 0xFFFFFF};
  return pen;
}

std::shared_ptr<Brush> MakeBrush(UINT style, COLORREF color) {
  auto brush = std::make_shared<Brush>();
  brush->log = LOGBRUSH{style, color & 0xFFFFFF, 0};
  return brush;
}

std::shared_ptr<Font> MakeFont(LONG height, LONG weight, const wchar_t* face, BYTE pitch) {
  auto font = std::make_shared<Font>();
  font->log.lfHeight = height;
  font->log.lfWeight = weight;
  font->log.lfCharSet = DEFAULT_CHARSET;
  font->log.lfPitchAndFamily = pitch;
  // The stock face names are short, so wcsncpy pads the rest of its LF_FACESIZE - 1 characters
  // with zeros.
  wcsncpy(font->log.lfFaceName, face, LF_FACESIZE - 1);
  return font;
}

struct StockObjects {
  // Indexed by the stock constants themselves. A slot that Stock() does not fill stays null, and
  // GetStockObject returns that null.
  HGDIOBJ objects[18] = {};
  // Has no slot in the array above; code reaches it through StockBitmap instead.
  std::shared_ptr<Bitmap> bitmap;
};

// The set is built on the first call, and C++ runs a local static's initialiser once even when
// threads race for it. It is not deleted, so the reference stays valid during program exit.
StockObjects& Stock() {
  static StockObjects* stock = [] {
    auto* s = new StockObjects;
    s->objects[WHITE_BRUSH] = Register(MakeBrush(BS_SOLID, RGB(255, 255, 255)), true);
    s->objects[LTGRAY_BRUSH] = Register(MakeBrush(BS_SOLID, RGB(192, 192, 192)), true);
    s->objects[GRAY_BRUSH] = Register(MakeBrush(BS_SOLID, RGB(128, 128, 128)), true);
    s->objects[DKGRAY_BRUSH] = Register(MakeBrush(BS_SOLID, RGB(64, 64, 64)), true);
    s->objects[BLACK_BRUSH] = Register(MakeBrush(BS_SOLID, RGB(0, 0, 0)), true);
    s->objects[NULL_BRUSH] = Register(MakeBrush(BS_NULL, 0), true);
    s->objects[WHITE_PEN] = Register(MakePen(PS_SOLID, 0, RGB(255, 255, 255)), true);
    s->objects[BLACK_PEN] = Register(MakePen(PS_SOLID, 0, RGB(0, 0, 0)), true);
    s->objects[NULL_PEN] = Register(MakePen(PS_NULL, 0, 0), true);
    s->objects[OEM_FIXED_FONT] = Register(MakeFont(-12, FW_NORMAL, L"Courier New", FIXED_PITCH), true);
    // Aliases share one handle, so the three fixed fonts compare equal.
    s->objects[ANSI_FIXED_FONT] = s->objects[OEM_FIXED_FONT];
    s->objects[SYSTEM_FIXED_FONT] = s->objects[OEM_FIXED_FONT];
    s->objects[ANSI_VAR_FONT] = Register(MakeFont(-12, FW_NORMAL, L"MS Sans Serif", VARIABLE_PITCH), true);
    s->objects[SYSTEM_FONT] = Register(MakeFont(-16, FW_BOLD, L"System", VARIABLE_PITCH), true);
    s->objects[DEVICE_DEFAULT_FONT] = s->objects[SYSTEM_FONT];
    s->objects[DEFAULT_GUI_FONT] = Register(MakeFont(-12, FW_NORMAL, L"MS Shell Dlg", VARIABLE_PITCH), true);
    auto bitmap = std::make_shared<Bitmap>();
    bitmap->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    // The surface holds 32-bit pixels while the recorded depth is 1; GetObjectW reports this
    // recorded depth.
    bitmap->bitsPixel = 1;
    s->bitmap = bitmap;
    Register(bitmap, true);
    return s;
  }();
  return *stock;
}

}  // namespace

std::shared_ptr<Bitmap> StockBitmap() { return Stock().bitmap; }

}  // namespace gdi

using namespace gdi;

HGDIOBJ GetStockObject(int index) {
  // The bound comes from the array size: with 18 slots, 17 is the last index accepted.
  if (index < 0 || index >= static_cast<int>(std::size(Stock().objects))) return nullptr;
  return Stock().objects[index];
}

HPEN CreatePen(int style, int width, COLORREF color) {
  // Only the bits under PS_STYLE_MASK are judged, and styles above PS_INSIDEFRAME are refused.
  // MakePen receives the whole style value.
  if ((style & PS_STYLE_MASK) > PS_INSIDEFRAME) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return static_cast<HPEN>(Register(MakePen(static_cast<UINT>(style), width, color)));
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
  if (pen == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor);
}

HBRUSH CreateSolidBrush(COLORREF color) { return static_cast<HBRUSH>(Register(MakeBrush(BS_SOLID, color))); }

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
  auto bmp = Find<Bitmap>(bitmap, OBJ_BITMAP);
  if (!bmp) return nullptr;
  auto brush = MakeBrush(BS_PATTERN, 0);
  // The brush keeps its own copy: the bitmap may be deleted while the brush lives.
  cairo_surface_flush(bmp->surface);
  brush->pattern = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bmp->width(), bmp->height());
  cairo_t* cr = cairo_create(brush->pattern);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, bmp->surface, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  // Only the handle value is recorded, so that GetObjectW can report it. It gives no claim on the
  // bitmap and may outlive it.
  brush->log.lbHatch = reinterpret_cast<ULONG_PTR>(bitmap);
  return static_cast<HBRUSH>(Register(brush));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
  if (brush == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  switch (brush->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(brush->lbColor);
    case BS_NULL: return static_cast<HBRUSH>(Register(MakeBrush(BS_NULL, 0)));
    // For this style lbHatch carries a bitmap handle, the same field CreatePatternBrush fills in.
    case BS_PATTERN: return CreatePatternBrush(reinterpret_cast<HBITMAP>(brush->lbHatch));
    default: SetLastError(ERROR_NOT_SUPPORTED); return nullptr;
  }
}

HFONT CreateFontIndirectW(const LOGFONTW* font) {
  if (font == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto obj = std::make_shared<Font>();
  obj->log = *font;
  // The caller's array may use all LF_FACESIZE characters with no terminator; the last one is
  // given up to end the string.
  obj->log.lfFaceName[LF_FACESIZE - 1] = L'\0';
  return static_cast<HFONT>(Register(obj));
}

HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                  DWORD quality, DWORD pitchAndFamily, LPCWSTR faceName) {
  LOGFONTW lf{};
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = static_cast<BYTE>(italic);
  lf.lfUnderline = static_cast<BYTE>(underline);
  lf.lfStrikeOut = static_cast<BYTE>(strikeOut);
  lf.lfCharSet = static_cast<BYTE>(charSet);
  lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
  lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
  lf.lfQuality = static_cast<BYTE>(quality);
  lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
  // The structure starts zeroed and the copy stops one short, so the name is always terminated. A
  // null name leaves it empty.
  if (faceName) wcsncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
  return CreateFontIndirectW(&lf);
}

BOOL DeleteObject(HGDIOBJ object) {
  Stock();  // stock objects exist before any handle is judged
  // A tag of 0 sets no type here, so the object's own tag is examined below.
  auto obj = ObjectTable::Get().Find(object, 0);
  if (!obj) return FALSE;
  // DCs and icons share the table but are not deleted through this call; the handle stays
  // registered.
  if (obj->tag() == OBJ_DC || obj->tag() == Icon::kTag) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return ObjectTable::Get().Delete(object, obj->tag());
}

DWORD GetObjectType(HGDIOBJ object) {
  auto obj = ObjectTable::Get().Find(object, 0);
  if (!obj || obj->tag() == Icon::kTag) return 0;
  // Both kinds of DC carry the same tag, so the memory flag decides which type is reported.
  if (obj->tag() == OBJ_DC) return static_cast<Dc*>(obj.get())->memory ? OBJ_MEMDC : OBJ_DC;
  return static_cast<DWORD>(obj->tag());
}

namespace {

template <class T>
int CopyOut(const T& value, int size, LPVOID buffer) {
  // A null buffer asks for the size needed, whatever size was passed.
  if (buffer == nullptr) return sizeof(T);
  // A short buffer gets the leading bytes only: size 4 on a LOGPEN copies just the style and
  // returns 4. Zero or negative sizes copy nothing.
  int n = size < static_cast<int>(sizeof(T)) ? size : static_cast<int>(sizeof(T));
  if (n <= 0) return 0;
  std::memcpy(buffer, &value, static_cast<size_t>(n));
  return n;
}

// Describes the bitmap by its recorded depth, not its 32-bit storage. At 1 bit and width 10 a row
// is (10 + 15) / 16 * 2 = 2 bytes. GetObjectW replaces that row size for DIB sections.
BITMAP BitmapRecord(const Bitmap& bmp) {
  BITMAP bm{};
  bm.bmWidth = bmp.width();
  bm.bmHeight = bmp.height();
  bm.bmPlanes = 1;
  bm.bmBitsPixel = static_cast<WORD>(bmp.bitsPixel);
  // Rows are padded to 16 bits in BITMAP records.
  bm.bmWidthBytes = ((bm.bmWidth * bmp.bitsPixel + 15) / 16) * 2;
  bm.bmBits = bmp.dib ? bmp.dibBits : nullptr;
  return bm;
}

}  // namespace

int GetObjectW(HGDIOBJ object, int size, LPVOID buffer) {
  auto obj = ObjectTable::Get().Find(object, 0);
  if (!obj) return 0;
  switch (obj->tag()) {
    case OBJ_PEN: return CopyOut(static_cast<Pen*>(obj.get())->log, size, buffer);
    case OBJ_BRUSH: return CopyOut(static_cast<Brush*>(obj.get())->log, size, buffer);
    case OBJ_FONT: return CopyOut(static_cast<Font*>(obj.get())->log, size, buffer);
    case OBJ_BITMAP: {
      auto* bmp = static_cast<Bitmap*>(obj.get());
      // Finishes pending cairo drawing, since the record may hand out a pointer straight to the
      // pixels.
      cairo_surface_flush(bmp->surface);
      // A DIB section gives the larger record when the size is being queried or the buffer can
      // hold all of it; a smaller buffer falls through to the plain BITMAP.
      if (bmp->dib && (buffer == nullptr || size >= static_cast<int>(sizeof(DIBSECTION)))) {
        DIBSECTION ds{};
        ds.dsBm = BitmapRecord(*bmp);
        // Section rows are reported at four bytes a pixel, so width 3 gives 12 whatever the
        // recorded depth.
        ds.dsBm.bmWidthBytes = bmp->width() * 4;
        ds.dsBmih = bmp->header;
        return CopyOut(ds, size, buffer);
      }
      BITMAP bm = BitmapRecord(*bmp);
      if (bmp->dib) bm.bmWidthBytes = bmp->width() * 4;
      return CopyOut(bm, size, buffer);
    }
    case OBJ_REGION: return 0;
    default: SetLastError(ERROR_INVALID_HANDLE); return 0;
  }
}

namespace {

// Puts an object into one slot of the DC. The table is asked first, and a refusal leaves the slot
// as it was.
HGDIOBJ Swap(Dc& dc, Selected& slot, std::shared_ptr<GdiObject> obj) {
  if (!ObjectTable::Get().Select(obj.get(), dc.hdc())) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Must be read before the slot is cleared, or the handle to return is lost.
  HGDIOBJ previous = ToHandle<HGDIOBJ>(slot.handle());
  // Lets go of the old selection before the new one is constructed; a single assignment would
  // construct the new one first and release the old one after it.
  slot = Selected();
  slot = Selected(std::move(obj));
  return previous;
}

}  // namespace

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
  auto dc = FindDc(hdc);
  if (!dc) return nullptr;
  auto obj = ObjectTable::Get().Find(object, 0);
  if (!obj) return nullptr;
  switch (obj->tag()) {
    case OBJ_PEN: return Swap(*dc, dc->state.pen, obj);
    case OBJ_BRUSH: return Swap(*dc, dc->state.brush, obj);
    case OBJ_FONT: return Swap(*dc, dc->state.font, obj);
    case OBJ_BITMAP:
      // Bitmaps go into memory DCs only; other DCs keep their own surface.
      if (!dc->memory) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
      }
      return Swap(*dc, dc->state.bitmap, obj);
    case OBJ_REGION: {
      int kind = SelectClipRgn(hdc, static_cast<HRGN>(object));
      // For a region the result is the integer from SelectClipRgn cast to a handle, not a previous
      // object. Callers must not select or delete it.
      return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(kind));
    }
    default: SetLastError(ERROR_INVALID_HANDLE); return nullptr;
  }
}

// Reads the same slots that Swap fills. Regions are not kept in such a slot, so asking for one
// fails as an invalid parameter.
HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
  auto dc = FindDc(hdc);
  if (!dc) return nullptr;
  switch (type) {
    case OBJ_PEN: return ToHandle<HGDIOBJ>(dc->state.pen.handle());
    case OBJ_BRUSH: return ToHandle<HGDIOBJ>(dc->state.brush.handle());
    case OBJ_FONT: return ToHandle<HGDIOBJ>(dc->state.font.handle());
    case OBJ_BITMAP: return ToHandle<HGDIOBJ>(dc->state.bitmap.handle());
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
  }
}
