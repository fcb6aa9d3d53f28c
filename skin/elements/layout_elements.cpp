/*
 * Defines the property tables and the copying of three group-based layout definitions. Each table
 * joins rows generated from the header's property lists to a function that finds the object's own
 * set word and to the shared change flags. The property operations generated for each class ask
 * its table first and pass a name without a row on to the group base, so a layout's own name wins
 * over the same name in the group. Cloning builds an object with the given id and then runs
 * CopyTo, which copies the group part before the layout's own fields. No child is placed here; the
 * fields are stored for the instances to use.
 */
#include "skin/elements/layout_elements.h"

#include <cwchar>

namespace {

// Change flags by change index: none, or a re-layout of the layout (with its
// state-related bit) so its instance places the children again.
const DWORD kLayoutChanges[] = {0, 0x12};

// The sizes read back as written, as "width" and "height" are.
int SizeText(CQVSObject* /*object*/, UINT /*kind*/, void* member, CQVString* out) {
  // Hands out the written value, not the device pixels. If a written 10 was scaled to 15, the text
  // is still 10; giving out 15 would let a script that writes its reading back have it scaled a
  // second time.
  out->Format(L"%d", static_cast<CQVSSizeValue*>(member)->m_value);
  return QVS_OK;
}
// The same rule for VARIANT readers, as an integer. The cast from void* has no check of its own:
// it holds because the row macro attaches these readers to size rows and to no others.
int SizeVar(CQVSObject* /*object*/, UINT /*kind*/, void* member, VARIANT* out) {
  QvsVarInt(out, static_cast<CQVSSizeValue*>(member)->m_value);
  return QVS_OK;
}
// The grid's rows: the sizes with the readers above.
#define QVS_SIZE_HOOK(kind, hook) \
  (static_cast<UINT>(kind) == QVS_PT_HSIZE || static_cast<UINT>(kind) == QVS_PT_VSIZE ? &hook : nullptr)
// Chooses the hooks from the row's kind. The four QVS_PT_HSIZE and QVS_PT_VSIZE rows get SizeVar
// and SizeText, in that order, while "columns" and "rows" are VT_I4 and get null, since their
// members are plain ints that must not be cast to CQVSSizeValue. A new size property needs one of
// the two size kinds to read back as written.
#define QVS_GRID_LAYOUT_ROW(name, bit, field, kind, change)                     \
  QVS_HOOKED_PROP(name, bit, field, kind, change, QVS_SIZE_HOOK(kind, SizeVar), \
                  QVS_SIZE_HOOK(kind, SizeText), nullptr, nullptr)

QVS_PROP_ROWS(kLinearRows, QVS_LINEAR_LAYOUT_PROPS)
QVS_PROP_ROWS(kMutexRows, QVS_MUTEX_LAYOUT_PROPS)
template <class Object>
const QVS_PROPERTY kGridRows[] = {QVS_GRID_LAYOUT_PROPS(QVS_GRID_LAYOUT_ROW) QVS_PROP_END};

#undef QVS_GRID_LAYOUT_ROW
#undef QVS_SIZE_HOOK

using L = CQVSDrawElementLineLearLayout;
// The downcast is unchecked, so the table may be used with an object of this class alone. The
// generated operations keep to that by passing this. Bit numbers start at 0 in each layout's list,
// and a word apart from the element's m_ullBits keeps them from clashing with the bits there.
ULONGLONG* LinearBits(CQVSObject* o) { return &static_cast<L*>(o)->m_ullLayoutBits; }
const QvsPropTable kLinearTable{kLinearRows<L>, LinearBits, kLayoutChanges};

using M = CQVSDrawElementMutexLayout;
ULONGLONG* MutexBits(CQVSObject* o) { return &static_cast<M*>(o)->m_ullLayoutBits; }
// The last number of a row picks the entry of kLayoutChanges: "defaultelement" has 0 and so
// changes nothing on screen, while "selectelement" has 1 and yields 0x12, as another child must
// then be shown.
const QvsPropTable kMutexTable{kMutexRows<M>, MutexBits, kLayoutChanges};

using G = CQVSDrawElementGridLayout;
ULONGLONG* GridBits(CQVSObject* o) { return &static_cast<G*>(o)->m_ullLayoutBits; }
const QvsPropTable kGridTable{kGridRows<G>, GridBits, kLayoutChanges};

}  // namespace

