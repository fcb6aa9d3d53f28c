// The button data, the button control info with its few names, and its root.
#include "skin/ctrlskins/button_skin.h"

#include <cwchar>
#include <memory>

#include "skin/ctrlskins/marked_copy.h"
#include "skin/ctrlskins/shared_text.h"
#include "skin/model/skin_values.h"

namespace {

// Keeps the button settings, copies them between objects and answers three of them by name. The
// four property methods compare names without regard to case, handle subtype, buttonstate and
// group themselves and hand other names to the base control. Each setting has a mark in
// m_ullButtonBits: CopyTo replaces the whole mask, while ApplySetProps moves selected fields and
// adds their marks. CopyInfoDataTo uses the latter to lay an element's marked values over this
// info.
bool Is(const wchar_t* name, const wchar_t* want) { return name != nullptr && wcscasecmp(name, want) == 0; }

// The masks the writers take, low words of the list's bits.
constexpr DWORD kSubtype = static_cast<DWORD>(QvsButtonProp::m_nSubtype);
constexpr DWORD kButtonState = static_cast<DWORD>(QvsButtonProp::m_nButtonState);
constexpr DWORD kGroup = static_cast<DWORD>(QvsButtonProp::m_strGroup);

}  // namespace

// Copies unmarked values as well and overwrites the target's mask, so marks the target had before
// are lost. A new field must be added both here and in ApplySetProps.
void CQVSButtonInfoData::CopyTo(CQVSButtonInfoData* target) const {
  if (target == nullptr || target == this) return;
  target->m_ullButtonBits = m_ullButtonBits;
  target->m_nSubtype = m_nSubtype;
  target->m_nButtonState = m_nButtonState;
  target->m_strGroup = m_strGroup;
  target->m_strOperation = m_strOperation;
  target->m_strFile = m_strFile;
  target->m_strParameters = m_strParameters;
  target->m_strDirectory = m_strDirectory;
}

void CQVSButtonInfoData::ApplySetProps(CQVSButtonInfoData* target, ULONGLONG bits) const {
  if (target == nullptr || target == this) return;
  const QvsMarkedCopy apply(bits, &target->m_ullButtonBits);
  apply(QvsButtonProp::m_nSubtype, [&] { target->m_nSubtype = m_nSubtype; });
  apply(QvsButtonProp::m_nButtonState, [&] { target->m_nButtonState = m_nButtonState; });
  apply(QvsButtonProp::m_strGroup, [&] { target->m_strGroup = m_strGroup; });
  apply(QvsButtonProp::m_strOperation, [&] { target->m_strOperation = m_strOperation; });
  apply(QvsButtonProp::m_strFile, [&] { target->m_strFile = m_strFile; });
  apply(QvsButtonProp::m_strParameters, [&] { target->m_strParameters = m_strParameters; });
  apply(QvsButtonProp::m_strDirectory, [&] { target->m_strDirectory = m_strDirectory; });
}

CQVSButtonInfo::CQVSButtonInfo(DWORD objId, CQVSSet* set) : CQVSButtonInfo(kQvsTypeButtonInfo, objId, set) {}

CQVSButtonInfo::CQVSButtonInfo(UINT type, DWORD objId, CQVSSet* set) : CQVSCtrl(type, objId, set) {
  m_strType = QvsSharedText<L"button">();
}

void CQVSButtonInfo::CopyTo(CQVSObject* target) {
  auto* info = dynamic_cast<CQVSButtonInfo*>(target);
  if (info == nullptr || info == this) return;
  // The control part and the button data are separate bases, so each must be copied. The qualified
  // names also keep these calls from dispatching back into this override.
  CQVSCtrl::CopyTo(info);
  CQVSButtonInfoData::CopyTo(info);
}

std::unique_ptr<CQVSObject> CQVSButtonInfo::Clone(DWORD newObjId) {
  // A root has no Clone of its own, so it is copied into a plain CQVSButtonInfo that still gets
  // the root's type number.
  auto clone = std::make_unique<CQVSButtonInfo>(m_nType, newObjId, m_pSet);
  CopyTo(clone.get());
  return clone;
}

void CQVSButtonInfo::CopyInfoDataTo(CQVSDrawElementCtrl* element) {
  CQVSCtrl::CopyInfoDataTo(element);
  // The element is the source here and this info the target: fields marked in the element replace
  // the info's and become marked in it. Elements of another kind add nothing beyond the base call.
  if (auto* button = dynamic_cast<CQVSDrawElementButton*>(element))
    button->ApplySetProps(this, button->m_ullButtonBits);
}

