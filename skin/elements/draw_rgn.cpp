/*
 * Gives the two region element kinds their property access and copying. For reads and writes, the
 * single-shape kind looks a name up in its own row table first and passes names without a row to
 * the base element, so one call covers both levels. Its set-bits live in m_ullRgnBits, apart from
 * the base's own. The list kind has no table here; its shape records travel through CopyTo alone.
 * In both kinds Clone builds an element in the same set and lets CopyTo fill it, so a new member
 * must be added to CopyTo to reach clones.
 */
#include "skin/elements/draw_rgn.h"

#include <cwchar>

namespace {

// Case is ignored and a null name matches nothing; want must be a real string.
bool Is(const wchar_t* name, const wchar_t* want) { return name != nullptr && wcscasecmp(name, want) == 0; }

using R = CQVSDrawElementRgn;
// The cast is unchecked, so the table may be used only with a region element; the overrides below
// pass this.
ULONGLONG* RgnBits(CQVSObject* o) { return &static_cast<R*>(o)->m_ullRgnBits; }
// Each row of QVS_RGN_PROPS has change index 0, so one entry serves all five.
const DWORD kRgnChanges[] = {0x10};
QVS_PROP_ROWS(kRgnRows, QVS_RGN_PROPS)

}  // namespace

CQVSDrawElementRgn::CQVSDrawElementRgn(DWORD objId, CQVSSet* set)
    : CQVSDrawElement(QVS_OBJ_REGION, objId, set) {
  m_nHit = -1;  // never hit: the pointer goes to the elements below
}

const QvsPropTable& CQVSDrawElementRgn::RgnTable() {
  static const QvsPropTable table{kRgnRows<CQVSDrawElementRgn>, RgnBits, kRgnChanges};
  return table;
}

void CQVSDrawElementRgn::CopyTo(CQVSObject* target) {
  CQVSDrawElement::CopyTo(target);
  auto* t = dynamic_cast<CQVSDrawElementRgn*>(target);
  // A target of another kind has received the base part by now and gets nothing more.
  if (t == nullptr || t == this) return;
  // The set-bits travel with the values, so the copy reports the same properties as set.
  t->m_ullRgnBits = m_ullRgnBits;
  t->m_nRgnType = m_nRgnType;
  t->m_nShape = m_nShape;
  t->m_nCombine = m_nCombine;
  t->m_widthEllipse = m_widthEllipse;
  t->m_heightEllipse = m_heightEllipse;
}

std::unique_ptr<CQVSObject> CQVSDrawElementRgn::Clone(DWORD newObjId) {
  auto clone = std::make_unique<CQVSDrawElementRgn>(newObjId, m_pSet);
  CopyTo(clone.get());
  return clone;
}

int CQVSDrawElementRgn::GetPropFlag(const wchar_t* name, ULONGLONG** bits, ULONGLONG* mask) {
  // Only kQvsNoRow means the name is not a region property; a different code is returned without
  // asking the base.
  const int code = QvsTableFlag(this, RgnTable(), name, bits, mask);
  return code == kQvsNoRow ? CQVSDrawElement::GetPropFlag(name, bits, mask) : code;
}

int CQVSDrawElementRgn::RemoveProp(const wchar_t* name, const wchar_t* origin, DWORD* flags) {
  // The ellipse sizes are the element's to answer.
  if (!Is(name, L"type") && !Is(name, L"shape") && !Is(name, L"combine"))
    return CQVSDrawElement::RemoveProp(name, origin, flags);
  // Passing false clears the set-bit: "combine" is bit 2, so 0x4 leaves m_ullRgnBits.
  QvsTableMark(this, RgnTable(), name, false);
  if (flags) *flags |= 0x10;
  return QVS_OK;
}

int CQVSDrawElementRgn::MarkPropSet(const wchar_t* name, const wchar_t* origin, DWORD* flags) {
  // QvsTableMark is not given flags, so marking a region property leaves the caller's flags as
  // they were.
  const int code = QvsTableMark(this, RgnTable(), name, true);
  return code == kQvsNoRow ? CQVSDrawElement::MarkPropSet(name, origin, flags) : code;
}

int CQVSDrawElementRgn::GetPropText(const wchar_t* name, CQVString* out, ULONGLONG** bits, ULONGLONG* mask) {
  const int code = QvsTableGetText(this, RgnTable(), name, out, bits, mask);
  return code == kQvsNoRow ? CQVSDrawElement::GetPropText(name, out, bits, mask) : code;
}

int CQVSDrawElementRgn::GetPropVar(const wchar_t* name, VARIANT* out, ULONGLONG** bits, ULONGLONG* mask) {
  const int code = QvsTableGetVar(this, RgnTable(), name, out, bits, mask);
  return code == kQvsNoRow ? CQVSDrawElement::GetPropVar(name, out, bits, mask) : code;
}

int CQVSDrawElementRgn::PutPropText(const wchar_t* name, const wchar_t* text, const wchar_t* origin,
                                    DWORD* flags) {
  // A region row is written without origin, which only the base call receives.
  const int code = QvsTablePutText(this, RgnTable(), name, text, flags);
  return code == kQvsNoRow ? CQVSDrawElement::PutPropText(name, text, origin, flags) : code;
}

int CQVSDrawElementRgn::PutPropVar(const wchar_t* name, const VARIANT* value, const wchar_t* origin,
                                   DWORD* flags) {
  const int code = QvsTablePutVar(this, RgnTable(), name, value, flags);
  return code == kQvsNoRow ? CQVSDrawElement::PutPropVar(name, value, origin, flags) : code;
}

CQVSDrawElementRgns::CQVSDrawElementRgns(DWORD objId, CQVSSet* set)
    : CQVSDrawElement(QVS_OBJ_REGIONS, objId, set) {}

void CQVSDrawElementRgns::CopyTo(CQVSObject* target) {
  CQVSDrawElement::CopyTo(target);
  auto* t = dynamic_cast<CQVSDrawElementRgns*>(target);
  if (t == nullptr || t == this) return;
  t->m_nRgnType = m_nRgnType;
  t->m_shapes.insert(t->m_shapes.end(), m_shapes.begin(), m_shapes.end());
}

std::unique_ptr<CQVSObject> CQVSDrawElementRgns::Clone(DWORD newObjId) {
  // The new element starts with an empty shape list, so after CopyTo appends to it, it holds these
  // records once each and in the same order.
  auto clone = std::make_unique<CQVSDrawElementRgns>(newObjId, m_pSet);
  CopyTo(clone.get());
  return clone;
}
