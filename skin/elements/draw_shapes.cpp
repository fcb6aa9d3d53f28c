// Line and rectangle elements: table-driven properties over the draw element.
#include <cwchar>

#include "skin/elements/draw_elements.h"

int CQVSDrawElementTabled::GetPropText(const wchar_t* name, CQVString* out, ULONGLONG** bits,
                                       ULONGLONG* mask) {
  const int code = QvsTableGetText(this, KindTable(), name, out, bits, mask);
  return code == kQvsNoRow ? CQVSDrawElement::GetPropText(name, out, bits, mask) : code;
}

int CQVSDrawElementTabled::GetPropVar(const wchar_t* name, VARIANT* out, ULONGLONG** bits, ULONGLONG* mask) {
  const int code = QvsTableGetVar(this, KindTable(), name, out, bits, mask);
  return code == kQvsNoRow ? CQVSDrawElement::GetPropVar(name, out, bits, mask) : code;
}

int CQVSDrawElementTabled::PutPropText(const wchar_t* name, const wchar_t* text, const wchar_t* origin,
                                       DWORD* flags) {
  const int code = QvsTablePutText(this, KindTable(), name, text, flags);
  return code == kQvsNoRow ? CQVSDrawElement::PutPropText(name, text, origin, flags) : code;
}

int CQVSDrawElementTabled::PutPropVar(const wchar_t* name, const VARIANT* value, const wchar_t* origin,
                                      DWORD* flags) {
  const int code = QvsTablePutVar(this, KindTable(), name, value, flags);
  return code == kQvsNoRow ? CQVSDrawElement::PutPropVar(name, value, origin, flags) : code;
}

int CQVSDrawElementTabled::MarkPropSet(const wchar_t* name, const wchar_t* origin, DWORD* flags) {
  const int code = QvsTableMark(this, KindTable(), name, true);
  return code == kQvsNoRow ? CQVSDrawElement::MarkPropSet(name, origin, flags) : code;
}

bool CQVSDrawElementTabled::Removable(const wchar_t*) const { return true; }

int CQVSDrawElementTabled::RemoveProp(const wchar_t* name, const wchar_t* origin, DWORD* flags) {
  if (!Removable(name) || QvsFindProp(KindTable().rows, name) == nullptr)
    return CQVSDrawElement::RemoveProp(name, origin, flags);
  QvsTableMark(this, KindTable(), name, false);
  if (flags) *flags |= 0x10;
  return QVS_OK;
}

namespace {

const DWORD kShapeFlags[] = {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10};

using L = CQVSDrawElementLine;
ULONGLONG* LineBits(CQVSObject* o) { return &static_cast<L*>(o)->m_ullKindBits; }
const QVS_PROPERTY kLineRows[] = {
    QVS_PROP(L"linestyle", 0x1, L, m_nLineStyle, QVS_PT_LINESTYLE, 0),
    QVS_PROP(L"penwidth", 0x4, L, m_penWidth, QVS_PT_HSIZE, 1),
    QVS_PROP(L"linecolor", 0x8, L, m_lineColor, QVS_PT_COLOR, 2),
    QVS_PROP(L"gradient", 0x2, L, m_nGradient, QVS_PT_GRADIENT, 3),
    QVS_PROP(L"gradientbegincolor", 0x10, L, m_gradientBegin, QVS_PT_COLOR, 4),
    QVS_PROP(L"gradientendcolor", 0x20, L, m_gradientEnd, QVS_PT_COLOR, 5),
    QVS_PROP_END,
};

using R = CQVSDrawElementRect;
ULONGLONG* RectBits(CQVSObject* o) { return &static_cast<R*>(o)->m_ullKindBits; }
const QVS_PROPERTY kRectRows[] = {
    QVS_PROP(L"rectstyle", 0x1, R, m_nRectStyle, QVS_PT_RECTSTYLE, 0),
    QVS_PROP(L"roundwidth", 0x2, R, m_roundWidth, QVS_PT_HSIZE, 1),
    QVS_PROP(L"roundheight", 0x4, R, m_roundHeight, QVS_PT_VSIZE, 2),
    QVS_PROP(L"fillcolor", 0x8, R, m_fillColor, QVS_PT_COLOR, 3),
    QVS_PROP(L"gradient", 0x10, R, m_nGradient, QVS_PT_GRADIENT, 4),
    QVS_PROP(L"gradientbegincolor", 0x20, R, m_gradientBegin, QVS_PT_COLOR, 5),
    QVS_PROP(L"gradientendcolor", 0x40, R, m_gradientEnd, QVS_PT_COLOR, 6),
    QVS_PROP(L"borderleft", 0x80, R, m_borderLeft, QVS_PT_BORDER, 7),
    QVS_PROP(L"borderright", 0x100, R, m_borderRight, QVS_PT_BORDER, 8),
    QVS_PROP(L"bordertop", 0x200, R, m_borderTop, QVS_PT_BORDER, 9),
    QVS_PROP(L"borderbottom", 0x400, R, m_borderBottom, QVS_PT_BORDER, 10),
    QVS_PROP_END,
};

void CopyColor(CQVSColorValue& to, const CQVSColorValue& from, CQVSSet* set) {
  to = from;
  to.m_pSet = set;
}

}  // namespace

