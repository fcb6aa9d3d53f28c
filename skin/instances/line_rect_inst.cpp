// The line and rectangle instances: a pen line along the top of the area, and
// a rectangle of borders with a plain or rounded fill inside them.
#include "platform/gdi/plus/gdiplus.h"
#include "skin/elements/draw_elements.h"
#include "skin/instances/simple_instances.h"
#include "skin/toolkit/qv_screen.h"

// Paints two simple elements straight from their definitions. Both Draw methods get their target
// rectangle from QvsDrawTarget, record the draw stamp, paint the background and only then read the
// definition for its pen, borders or fill. They return 0 when there is no target; a definition of
// another class still gets its background and returns 1.
CQVSDrawElementLineInst::~CQVSDrawElementLineInst() = default;

int CQVSDrawElementLineInst::Draw(CQVSInstHost* /*proxy*/, HDC dc, const RECT* rect, DWORD stamp,
                                  const RECT* clip) {
  RECT r;
  if (!QvsDrawTarget(rect, m_rcArea, clip, &r)) return 0;
  m_dwDrawStamp = stamp;
  DrawBackground(dc, &r);
  auto* line = dynamic_cast<CQVSDrawElementLine*>(m_pDef);
  if (line == nullptr) return 1;
  // The skin's styles 0 to 4 are the pen styles of the same numbers.
  const int style =
      line->m_nLineStyle >= PS_SOLID && line->m_nLineStyle <= PS_DASHDOTDOT ? line->m_nLineStyle : PS_SOLID;
  HPEN pen = CreatePen(style, line->m_penWidth.m_scaled, line->m_lineColor.GetColor());
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, r.left, r.top, nullptr);
  // LineTo leaves out its end point, so the line covers r.left to r.right - 1.
  LineTo(dc, r.right, r.top);
  // The old pen goes back first: a pen must not be deleted while a device context has it selected.
  SelectObject(dc, old);
  DeleteObject(pen);
  return 1;
}

CQVSDrawElementRectInst::~CQVSDrawElementRectInst() = default;

int CQVSDrawElementRectInst::Draw(CQVSInstHost* /*proxy*/, HDC dc, const RECT* rect, DWORD stamp,
                                  const RECT* clip) {
  RECT r;
  if (!QvsDrawTarget(rect, m_rcArea, clip, &r)) return 0;
  m_dwDrawStamp = stamp;
  DrawBackground(dc, &r);
  auto* shape = dynamic_cast<CQVSDrawElementRect*>(m_pDef);
  if (shape == nullptr) return 1;
  const struct {
    ULONGLONG bit;
    CQVSBorderValue* border;
  } borders[] = {{QvsRectProp::m_borderLeft, &shape->m_borderLeft},
                 {QvsRectProp::m_borderRight, &shape->m_borderRight},
                 {QvsRectProp::m_borderTop, &shape->m_borderTop},
                 {QvsRectProp::m_borderBottom, &shape->m_borderBottom}};
  // Indexed like borders: left, right, top, bottom. A skipped border keeps 0, so the fill reaches
  // that edge.
  int width[4] = {};
  for (int i = 0; i < 4; ++i) {
    if (!(shape->m_ullKindBits & borders[i].bit) || borders[i].border->m_scaled <= 0) continue;
    DrawBorder(dc, borders[i].border, &r);
    width[i] = borders[i].border->m_scaled;
  }
  // With r at 0,0,100,40, a left border of 2 and a top border of 3, the fill gets 2,3,100,40.
  r.left += width[0];
  r.right -= width[1];
  r.top += width[2];
  r.bottom -= width[3];
  if (r.right <= r.left || r.bottom <= r.top || !(shape->m_ullKindBits & QvsRectProp::m_fillColor)) return 1;
  const COLORREF fill = shape->m_fillColor.GetColor();
  const int rx = shape->m_roundWidth.m_scaled, ry = shape->m_roundHeight.m_scaled;
  // One nonzero radius is enough to take the rounded path.
  if (rx == 0 && ry == 0) {
    QVSFillSolidRect(dc, &r, fill);
    return 1;
  }
  Gdiplus::Graphics graphics(dc);
  Gdiplus::SolidBrush brush(Gdiplus::Color(255, GetRValue(fill), GetGValue(fill), GetBValue(fill)));
  QvFillRoundRect(&graphics, &brush, r.left, r.top, r.right - r.left, r.bottom - r.top, rx, ry);
  return 1;
}
