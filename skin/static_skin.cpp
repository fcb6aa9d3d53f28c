// The static control info with its one row, and its root.
#include "skin/static_skin.h"

#include <new>

namespace {

// Gives the table helpers the word that holds the set marks. The cast is unchecked, so StaticTable
// may only be used with CQVSStatic objects.
ULONGLONG* StaticBits(CQVSObject* o) { return &static_cast<CQVSStatic*>(o)->m_ullStaticBits; }

const DWORD kFlags[] = {0, 0x1b};
const QVS_PROPERTY kRows[] = {
    QVS_PROP(L"textelement", 0x1, CQVSStatic, m_strTextElement, VT_BSTR, 1),
    QVS_PROP_END,
};

}  // namespace

// Built on the first call and shared by all static infos, since its rows describe members of the
// class and not of one object.
const QvsPropTable& CQVSStatic::StaticTable() {
  static const QvsPropTable table{kRows, StaticBits, kFlags};
  return table;
}

CQVSStatic::CQVSStatic(DWORD objId, CQVSSet* set) : CQVSStatic(kQvsTypeStatic, objId, set) {}

// The type number may differ for a derived kind, but the type text is "static" for the root as
// well.
CQVSStatic::CQVSStatic(UINT type, DWORD objId, CQVSSet* set) : CQVSCtrl(type, objId, set) {
  m_strType.Assign(L"static");
}

// A target of another kind, or the object itself, is left untouched. The mark bits travel with the
// text, so the copy still knows whether its value was set.
void CQVSStatic::CopyTo(CQVSObject* target) {
  auto* info = dynamic_cast<CQVSStatic*>(target);
  if (info == nullptr || info == this) return;
  CQVSCtrl::CopyTo(info);
  info->m_ullStaticBits = m_ullStaticBits;
  info->m_strTextElement = m_strTextElement;
}

// Passes on m_nType, so the clone of a root keeps type 82 although it is built as a plain
// CQVSStatic. Returns null when memory runs out.
CQVSObject* CQVSStatic::Clone(DWORD newObjId) {
  auto* clone = new (std::nothrow) CQVSStatic(m_nType, newObjId, m_pSet);
  if (clone != nullptr) CopyTo(clone);
  return clone;
}

// The own table is asked first, and only kQvsNoRow sends the name on to CQVSCtrl. Any other code,
// an error included, is final. For an own row the flags are cleared, where the base would fill
// them itself.
int CQVSStatic::RemoveProp(const wchar_t* name, const wchar_t* origin, DWORD* flags) {
  const int code = QvsTableMark(this, StaticTable(), name, false);
  if (code == kQvsNoRow) return CQVSCtrl::RemoveProp(name, origin, flags);
  if (flags) *flags = 0;
  return code;
}

int CQVSStatic::MarkPropSet(const wchar_t* name, const wchar_t* origin, DWORD* flags) {
  const int code = QvsTableMark(this, StaticTable(), name, true);
  if (code == kQvsNoRow) return CQVSCtrl::MarkPropSet(name, origin, flags);
  if (flags) *flags = 0;
  return code;
}

int CQVSStatic::GetPropText(const wchar_t* name, CQVString* out, ULONGLONG** bits, ULONGLONG* mask) {
  const int code = QvsTableGetText(this, StaticTable(), name, out, bits, mask);
  return code == kQvsNoRow ? CQVSCtrl::GetPropText(name, out, bits, mask) : code;
}

int CQVSStatic::GetPropVar(const wchar_t* name, VARIANT* out, ULONGLONG** bits, ULONGLONG* mask) {
  const int code = QvsTableGetVar(this, StaticTable(), name, out, bits, mask);
  return code == kQvsNoRow ? CQVSCtrl::GetPropVar(name, out, bits, mask) : code;
}

int CQVSStatic::QueryPropText(const wchar_t* name, CQVString* out, ULONGLONG** bits, ULONGLONG* mask) {
  const int code = QueryTableText(StaticTable(), name, out, bits, mask);
  return code == kQvsNoRow ? CQVSCtrl::QueryPropText(name, out, bits, mask) : code;
}

int CQVSStatic::QueryPropVar(const wchar_t* name, VARIANT* out, ULONGLONG** bits, ULONGLONG* mask) {
  const int code = QueryTableVar(StaticTable(), name, out, bits, mask);
  return code == kQvsNoRow ? CQVSCtrl::QueryPropVar(name, out, bits, mask) : code;
}

int CQVSStatic::PutPropText(const wchar_t* name, const wchar_t* text, const wchar_t* origin, DWORD* flags) {
  const int code = QvsTablePutText(this, StaticTable(), name, text, flags);
  return code == kQvsNoRow ? CQVSCtrl::PutPropText(name, text, origin, flags) : code;
}

int CQVSStatic::PutPropVar(const wchar_t* name, const VARIANT* value, const wchar_t* origin, DWORD* flags) {
  // A null value goes straight to the base class, so the table helper is never given one.
  if (value == nullptr) return CQVSCtrl::PutPropVar(name, value, origin, flags);
  const int code = QvsTablePutVar(this, StaticTable(), name, value, flags);
  return code == kQvsNoRow ? CQVSCtrl::PutPropVar(name, value, origin, flags) : code;
}

// The base constructor gets the root's type number; the id and name are fixed here and do not come
// from a document.
CQVSStaticRoot::CQVSStaticRoot(DWORD objId, CQVSSet* set) : CQVSStatic(kQvsTypeStaticRoot, objId, set) {
  SetIdText(L"Static");
  SetNameText(L"Static");
}