// The table-driven property operations of one layout class: its own rows,
// else the group definition's answer.
#define QVS_LAYOUT_PROPERTIES(Class, table)                                                               \
  int Class::RemoveProp(const wchar_t* name, const wchar_t* origin, DWORD* flags) {                       \
    const int code = QvsTableMark(this, table, name, false);                                              \
    return code == kQvsNoRow ? CQVSDrawElementGroup::RemoveProp(name, origin, flags) : code;              \
  }                                                                                                       \
  int Class::MarkPropSet(const wchar_t* name, const wchar_t* origin, DWORD* flags) {                      \
    const int code = QvsTableMark(this, table, name, true);                                               \
    return code == kQvsNoRow ? CQVSDrawElementGroup::MarkPropSet(name, origin, flags) : code;             \
  }                                                                                                       \
  int Class::GetPropText(const wchar_t* name, CQVString* out, ULONGLONG** bits, ULONGLONG* mask) {        \
    const int code = QvsTableGetText(this, table, name, out, bits, mask);                                 \
    return code == kQvsNoRow ? CQVSDrawElementGroup::GetPropText(name, out, bits, mask) : code;           \
  }                                                                                                       \
  int Class::GetPropVar(const wchar_t* name, VARIANT* out, ULONGLONG** bits, ULONGLONG* mask) {           \
    const int code = QvsTableGetVar(this, table, name, out, bits, mask);                                  \
    return code == kQvsNoRow ? CQVSDrawElementGroup::GetPropVar(name, out, bits, mask) : code;            \
  }                                                                                                       \
  int Class::PutPropText(const wchar_t* name, const wchar_t* text, const wchar_t* origin, DWORD* flags) { \
    const int code = QvsTablePutText(this, table, name, text, flags);                                     \
    return code == kQvsNoRow ? CQVSDrawElementGroup::PutPropText(name, text, origin, flags) : code;       \
  }                                                                                                       \
  int Class::PutPropVar(const wchar_t* name, const VARIANT* value, const wchar_t* origin, DWORD* flags) { \
    if (value == nullptr) return CQVSDrawElementGroup::PutPropVar(name, value, origin, flags);            \
    const int code = QvsTablePutVar(this, table, name, value, flags);                                     \
    return code == kQvsNoRow ? CQVSDrawElementGroup::PutPropVar(name, value, origin, flags) : code;       \
  }

// In each generated method kQvsNoRow is the one code that sends the call on to the group; any
// other code, an error included, is returned as it is, so the group never sees a name the layout
// owns. The origin is used by the group alone. A null VARIANT skips the table and goes straight to
// the group.
QVS_LAYOUT_PROPERTIES(CQVSDrawElementLineLearLayout, kLinearTable)
QVS_LAYOUT_PROPERTIES(CQVSDrawElementMutexLayout, kMutexTable)
QVS_LAYOUT_PROPERTIES(CQVSDrawElementGridLayout, kGridTable)

CQVSDrawElementLineLearLayout::CQVSDrawElementLineLearLayout(DWORD objId, CQVSSet* set)
    : CQVSDrawElementGroup(QVS_OBJ_LINEARLAYOUT, objId, set) {}

void CQVSDrawElementLineLearLayout::CopyTo(CQVSObject* target) {
  CQVSDrawElementGroup::CopyTo(target);
  auto* t = dynamic_cast<CQVSDrawElementLineLearLayout*>(target);
  // A target of another class keeps the group part copied above and gets nothing more. Copying
  // onto itself ends here too.
  if (t == nullptr || t == this) return;
  // The set word travels with the values, so that a property never written in the source stays
  // unwritten in the copy, even though its default value is copied as well.
  t->m_ullLayoutBits = m_ullLayoutBits;
  t->m_nLayout = m_nLayout;
  t->m_nSpace = m_nSpace;
  t->m_bMultiline = m_bMultiline;
}

