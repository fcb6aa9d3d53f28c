/*
 * Answers for the two properties this base knows, "id" and "name", and runs the write path for the
 * rest. SetProp, SetPropVariant, ToggleProp and DeleteProp call a virtual writer, then
 * OnPropWritten, then the listeners, and stop at once on a code other than QVS_OK. Derived classes
 * override the virtual readers and writers and can fall back here. Whether a value counts as given
 * is kept in m_ullSetBits, apart from the value itself. A change of id through PutPropText also
 * goes to the set, which is told before and after it.
 */
#include "skin/model/skin_object.h"

#include <algorithm>
#include <cwchar>
#include <string>

#include "skin/model/skin_ids.h"
#include "skin/model/skin_props.h"
#include "skin/model/skin_set.h"
#include "skin/model/skin_values.h"

namespace {

bool Is(const wchar_t* name, const wchar_t* want) { return name != nullptr && wcscasecmp(name, want) == 0; }

}  // namespace

CQVSObject::CQVSObject(UINT type, DWORD objId, CQVSSet* set) : m_nType(type), m_dwObjId(objId), m_pSet(set) {
  // Without a set, or with the run-time space used up, the object keeps id 0.
  if (objId == QVS_RUNTIME_OBJID) {
    m_dwObjId = 0;
    if (set != nullptr) {
      m_runtimeIds = set->GetRuntimeIds();
      m_dwObjId = m_runtimeIds->Acquire();
      // Dropping the pointer keeps the destructor from releasing an id that was never acquired.
      if (m_dwObjId == 0) m_runtimeIds.reset();
    }
  }
}

CQVSObject::~CQVSObject() {
  if (m_runtimeIds) m_runtimeIds->Release(m_dwObjId);
}

int CQVSObject::GetKind() { return 0; }

// The link shares the parent's generated link or copies its given id, so a later rename of the
// parent leaves this id as it was.
void CQVSObject::SetGeneratedId(const CQVSObject* parent, const wchar_t* own) {
  auto id = std::make_shared<QvsGeneratedId>();
  id->own.Assign(own ? own : L"");
  if (parent != nullptr) {
    id->hasParent = true;
    if (parent->m_generatedId)
      id->parent = parent->m_generatedId;
    else
      id->parentId = parent->m_strId;
  }
  // m_strId holds only the own part here; GetId looks at m_generatedId first and builds the full
  // text.
  m_strId = id->own;
  m_generatedId = std::move(id);
}

// Needs m_generatedId to be set, as chain.back() requires one link; GetId checks this. Own
// "Button_3" under generated "Panel_2" under given "main" makes a chain of 2, so 2 - 1 + 1 = 2
// opening brackets, and the text grows from "((main)Panel_2" to "((main)Panel_2)Button_3".
CQVString CQVSObject::ComposeGeneratedId() const {
  // n links deep: n "(" first, the outermost text, then ")" and the own part
  // of each link on the way back.
  std::vector<const QvsGeneratedId*> chain;
  for (const QvsGeneratedId* link = m_generatedId.get(); link != nullptr; link = link->parent.get())
    chain.push_back(link);
  const QvsGeneratedId* top = chain.back();
  std::wstring text(chain.size() - 1 + (top->hasParent ? 1 : 0), L'(');
  if (top->hasParent) {
    text.append(top->parentId.GetString());
    text.push_back(L')');
  }
  text.append(top->own.GetString());
  for (size_t i = chain.size() - 1; i-- > 0;) {
    text.push_back(L')');
    text.append(chain[i]->own.GetString());
  }
  return CQVString(text.c_str());
}

// The object id, set, listeners and node position stay the target's own. Nothing is registered
// with the set, although the target now has the same id.
void CQVSObject::CopyTo(CQVSObject* target) {
  target->m_ullSetBits = m_ullSetBits;
  target->m_nType = m_nType;
  target->m_strId = m_strId;
  target->m_generatedId = m_generatedId;
  target->m_strName = m_strName;
}

