// The button control elements: a button placed in an element tree, and the
// check box, radio button and link, which preset their subtype.
#include <memory>

#include "skin/ctrlskins/button_skin.h"
#include "skin/ctrlskins/shared_text.h"

namespace {

using B = CQVSDrawElementButton;
// Gives button elements their named properties through a table built from the shared property
// list. Each accessor tries the button rows first and falls back to the base element on kQvsNoRow.
// The check box, radio button and link classes differ in their preset subtype, default window name
// and the object NewSame makes. Clone relies on NewSame for the right class and then copies the
// values in. ButtonBits casts without a check, so the table must be used with button elements
// only.
ULONGLONG* ButtonBits(CQVSObject* o) { return &static_cast<B*>(o)->m_ullButtonBits; }

// Change indexes into kFlags.
const DWORD kFlags[] = {0, 0x10, 0x19};
QVS_PROP_ROWS(kRows, QVS_BUTTON_PROPS)

}  // namespace

// The table is built on the first call and then shared by all button elements, derived classes
// included.
const QvsPropTable& CQVSDrawElementButton::ButtonTable() {
  static const QvsPropTable table{kRows<B>, ButtonBits, kFlags};
  return table;
}

// Derived elements come through here too, so they share this type number. The subtype stays an
// unmarked push button until a constructor or writer changes it.
CQVSDrawElementButton::CQVSDrawElementButton(DWORD objId, CQVSSet* set)
    : CQVSDrawElementCtrl(kQvsTypeButtonElm, objId, set, QvsSharedText<L"button">()) {}

CQVString CQVSDrawElementButton::GetWindowName() const {
  // The default is worked out on each call and not stored, so m_strWindow stays empty.
  return m_strWindow.IsEmpty() ? CQVString(DefaultWindowName()) : m_strWindow;
}

void CQVSDrawElementButton::RestorePresetSubtype() {
  const int preset = PresetSubtype();
  if (preset < 0) return;
  m_nSubtype = preset;
  // The mark makes the preset count as a set value, so CQVSButtonInfo::CopyInfoDataTo carries it
  // into the info: a link puts 4 there.
  m_ullButtonBits |= QvsButtonProp::m_nSubtype;
}

// Each derived class must override this, or Clone would produce a plain button without its preset
// and default window name.
std::unique_ptr<CQVSDrawElementButton> CQVSDrawElementButton::NewSame(DWORD objId) const {
  return std::make_unique<CQVSDrawElementButton>(objId, m_pSet);
}

void CQVSDrawElementButton::CopyTo(CQVSObject* target) {
  auto* button = dynamic_cast<CQVSDrawElementButton*>(target);
  if (button == nullptr || button == this) return;
  CQVSDrawElementCtrl::CopyTo(button);
  // Any button class is accepted as target, and the source's subtype replaces the target's preset:
  // a check box copied onto a radio button leaves 2 there.
  CQVSButtonInfoData::CopyTo(button);
}

std::unique_ptr<CQVSObject> CQVSDrawElementButton::Clone(DWORD newObjId) {
  std::unique_ptr<CQVSDrawElementButton> clone = NewSame(newObjId);
  CopyTo(clone.get());
  return clone;
}

int CQVSDrawElementButton::RemoveProp(const wchar_t* name, const wchar_t* origin, DWORD* flags) {
  const int code = QvsTableMark(this, ButtonTable(), name, false);
  if (code == kQvsNoRow) return CQVSDrawElementCtrl::RemoveProp(name, origin, flags);
  // For a button row the flags are overwritten with 0, not OR-ed as in the info's writers.
  if (flags) *flags = 0;
  return code;
}

int CQVSDrawElementButton::MarkPropSet(const wchar_t* name, const wchar_t* origin, DWORD* flags) {
  const int code = QvsTableMark(this, ButtonTable(), name, true);
  if (code == kQvsNoRow) return CQVSDrawElementCtrl::MarkPropSet(name, origin, flags);
  if (flags) *flags = 0;
  return code;
}

int CQVSDrawElementButton::GetPropText(const wchar_t* name, CQVString* out, ULONGLONG** bits,
                                       ULONGLONG* mask) {
  const int code = QvsTableGetText(this, ButtonTable(), name, out, bits, mask);
  return code == kQvsNoRow ? CQVSDrawElementCtrl::GetPropText(name, out, bits, mask) : code;
}

int CQVSDrawElementButton::GetPropVar(const wchar_t* name, VARIANT* out, ULONGLONG** bits, ULONGLONG* mask) {
  const int code = QvsTableGetVar(this, ButtonTable(), name, out, bits, mask);
  return code == kQvsNoRow ? CQVSDrawElementCtrl::GetPropVar(name, out, bits, mask) : code;
}

int CQVSDrawElementButton::PutPropText(const wchar_t* name, const wchar_t* text, const wchar_t* origin,
                                       DWORD* flags) {
  const int code = QvsTablePutText(this, ButtonTable(), name, text, flags);
  return code == kQvsNoRow ? CQVSDrawElementCtrl::PutPropText(name, text, origin, flags) : code;
}

int CQVSDrawElementButton::PutPropVar(const wchar_t* name, const VARIANT* value, const wchar_t* origin,
                                      DWORD* flags) {
  if (value == nullptr) return CQVSDrawElementCtrl::PutPropVar(name, value, origin, flags);
  const int code = QvsTablePutVar(this, ButtonTable(), name, value, flags);
  return code == kQvsNoRow ? CQVSDrawElementCtrl::PutPropVar(name, value, origin, flags) : code;
}

CQVSDrawElementCheckbox::CQVSDrawElementCheckbox(DWORD objId, CQVSSet* set)
    : CQVSDrawElementButton(objId, set) {
  // This must run in the derived constructor: during the base constructor the virtual
  // PresetSubtype would still return -1 and nothing would be stored.
  RestorePresetSubtype();
}

std::unique_ptr<CQVSDrawElementButton> CQVSDrawElementCheckbox::NewSame(DWORD objId) const {
  return std::make_unique<CQVSDrawElementCheckbox>(objId, m_pSet);
}

CQVSDrawElementRadio::CQVSDrawElementRadio(DWORD objId, CQVSSet* set) : CQVSDrawElementButton(objId, set) {
  RestorePresetSubtype();
}

std::unique_ptr<CQVSDrawElementButton> CQVSDrawElementRadio::NewSame(DWORD objId) const {
  return std::make_unique<CQVSDrawElementRadio>(objId, m_pSet);
}

CQVSDrawElementLink::CQVSDrawElementLink(DWORD objId, CQVSSet* set) : CQVSDrawElementButton(objId, set) {
  RestorePresetSubtype();
}

std::unique_ptr<CQVSDrawElementButton> CQVSDrawElementLink::NewSame(DWORD objId) const {
  return std::make_unique<CQVSDrawElementLink>(objId, m_pSet);
}