std::unique_ptr<CQVSObject> CQVSDrawElementLineLearLayout::Clone(DWORD newObjId) {
  // The clone shares the skin set pointer and belongs to the caller. The copy goes through the
  // virtual CopyTo, so a field added to the class must be added there or clones lose it.
  auto clone = std::make_unique<CQVSDrawElementLineLearLayout>(newObjId, m_pSet);
  CopyTo(clone.get());
  return clone;
}

int CQVSDrawElementLineLearLayout::GetPropFlag(const wchar_t* name, ULONGLONG** bits, ULONGLONG* mask) {
  // The null test has to come first, because wcscasecmp does not accept null. The comparison
  // ignores case, so "Layout" reaches the table as well.
  if (name != nullptr && wcscasecmp(name, L"layout") == 0)
    return QvsTableFlag(this, kLinearTable, name, bits, mask);
  return CQVSDrawElementGroup::GetPropFlag(name, bits, mask);
}

CQVSDrawElementMutexLayout::CQVSDrawElementMutexLayout(DWORD objId, CQVSSet* set)
    : CQVSDrawElementGroup(QVS_OBJ_MUTEXLAYOUT, objId, set) {}

void CQVSDrawElementMutexLayout::CopyTo(CQVSObject* target) {
  CQVSDrawElementGroup::CopyTo(target);
  auto* t = dynamic_cast<CQVSDrawElementMutexLayout*>(target);
  if (t == nullptr || t == this) return;
  t->m_ullLayoutBits = m_ullLayoutBits;
  // Children are referred to by name and not by pointer, so the copied choice can be resolved
  // among the copy's own children.
  t->m_strDefaultElement = m_strDefaultElement;
  t->m_strSelectElement = m_strSelectElement;
}

std::unique_ptr<CQVSObject> CQVSDrawElementMutexLayout::Clone(DWORD newObjId) {
  auto clone = std::make_unique<CQVSDrawElementMutexLayout>(newObjId, m_pSet);
  CopyTo(clone.get());
  return clone;
}

int CQVSDrawElementMutexLayout::GetPropFlag(const wchar_t* name, ULONGLONG** bits, ULONGLONG* mask) {
  // Unlike the line layout, both names of this table are answered here, and the group is asked
  // when there is no row.
  const int code = QvsTableFlag(this, kMutexTable, name, bits, mask);
  return code == kQvsNoRow ? CQVSDrawElementGroup::GetPropFlag(name, bits, mask) : code;
}

CQVSDrawElementGridLayout::CQVSDrawElementGridLayout(DWORD objId, CQVSSet* set)
    : CQVSDrawElementGroup(QVS_OBJ_GRIDLAYOUT, objId, set) {}

void CQVSDrawElementGridLayout::CopyTo(CQVSObject* target) {
  CQVSDrawElementGroup::CopyTo(target);
  auto* t = dynamic_cast<CQVSDrawElementGridLayout*>(target);
  if (t == nullptr || t == this) return;
  t->m_ullLayoutBits = m_ullLayoutBits;
  t->m_nColumns = m_nColumns;
  t->m_nRows = m_nRows;
  // The four sizes are copied as whole values, written number and device pixels together, so the
  // copy needs no scaling of its own.
  t->m_itemWidth = m_itemWidth;
  t->m_itemHeight = m_itemHeight;
  t->m_columnSpace = m_columnSpace;
  t->m_rowSpace = m_rowSpace;
}

std::unique_ptr<CQVSObject> CQVSDrawElementGridLayout::Clone(DWORD newObjId) {
  auto clone = std::make_unique<CQVSDrawElementGridLayout>(newObjId, m_pSet);
  CopyTo(clone.get());
  return clone;
}