CQVSDrawElementLine::CQVSDrawElementLine(DWORD objId, CQVSSet* set)
    : CQVSDrawElementTabled(QVS_OBJ_LINE, objId, set) {
  m_lineColor.m_pSet = m_gradientBegin.m_pSet = m_gradientEnd.m_pSet = set;
}

const QvsPropTable& CQVSDrawElementLine::KindTable() const {
  static const QvsPropTable table{kLineRows, LineBits, kShapeFlags};
  return table;
}

void CQVSDrawElementLine::CopyTo(CQVSObject* target) {
  CQVSDrawElement::CopyTo(target);
  auto* t = dynamic_cast<CQVSDrawElementLine*>(target);
  if (t == nullptr) return;
  t->m_ullKindBits = m_ullKindBits;
  t->m_nLineStyle = m_nLineStyle;
  t->m_penWidth = m_penWidth;
  CopyColor(t->m_lineColor, m_lineColor, t->GetSet());
  t->m_nGradient = m_nGradient;
  CopyColor(t->m_gradientBegin, m_gradientBegin, t->GetSet());
  CopyColor(t->m_gradientEnd, m_gradientEnd, t->GetSet());
}

std::unique_ptr<CQVSObject> CQVSDrawElementLine::Clone(DWORD newObjId) {
  auto clone = std::make_unique<CQVSDrawElementLine>(newObjId, m_pSet);
  CopyTo(clone.get());
  return clone;
}

CQVSDrawElementRect::CQVSDrawElementRect(DWORD objId, CQVSSet* set)
    : CQVSDrawElementTabled(QVS_OBJ_RECT, objId, set) {
  m_fillColor.m_pSet = m_gradientBegin.m_pSet = m_gradientEnd.m_pSet = set;
  CQVSBorderValue* borders[] = {&m_borderLeft, &m_borderTop, &m_borderRight, &m_borderBottom};
  for (int side = 0; side < 4; ++side) {
    borders[side]->m_side = side;
    borders[side]->m_color.m_pSet = set;
  }
}

const QvsPropTable& CQVSDrawElementRect::KindTable() const {
  static const QvsPropTable table{kRectRows, RectBits, kShapeFlags};
  return table;
}

bool CQVSDrawElementRect::Removable(const wchar_t* name) const { return wcscasecmp(name, L"rectstyle") != 0; }

void CQVSDrawElementRect::CopyTo(CQVSObject* target) {
  CQVSDrawElement::CopyTo(target);
  auto* t = dynamic_cast<CQVSDrawElementRect*>(target);
  if (t == nullptr) return;
  t->m_ullKindBits = m_ullKindBits;
  t->m_nRectStyle = m_nRectStyle;
  t->m_roundWidth = m_roundWidth;
  t->m_roundHeight = m_roundHeight;
  CopyColor(t->m_fillColor, m_fillColor, t->GetSet());
  t->m_nGradient = m_nGradient;
  CopyColor(t->m_gradientBegin, m_gradientBegin, t->GetSet());
  CopyColor(t->m_gradientEnd, m_gradientEnd, t->GetSet());
  t->m_borderLeft = m_borderLeft;
  t->m_borderRight = m_borderRight;
  t->m_borderTop = m_borderTop;
  t->m_borderBottom = m_borderBottom;
  for (CQVSBorderValue* b : {&t->m_borderLeft, &t->m_borderRight, &t->m_borderTop, &t->m_borderBottom})
    b->m_color.m_pSet = t->GetSet();
}

std::unique_ptr<CQVSObject> CQVSDrawElementRect::Clone(DWORD newObjId) {
  auto clone = std::make_unique<CQVSDrawElementRect>(newObjId, m_pSet);
  CopyTo(clone.get());
  return clone;
}