// The info answers "subtype", "buttonstate" and "group" itself; the link texts
// and everything else are the base control's.
int CQVSButtonInfo::GetPropText(const wchar_t* name, CQVString* out, ULONGLONG** bits, ULONGLONG* mask) {
  ULONGLONG bit;
  CQVString text;
  if (Is(name, L"subtype") || Is(name, L"buttonstate")) {
    const bool subtype = Is(name, L"subtype");
    const wchar_t* value =
        QvsEnumName(subtype ? QVS_PT_BUTTONTYPE : QVS_PT_CHECKSTATE, subtype ? m_nSubtype : m_nButtonState);
    // A stored number without a name reads as empty text, and the call still succeeds.
    text = value ? value : L"";
    bit = subtype ? QvsButtonProp::m_nSubtype : QvsButtonProp::m_nButtonState;
  } else if (Is(name, L"group")) {
    text = m_strGroup;
    bit = QvsButtonProp::m_strGroup;
  } else {
    return CQVSCtrl::GetPropText(name, out, bits, mask);
  }
  if (out) *out = text;
  // The caller gets a pointer to the live mask, so it can test or change the mark itself; the
  // pointer is good only while this info exists.
  if (bits) *bits = &m_ullButtonBits;
  if (mask) *mask = bit;
  return QVS_OK;
}

// Gives the two enumerated settings as numbers: a check box subtype comes back as 2, where
// GetPropText gives the name found for 2.
int CQVSButtonInfo::GetPropVar(const wchar_t* name, VARIANT* out, ULONGLONG** bits, ULONGLONG* mask) {
  ULONGLONG bit;
  if (Is(name, L"subtype")) {
    QvsVarInt(out, m_nSubtype);
    bit = QvsButtonProp::m_nSubtype;
  } else if (Is(name, L"buttonstate")) {
    QvsVarInt(out, m_nButtonState);
    bit = QvsButtonProp::m_nButtonState;
  } else if (Is(name, L"group")) {
    QvsVarText(out, m_strGroup);
    bit = QvsButtonProp::m_strGroup;
  } else {
    return CQVSCtrl::GetPropVar(name, out, bits, mask);
  }
  if (bits) *bits = &m_ullButtonBits;
  if (mask) *mask = bit;
  return QVS_OK;
}

// Each branch picks the change value to report beside the write itself. The values 0x10 and 0x19
// equal entries 1 and 2 of the element's change table, which the property list assigns to the same
// names, so info and element report alike.
int CQVSButtonInfo::PutPropText(const wchar_t* name, const wchar_t* text, const wchar_t* origin,
                                DWORD* flags) {
  int code;
  DWORD changed;
  if (Is(name, L"subtype")) {
    code = SetSpecicalMemberProp2(this, QVS_PT_BUTTONTYPE, &m_nSubtype, text, &m_ullButtonBits, kSubtype, 0);
    changed = 0x10;
  } else if (Is(name, L"buttonstate")) {
    code = SetSpecicalMemberProp2(this, QVS_PT_CHECKSTATE, &m_nButtonState, text, &m_ullButtonBits,
                                  kButtonState, 0);
    changed = 0x19;
  } else if (Is(name, L"group")) {
    code = QvsSetMemberProp(m_pSet, this, VT_BSTR, &m_strGroup, text, &m_ullButtonBits, kGroup, 0);
    changed = 0x19;
  } else {
    return CQVSCtrl::PutPropText(name, text, origin, flags);
  }
  // A failed write reports no change. Values are OR-ed in so that a caller can collect several
  // writes: 0x10 from subtype followed by 0x19 from group leaves 0x19.
  if (code == QVS_OK && flags) *flags |= changed;
  return code;
}

int CQVSButtonInfo::PutPropVar(const wchar_t* name, const VARIANT* value, const wchar_t* origin,
                               DWORD* flags) {
  // A null value goes to the base control before the name is looked at, even for the three names
  // handled below.
  if (value == nullptr) return CQVSCtrl::PutPropVar(name, value, origin, flags);
  int code;
  DWORD changed;
  if (Is(name, L"subtype")) {
    code = SetSpecicalMemberProp1(this, QVS_PT_BUTTONTYPE, &m_nSubtype, value, &m_ullButtonBits, kSubtype, 0);
    changed = 0x10;
  } else if (Is(name, L"buttonstate")) {
    code = SetSpecicalMemberProp1(this, QVS_PT_CHECKSTATE, &m_nButtonState, value, &m_ullButtonBits,
                                  kButtonState, 0);
    changed = 0x19;
  } else if (Is(name, L"group")) {
    code = QvsSetMemberProp(m_pSet, this, VT_BSTR, &m_strGroup, value, &m_ullButtonBits, kGroup, 0);
    changed = 0x19;
  } else {
    return CQVSCtrl::PutPropVar(name, value, origin, flags);
  }
  if (code == QVS_OK && flags) *flags |= changed;
  return code;
}

CQVSButtonRoot::CQVSButtonRoot(DWORD objId, CQVSSet* set) : CQVSButtonInfo(kQvsTypeButtonRoot, objId, set) {
  static const CQVString kId(L"Button");  // one text for every document's section
  SetIdText(kId);
  SetNameText(kId);
}
