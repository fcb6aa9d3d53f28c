// Line and rectangle elements: table-driven properties over the draw element.
#include <cwchar>

#include "skin/elements/draw_elements.h"

// Lookup takes two steps: the table that the concrete kind returns from KindTable(), then, for
// kQvsNoRow alone, the draw element's own list. A different code ends the lookup, so a failure on
// a table row is not retried in the base. On a rectangle "fillcolor" is answered by the table,
// while "left" has no row there and goes to the base. GetPropVar, PutPropText and PutPropVar
// follow the same path.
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
  // A table row is written without origin; its change mask reaches the caller through flags.
  const int code = QvsTablePutText(this, KindTable(), name, text, flags);
  return code == kQvsNoRow ? CQVSDrawElement::PutPropText(name, text, origin, flags) : code;
}

int CQVSDrawElementTabled::PutPropVar(const wchar_t* name, const VARIANT* value, const wchar_t* origin,
                                      DWORD* flags) {
  const int code = QvsTablePutVar(this, KindTable(), name, value, flags);
  return code == kQvsNoRow ? CQVSDrawElement::PutPropVar(name, value, origin, flags) : code;
}

int CQVSDrawElementTabled::MarkPropSet(const wchar_t* name, const wchar_t* origin, DWORD* flags) {
  // Marking a table row reports nothing in flags, since QvsTableMark does not receive them.
  const int code = QvsTableMark(this, KindTable(), name, true);
  return code == kQvsNoRow ? CQVSDrawElement::MarkPropSet(name, origin, flags) : code;
}

// By default each row of the kind's table can be removed; a kind overrides this to send a name to
// the base instead.
bool CQVSDrawElementTabled::Removable(const wchar_t*) const { return true; }

int CQVSDrawElementTabled::RemoveProp(const wchar_t* name, const wchar_t* origin, DWORD* flags) {
  // A name that Removable refuses goes to the base even when the table has a row for it. The row
  // check comes before the marking, so the 0x10 below is reported only for names in the table.
  if (!Removable(name) || QvsFindProp(KindTable().rows, name) == nullptr)
    return CQVSDrawElement::RemoveProp(name, origin, flags);
  // Passing false clears the set-bit: "penwidth" on a line is bit 2, so 0x4 leaves m_ullKindBits.
  QvsTableMark(this, KindTable(), name, false);
  if (flags) *flags |= 0x10;
  return QVS_OK;
}

namespace {

// Read by the change index of the property lists. The rectangle list runs from 0 to 10 and so
// needs all 11 entries; the line list uses 0 to 5. A row with a higher index needs a further entry
// here.
const DWORD kShapeFlags[] = {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10};

using L = CQVSDrawElementLine;
// The cast is unchecked: this accessor must stay paired with the line rows and a line element.
ULONGLONG* LineBits(CQVSObject* o) { return &static_cast<L*>(o)->m_ullKindBits; }
QVS_PROP_ROWS(kLineRows, QVS_LINE_PROPS)

using R = CQVSDrawElementRect;
ULONGLONG* RectBits(CQVSObject* o) { return &static_cast<R*>(o)->m_ullKindBits; }
QVS_PROP_ROWS(kRectRows, QVS_RECT_PROPS)

void CopyColor(CQVSColorValue& to, const CQVSColorValue& from, CQVSSet* set) {
  to = from;
  // The assignment also took the source's set pointer. The copy must point to its own element's
  // set, which can differ from the source's.
  to.m_pSet = set;
}

}  // namespace

CQVSDrawElementLine::CQVSDrawElementLine(DWORD objId, CQVSSet* set)
    : CQVSDrawElementTabled(QVS_OBJ_LINE, objId, set) {
  m_lineColor.m_pSet = m_gradientBegin.m_pSet = m_gradientEnd.m_pSet = set;
}

const QvsPropTable& CQVSDrawElementLine::KindTable() const {
  // Built on the first call and shared by all line elements; the state of one element is reached
  // through LineBits.
  static const QvsPropTable table{kLineRows<CQVSDrawElementLine>, LineBits, kShapeFlags};
  return table;
}

void CQVSDrawElementLine::CopyTo(CQVSObject* target) {
  // The base part is copied whatever the target's kind; a target that is not a line stops at the
  // cast below with only that part.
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
  // The order of this array fixes the side numbers: left 0, top 1, right 2, bottom 3.
  CQVSBorderValue* borders[] = {&m_borderLeft, &m_borderTop, &m_borderRight, &m_borderBottom};
  for (int side = 0; side < 4; ++side) {
    borders[side]->m_side = side;
    borders[side]->m_color.m_pSet = set;
  }
}

const QvsPropTable& CQVSDrawElementRect::KindTable() const {
  static const QvsPropTable table{kRectRows<CQVSDrawElementRect>, RectBits, kShapeFlags};
  return table;
}

// "rectstyle" has a row in the table, yet its removal is left to the base; RemoveProp clears the
// bits of the other rectangle rows itself.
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
  // The four assignments brought the source's set pointer along in each border's colour, so it is
  // replaced here. The side numbers need no such step, because each border was copied from the
  // same side.
  for (CQVSBorderValue* b : {&t->m_borderLeft, &t->m_borderRight, &t->m_borderTop, &t->m_borderBottom})
    b->m_color.m_pSet = t->GetSet();
}

std::unique_ptr<CQVSObject> CQVSDrawElementRect::Clone(DWORD newObjId) {
  auto clone = std::make_unique<CQVSDrawElementRect>(newObjId, m_pSet);
  CopyTo(clone.get());
  return clone;
}
