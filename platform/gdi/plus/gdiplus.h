// The GDI+ subset the skin engine draws and converts images with, on cairo,
// gdk-pixbuf and giflib: 32-bit ARGB bitmaps, a graphics object on a bitmap or
// a DC, stretched drawing with a colour key, filled paths of arcs and lines,
// thumbnails, loading from files and streams (bmp, jpeg, png, gif, ico, tiff),
// encoders found by MIME type, and icons made from bitmaps.
//
// Objects keep the status of their last failing call (GetLastStatus); a
// constructor that fails leaves it set and the object empty.
#pragma once

#include <memory>
#include <vector>

#include "platform/gdi/gdi_types.h"
#include "platform/win/stream.h"

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo cairo_t;

namespace Gdiplus {

typedef float REAL;
typedef DWORD ARGB;
typedef INT PixelFormat;

enum Status {
  Ok = 0,
  GenericError = 1,
  InvalidParameter = 2,
  OutOfMemory = 3,
  ObjectBusy = 4,
  InsufficientBuffer = 5,
  NotImplemented = 6,
  Win32Error = 7,
  WrongState = 8,
  Aborted = 9,
  FileNotFound = 10,
  ValueOverflow = 11,
  AccessDenied = 12,
  UnknownImageFormat = 13,
  FontFamilyNotFound = 14,
  FontStyleNotFound = 15,
  NotTrueTypeFont = 16,
  UnsupportedGdiplusVersion = 17,
  GdiplusNotInitialized = 18,
  PropertyNotFound = 19,
  PropertyNotSupported = 20,
};

enum Unit {
  UnitWorld = 0,
  UnitDisplay = 1,
  UnitPixel = 2,
  UnitPoint = 3,
  UnitInch = 4,
  UnitDocument = 5,
  UnitMillimeter = 6
};
enum FillMode { FillModeAlternate = 0, FillModeWinding = 1 };
enum ColorAdjustType {
  ColorAdjustTypeDefault = 0,
  ColorAdjustTypeBitmap = 1,
  ColorAdjustTypeBrush = 2,
  ColorAdjustTypePen = 3,
  ColorAdjustTypeText = 4
};

constexpr PixelFormat PixelFormat24bppRGB = 0x00021808;
constexpr PixelFormat PixelFormat32bppRGB = 0x00022009;
constexpr PixelFormat PixelFormat32bppARGB = 0x0026200A;
constexpr PixelFormat PixelFormat32bppPARGB = 0x000E200B;

class Color {
 public:
  Color() : argb_(0xFF000000) {}
  Color(BYTE r, BYTE g, BYTE b) : argb_(MakeARGB(255, r, g, b)) {}
  Color(BYTE a, BYTE r, BYTE g, BYTE b) : argb_(MakeARGB(a, r, g, b)) {}
  Color(ARGB argb) : argb_(argb) {}  // NOLINT: as the original converts
  BYTE GetA() const { return static_cast<BYTE>(argb_ >> 24); }
  BYTE GetR() const { return static_cast<BYTE>(argb_ >> 16); }
  BYTE GetG() const { return static_cast<BYTE>(argb_ >> 8); }
  BYTE GetB() const { return static_cast<BYTE>(argb_); }
  ARGB GetValue() const { return argb_; }
  void SetValue(ARGB argb) { argb_ = argb; }
  // An opaque colour from a Windows colour (red in the low byte).
  void SetFromCOLORREF(COLORREF c) { argb_ = MakeARGB(255, GetRValue(c), GetGValue(c), GetBValue(c)); }
  COLORREF ToCOLORREF() const { return RGB(GetR(), GetG(), GetB()); }
  static ARGB MakeARGB(BYTE a, BYTE r, BYTE g, BYTE b) {
    return (static_cast<ARGB>(a) << 24) | (static_cast<ARGB>(r) << 16) | (static_cast<ARGB>(g) << 8) | b;
  }

 private:
  ARGB argb_;
};

struct Rect {
  Rect() = default;
  Rect(INT x, INT y, INT w, INT h) : X(x), Y(y), Width(w), Height(h) {}
  INT X = 0, Y = 0, Width = 0, Height = 0;
};

struct GdiplusStartupInput {
  UINT GdiplusVersion = 1;
  void* DebugEventCallback = nullptr;
  BOOL SuppressBackgroundThread = FALSE;
  BOOL SuppressExternalCodecs = FALSE;
};
struct GdiplusStartupOutput {
  void* NotificationHook = nullptr;
  void* NotificationUnhook = nullptr;
};
Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output);
void GdiplusShutdown(ULONG_PTR token);

struct ImageCodecInfo {
  CLSID Clsid;
  GUID FormatID;
  const WCHAR* CodecName;
  const WCHAR* DllName;
  const WCHAR* FormatDescription;
  const WCHAR* FilenameExtension;
  const WCHAR* MimeType;
  DWORD Flags;
  DWORD Version;
  DWORD SigCount;
  DWORD SigSize;
  const BYTE* SigPattern;
  const BYTE* SigMask;
};

// The encoders: bmp, jpeg, gif, tiff, png and ico. The records and their
// texts fill the caller's buffer of the size GetImageEncodersSize gave.
Status GetImageEncodersSize(UINT* numEncoders, UINT* size);
Status GetImageEncoders(UINT numEncoders, UINT size, ImageCodecInfo* encoders);

struct EncoderParameters;  // accepted and ignored: encoders use their defaults
typedef BOOL (*GetThumbnailImageAbort)(void* callbackData);

class Graphics;