// Fills only what the target has not set itself. With bits 0x3 here and 0x1 in the target, the
// target keeps its id, takes the name and ends at 0x3.
void CQVSObject::InheritTo(CQVSObject* target) {
  if ((m_ullSetBits & QvsObjectProp::m_strId) && !(target->m_ullSetBits & QvsObjectProp::m_strId)) {
    target->m_strId = m_strId;
    // Must travel with m_strId, since GetId prefers the link over the text.
    target->m_generatedId = m_generatedId;
    target->m_ullSetBits |= QvsObjectProp::m_strId;
  }
  if ((m_ullSetBits & QvsObjectProp::m_strName) && !(target->m_ullSetBits & QvsObjectProp::m_strName)) {
    target->m_strName = m_strName;
    target->m_ullSetBits |= QvsObjectProp::m_strName;
  }
}

// Makes a plain CQVSObject, so a derived class has to override this to keep its type.
// QVS_RUNTIME_OBJID as newObjId draws a fresh id for the clone.
std::unique_ptr<CQVSObject> CQVSObject::Clone(DWORD newObjId) {
  auto clone = std::make_unique<CQVSObject>(m_nType, newObjId, m_pSet);
  CopyTo(clone.get());
  return clone;
}

int CQVSObject::HasProp(const wchar_t* name) { return Is(name, L"id") || Is(name, L"name") ? 1 : 0; }

// Leaves both outputs untouched, so callers have to initialise them.
int CQVSObject::GetPropFlag(const wchar_t*, ULONGLONG**, ULONGLONG*) { return QVS_OK; }

// Clears just the set-bit. The text stays readable, but InheritTo may now replace it when this
// object is the target.
int CQVSObject::RemoveProp(const wchar_t* name, const wchar_t*, DWORD*) {
  if (Is(name, L"id")) {
    m_ullSetBits &= ~QvsObjectProp::m_strId;
  } else if (Is(name, L"name")) {
    m_ullSetBits &= ~QvsObjectProp::m_strName;
  } else {
    return QVS_E_NOTSUPPORTED;
  }
  return QVS_OK;
}

int CQVSObject::MarkPropSet(const wchar_t* name, const wchar_t*, DWORD*) {
  if (Is(name, L"id")) {
    m_ullSetBits |= QvsObjectProp::m_strId;
  } else if (Is(name, L"name")) {
    m_ullSetBits |= QvsObjectProp::m_strName;
  } else {
    return QVS_E_NOTSUPPORTED;
  }
  return QVS_OK;
}

int CQVSObject::GetPropText(const wchar_t* name, CQVString* out, ULONGLONG** bits, ULONGLONG* mask) {
  const CQVString* value;
  ULONGLONG bit;
  // A local copy, because GetId returns by value and the pointer below needs something that lives
  // until the end of the call.
  const CQVString id = GetId();
  if (Is(name, L"id")) {
    value = &id;
    bit = QvsObjectProp::m_strId;
  } else if (Is(name, L"name")) {
    value = &m_strName;
    bit = QvsObjectProp::m_strName;
  } else {
    return QVS_E_NOTSUPPORTED;
  }
  if (out) *out = *value;
  // Points into this object, so it is valid only as long as the object is.
  if (bits) *bits = &m_ullSetBits;
  if (mask) *mask = bit;
  return QVS_OK;
}

int CQVSObject::GetPropVar(const wchar_t* name, VARIANT* out, ULONGLONG** bits, ULONGLONG* mask) {
  CQVString text;
  // The qualified call skips overrides, so this gives the base's own text even in a derived class.
  const int code = CQVSObject::GetPropText(name, &text, bits, mask);
  if (code == QVS_OK) QvsVarText(out, text);
  return code;
}

int CQVSObject::QueryPropText(const wchar_t* name, CQVString* out, ULONGLONG** bits, ULONGLONG* mask) {
  return GetPropText(name, out, bits, mask);
}

int CQVSObject::QueryPropVar(const wchar_t* name, VARIANT* out, ULONGLONG** bits, ULONGLONG* mask) {
  return GetPropVar(name, out, bits, mask);
}

int CQVSObject::PutPropVar(const wchar_t* name, const VARIANT* value, const wchar_t* origin, DWORD* flags) {
  // Anything but a VT_BSTR with a string, a null value included, counts as empty text.
  const wchar_t* text = value && value->vt == VT_BSTR && value->bstrVal ? value->bstrVal : L"";
  if (Is(name, L"name")) {
    m_strName.Assign(text);
    return QVS_OK;
  }
  if (Is(name, L"id")) return CQVSObject::PutPropText(name, text, origin, flags);
  return QVS_E_NOTSUPPORTED;
}

