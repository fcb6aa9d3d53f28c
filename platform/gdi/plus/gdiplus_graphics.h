// GDI+ drawing: brushes, pens, paths, image attributes (colour key and colour
// matrix) and the graphics object that draws them on a DC or an image.
//
// Geometry follows GDI+'s default modes: fills cover the pixels whose centres
// lie inside the shape (FillRectangle(0, 0, 10, 10) fills 10 x 10 pixels),
// lines and outlines run through pixel centres and include both end points,
// so DrawRectangle(0, 0, 10, 10) covers 11 x 11 pixels. Nothing is
// antialiased unless SmoothingModeAntiAlias (or HighQuality) is set.
#pragma once

#include <vector>

#include "platform/gdi/plus/gdiplus_image.h"

typedef struct _cairo cairo_t;

namespace Gdiplus {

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

class Pen {
 public:
  // Widths below one pixel draw one pixel wide.
  explicit Pen(const Color& color, REAL width = 1.0f) : color_(color), width_(width) {}
  Pen* Clone() const { return new Pen(*this); }
  Status GetColor(Color* color) const;
  Status SetColor(const Color& color);
  REAL GetWidth() const { return width_; }
  Status SetWidth(REAL width);
  DashStyle GetDashStyle() const { return dash_; }
  // Dashes and gaps are multiples of the width; DashStyleCustom is refused.
  Status SetDashStyle(DashStyle style);
  Status GetLastStatus() const { return lastStatus_; }
  // Internal: colour, width and dashes into cr.
  void Apply(cairo_t* cr) const;

 private:
  Pen(const Pen&) = default;

  Color color_;
  REAL width_;
  DashStyle dash_ = DashStyleSolid;
  Status lastStatus_ = Ok;
};

class GraphicsPath {
 public:
  explicit GraphicsPath(FillMode fillMode = FillModeAlternate) : fillMode_(fillMode) {}
  // Angles in degrees, clockwise from the x axis; each segment joins the figure's last point.
  Status AddArc(INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle);
  Status AddArc(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
  Status AddLine(INT x1, INT y1, INT x2, INT y2);
  Status AddLine(REAL x1, REAL y1, REAL x2, REAL y2);
  // Closed figures of their own.
  Status AddRectangle(const Rect& rect);
  Status AddEllipse(INT x, INT y, INT width, INT height);
  Status StartFigure();
  Status CloseFigure();
  Status Reset();
  FillMode GetFillMode() const { return fillMode_; }
  Status SetFillMode(FillMode fillMode);
  Status GetLastStatus() const { return lastStatus_; }
  // Internal: replays the figures into cr, moved by (dx, dy).
  void Replay(cairo_t* cr, double dx = 0, double dy = 0) const;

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
  // Pixels whose red, green and blue each lie between the two colours'
  // become transparent; alpha is not compared.
  Status SetColorKey(const Color& low, const Color& high, ColorAdjustType type = ColorAdjustTypeDefault);
  Status ClearColorKey(ColorAdjustType type = ColorAdjustTypeDefault);
  // Applied after the colour key, on colours with straight alpha. Only
  // ColorMatrixFlagsDefault and ColorMatrixFlagsSkipGrays (greys unchanged).
  Status SetColorMatrix(const ColorMatrix* matrix, ColorMatrixFlags flags = ColorMatrixFlagsDefault,
                        ColorAdjustType type = ColorAdjustTypeDefault);
  Status ClearColorMatrix(ColorAdjustType type = ColorAdjustTypeDefault);
  Status Reset(ColorAdjustType type = ColorAdjustTypeDefault);
  ImageAttributes* Clone() const { return new ImageAttributes(*this); }
  Status GetLastStatus() const { return lastStatus_; }

  // Internal: what drawing an image applies. Settings for bitmaps replace the
  // default ones as a whole once any is made.
  struct Adjustments {
    bool keyed = false;
    Color low, high;
    bool hasMatrix = false;
    ColorMatrix matrix{};
    ColorMatrixFlags flags = ColorMatrixFlagsDefault;
    bool Any() const { return keyed || hasMatrix; }
  };
  const Adjustments& ForBitmaps() const;

 private:
  Status Check(ColorAdjustType type);

  Adjustments byType_[ColorAdjustTypeCount];
  Status lastStatus_ = Ok;
};

class Graphics {
 public:
  static Graphics* FromHDC(HDC dc);
  static Graphics* FromImage(Image* image);
  explicit Graphics(HDC dc);
  // Not on indexed images (a GIF): OutOfMemory, as GDI+ answers.
  explicit Graphics(Image* image);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  Status SetSmoothingMode(SmoothingMode mode);
  SmoothingMode GetSmoothingMode() const { return smoothing_; }
  // Nearest neighbour, or bilinear (box-filtered when shrinking) for the others.
  Status SetInterpolationMode(InterpolationMode mode);
  InterpolationMode GetInterpolationMode() const { return interpolation_; }
  Status SetCompositingMode(CompositingMode mode);
  CompositingMode GetCompositingMode() const { return compositing_; }

  Status DrawImage(Image* image, INT x, INT y);
  Status DrawImage(Image* image, INT x, INT y, INT width, INT height);
  Status DrawImage(Image* image, const Rect& dest);
  Status DrawImage(Image* image, INT x, INT y, INT srcX, INT srcY, INT srcWidth, INT srcHeight, Unit srcUnit);
  // The source rectangle stretched into the destination (negative sizes
  // mirror); only pixel units.
  Status DrawImage(Image* image, const Rect& dest, INT srcX, INT srcY, INT srcWidth, INT srcHeight,
                   Unit srcUnit, const ImageAttributes* attributes = nullptr,
                   GetThumbnailImageAbort callback = nullptr, void* callbackData = nullptr);

  Status DrawLine(const Pen* pen, INT x1, INT y1, INT x2, INT y2);
  Status DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2);
  Status DrawRectangle(const Pen* pen, INT x, INT y, INT width, INT height);
  Status DrawEllipse(const Pen* pen, INT x, INT y, INT width, INT height);
  Status DrawPath(const Pen* pen, const GraphicsPath* path);
  Status FillRectangle(const Brush* brush, INT x, INT y, INT width, INT height);
  Status FillRectangle(const Brush* brush, const Rect& rect);
  Status FillEllipse(const Brush* brush, INT x, INT y, INT width, INT height);
  Status FillPath(const Brush* brush, const GraphicsPath* path);
  Status Clear(const Color& color);
  Status GetLastStatus();

 private:
  class Drawing;
  friend class Drawing;
  Status SetStatus(Status s) {
    if (s != Ok) lastStatus_ = s;
    return s;
  }

  HDC dc_ = nullptr;
  Image* image_ = nullptr;
  SmoothingMode smoothing_ = SmoothingModeDefault;
  InterpolationMode interpolation_ = InterpolationModeDefault;
  CompositingMode compositing_ = CompositingModeSourceOver;
  Status lastStatus_ = Ok;
};

}  // namespace Gdiplus