class Image {
 public:
  static Image* FromFile(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);
  static Image* FromStream(IStream* stream, BOOL useEmbeddedColorManagement = FALSE);
  Image(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);
  Image(IStream* stream, BOOL useEmbeddedColorManagement = FALSE);
  virtual ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  UINT GetWidth();
  UINT GetHeight();
  PixelFormat GetPixelFormat();
  Image* Clone();
  Image* GetThumbnailImage(UINT thumbWidth, UINT thumbHeight, GetThumbnailImageAbort callback = nullptr,
                           void* callbackData = nullptr);
  Status Save(const WCHAR* filename, const CLSID* clsidEncoder, const EncoderParameters* params = nullptr);
  Status GetLastStatus();

  // The pixels: an ARGB32 premultiplied cairo image, or null for an empty image.
  cairo_surface_t* Surface() const { return surface_; }

 protected:
  Image() = default;
  explicit Image(cairo_surface_t* surface, PixelFormat format = PixelFormat32bppARGB);
  Status SetStatus(Status s) {
    if (s != Ok) lastStatus_ = s;
    return s;
  }
  void Adopt(cairo_surface_t* surface, PixelFormat format);

  cairo_surface_t* surface_ = nullptr;
  PixelFormat format_ = PixelFormat32bppARGB;
  Status lastStatus_ = Ok;

  friend class Graphics;
};

class Bitmap : public Image {
 public:
  Bitmap(INT width, INT height, PixelFormat format = PixelFormat32bppARGB);
  Bitmap(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);
  Bitmap(IStream* stream, BOOL useEmbeddedColorManagement = FALSE);
  static Bitmap* FromFile(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);
  static Bitmap* FromStream(IStream* stream, BOOL useEmbeddedColorManagement = FALSE);

  Status GetPixel(INT x, INT y, Color* color);
  Status SetPixel(INT x, INT y, const Color& color);
  // An icon of the bitmap's size; the caller destroys it with DestroyIcon.
  Status GetHICON(HICON* icon);
  // A 32-bit bitmap of the pixels over the background colour.
  Status GetHBITMAP(const Color& background, HBITMAP* bitmap);

 private:
  friend class Image;
  explicit Bitmap(cairo_surface_t* surface, PixelFormat format) : Image(surface, format) {}
};

class Brush {
 public:
  virtual ~Brush() = default;
  virtual Brush* Clone() const = 0;
  Status GetLastStatus() const { return lastStatus_; }
  // Internal: makes the brush cr's source.
  virtual void Apply(cairo_t* cr) const = 0;

 protected:
  Status lastStatus_ = Ok;
};

class SolidBrush : public Brush {
 public:
  explicit SolidBrush(const Color& color) : color_(color) {}
  Brush* Clone() const override { return new SolidBrush(color_); }
  Status GetColor(Color* color) const;
  Status SetColor(const Color& color);
  void Apply(cairo_t* cr) const override;

 private:
  Color color_;
};

class GraphicsPath {
 public:
  explicit GraphicsPath(FillMode fillMode = FillModeAlternate) : fillMode_(fillMode) {}
  // Angles in degrees, clockwise from the x axis; each segment joins the figure's last point.
  Status AddArc(INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle);
  Status AddArc(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
  Status AddLine(INT x1, INT y1, INT x2, INT y2);
  Status AddLine(REAL x1, REAL y1, REAL x2, REAL y2);
  Status StartFigure();
  Status CloseFigure();
  FillMode GetFillMode() const { return fillMode_; }
  Status GetLastStatus() const { return lastStatus_; }
  // Internal: replays the figures into cr.
  void Replay(cairo_t* cr) const;

 private:
  struct Segment {
    enum Kind { kArc, kLine, kStart, kClose } kind;
    REAL a, b, c, d, e, f;
  };
  std::vector<Segment> segments_;
  FillMode fillMode_;
  Status lastStatus_ = Ok;
};

class ImageAttributes {
 public:
  // Pixels whose red, green and blue lie between the two colours' become transparent.
  Status SetColorKey(const Color& low, const Color& high, ColorAdjustType type = ColorAdjustTypeDefault);
  Status ClearColorKey(ColorAdjustType type = ColorAdjustTypeDefault);
  bool HasColorKey() const { return keyed_; }
  const Color& KeyLow() const { return low_; }
  const Color& KeyHigh() const { return high_; }

 private:
  bool keyed_ = false;
  Color low_, high_;
};

class Graphics {
 public:
  static Graphics* FromHDC(HDC dc);
  static Graphics* FromImage(Image* image);
  explicit Graphics(HDC dc);
  explicit Graphics(Image* image);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  Status DrawImage(Image* image, INT x, INT y);
  Status DrawImage(Image* image, INT x, INT y, INT width, INT height);
  // The source rectangle stretched into the destination; only pixel units.
  Status DrawImage(Image* image, const Rect& dest, INT srcX, INT srcY, INT srcWidth, INT srcHeight,
                   Unit srcUnit, const ImageAttributes* attributes = nullptr,
                   GetThumbnailImageAbort callback = nullptr, void* callbackData = nullptr);
  Status FillPath(const Brush* brush, const GraphicsPath* path);
  Status FillRectangle(const Brush* brush, INT x, INT y, INT width, INT height);
  Status Clear(const Color& color);
  Status GetLastStatus();

 private:
  // A cairo context clipped and placed for drawing, or null.
  cairo_t* Begin();
  void End(cairo_t* cr);
  Status SetStatus(Status s) {
    if (s != Ok) lastStatus_ = s;
    return s;
  }

  HDC dc_ = nullptr;
  Image* image_ = nullptr;
  Status lastStatus_ = Ok;
};

}  // namespace Gdiplus