int CQVSObject::PutPropText(const wchar_t* name, const wchar_t* text, const wchar_t*, DWORD*) {
  if (Is(name, L"name")) {
    m_strName.Assign(text ? text : L"");
    return QVS_OK;
  }
  if (!Is(name, L"id")) return QVS_E_NOTSUPPORTED;
  const CQVString old = GetId();
  // Compared without regard to case: writing "MAIN" over "main" succeeds but changes nothing.
  if (wcscasecmp(old.GetString(), text ? text : L"") == 0) return QVS_OK;
  // Has to come before SetIdText, while GetId still gives the old id; AddName follows once the new
  // one is in place.
  if (m_pSet) m_pSet->RemoveName(this);
  SetIdText(text ? text : L"");
  m_ullSetBits |= QvsObjectProp::m_strId;
  if (m_pSet) {
    m_pSet->AddName(this);
    m_pSet->OnObjectRenamed(this, old);
  }
  return QVS_OK;
}

int CQVSObject::TogglePropValue(const wchar_t*, const wchar_t*, DWORD*) { return QVS_E_NOTSUPPORTED; }

void CQVSObject::NotifyChanged(const QVS_PROPCHANGE& change) {
  // Callbacks run inside the walk over m_listeners, so they must leave this list unchanged.
  for (CQVSPropertyChangeListener* listener : m_listeners) listener->OnPropertyChanged(change);
}

int CQVSObject::SetProp(const wchar_t* name, const wchar_t* text, const wchar_t* origin, DWORD* flags) {
  // Collected apart from the caller's flags: if those hold 0x10 and this write reports 0x4, the
  // caller ends with 0x14 and listeners see 0x4.
  DWORD changed = 0;
  const int code = PutPropText(name, text, origin, &changed);
  if (code != QVS_OK) return code;
  OnPropWritten();
  if (flags) *flags |= changed;
  NotifyChanged(QVS_PROPCHANGE{name, L"", 0, origin, changed, this, nullptr});
  return code;
}

int CQVSObject::SetPropVariant(const wchar_t* name, const VARIANT* value, DWORD* flags) {
  DWORD changed = 0;
  const int code = PutPropVar(name, value, L"API", &changed);
  if (code != QVS_OK) return code;
  OnPropWritten();
  if (flags) *flags |= changed;
  NotifyChanged(QVS_PROPCHANGE{name, L"", 0, L"API", changed, this, nullptr});
  return code;
}

int CQVSObject::ToggleProp(const wchar_t* name, DWORD* flags) {
  DWORD changed = 0;
  // The base's TogglePropValue refuses every name, so only classes that override it get past the
  // check below.
  const int code = TogglePropValue(name, L"API", &changed);
  if (code != QVS_OK) return code;
  OnPropWritten();
  if (flags) *flags |= changed;
  NotifyChanged(QVS_PROPCHANGE{name, L"", 0, L"API", changed, this, nullptr});
  return code;
}

int CQVSObject::DeleteProp(const wchar_t* name, const wchar_t* origin, DWORD* flags) {
  const int code = RemoveProp(name, origin, flags);
  if (code != QVS_OK) return code;
  OnPropWritten();
  // A deletion carries null text and flags 0; what RemoveProp reports goes straight to the
  // caller's flags.
  const QVS_PROPCHANGE change{name, nullptr, 0, origin, 0, this, nullptr};
  for (CQVSPropertyChangeListener* listener : m_listeners) listener->OnPropertyDeleted(change);
  return code;
}

int CQVSObject::GetPropInt(const wchar_t* name, int* value) {
  CQVString text;
  const int code = QueryPropText(name, &text, nullptr, nullptr);
  // Written even when the lookup failed, so the return code decides whether the number means
  // anything.
  if (value) *value = QvsLeadingInt(text);
  return code;
}

// Null and duplicates are ignored. The list does not own its listeners, so each must be removed
// before it is destroyed.
void CQVSObject::AddPropertyChangeListener(CQVSPropertyChangeListener* listener) {
  if (listener == nullptr || std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end())
    return;
  m_listeners.push_back(listener);
}

int CQVSObject::RemovePropertyChangeListener(CQVSPropertyChangeListener* listener) {
  const auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
  if (it == m_listeners.end()) return 0;
  m_listeners.erase(it);
  return 1;
}
