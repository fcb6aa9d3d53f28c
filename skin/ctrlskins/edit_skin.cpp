// The edit data, the edit and rich-edit control infos with their document
// root, and the prompt font look-up.
#include "skin/ctrlskins/edit_skin.h"

#include <cwchar>
#include <memory>

#include "platform/win/codepage.h"
#include "skin/ctrlskins/marked_copy.h"
#include "skin/ctrlskins/shared_text.h"
#include "skin/model/skin_resources.h"
#include "skin/model/skin_set.h"

// Stores edit settings and moves them between control infos and elements. CopyTo replaces the
// whole data, while ApplySetProps takes over only chosen fields and marks them. The prompt font is
// kept as a name with a cached id: GetPromptFontRes fills the id on demand, and the PutProp
// methods clear it through PropWritten after a successful write. Any code that changes the name
// has to keep the id in step.
void CQVSEditInfoData::CopyTo(CQVSEditInfoData* target) const {
  if (target == nullptr || target == this) return;
  target->m_ullEditBits = m_ullEditBits;
  target->m_marginLeft = m_marginLeft;
  target->m_marginRight = m_marginRight;
  target->m_bMultiline = m_bMultiline;
  target->m_bReadOnly = m_bReadOnly;
  target->m_bPassword = m_bPassword;
  target->m_bWantReturn = m_bWantReturn;
  target->m_bNumber = m_bNumber;
  target->m_strPasswordChar = m_strPasswordChar;
  target->m_strPrompt = m_strPrompt;
  target->m_dwPromptFontId = m_dwPromptFontId;
  target->m_strPromptFont = m_strPromptFont;
}

// The target's other fields and marks stay as they are, unlike in CopyTo.
void CQVSEditInfoData::ApplySetProps(CQVSEditInfoData* target, ULONGLONG bits) const {
  if (target == nullptr || target == this) return;
  const QvsMarkedCopy apply(bits, &target->m_ullEditBits);
  apply(QvsEditProp::m_marginLeft, [&] { target->m_marginLeft = m_marginLeft; });
  apply(QvsEditProp::m_marginRight, [&] { target->m_marginRight = m_marginRight; });
  apply(QvsEditProp::m_bMultiline, [&] { target->m_bMultiline = m_bMultiline; });
  apply(QvsEditProp::m_bReadOnly, [&] { target->m_bReadOnly = m_bReadOnly; });
  apply(QvsEditProp::m_bWantReturn, [&] { target->m_bWantReturn = m_bWantReturn; });
  apply(QvsEditProp::m_bNumber, [&] { target->m_bNumber = m_bNumber; });
  apply(QvsEditProp::m_bPassword, [&] { target->m_bPassword = m_bPassword; });
  apply(QvsEditProp::m_strPasswordChar, [&] { target->m_strPasswordChar = m_strPasswordChar; });
  apply(QvsEditProp::m_strPrompt, [&] { target->m_strPrompt = m_strPrompt; });
  apply(QvsEditProp::m_strPromptFont, [&] {
    // Name and id move together; the target would otherwise pair the new name with the font
    // resolved for its old one.
    target->m_strPromptFont = m_strPromptFont;
    target->m_dwPromptFontId = m_dwPromptFontId;
  });
}

// Only the first character counts: "ab" masks with 'a', an empty text with '*'.
wchar_t CQVSEditInfoData::GetPasswordChar() const {
  return m_strPasswordChar.IsEmpty() ? L'*' : m_strPasswordChar.GetString()[0];
}

void CQVSEditInfoData::PropWritten(const wchar_t* name) {
  // A font resolved for the old name would otherwise stay in use.
  if (name != nullptr && wcscasecmp(name, L"promptfont") == 0) m_dwPromptFontId = 0;
}

CQVSEdit::CQVSEdit(DWORD objId, CQVSSet* set) : CQVSEdit(kQvsTypeEdit, objId, set) {}

// Only the rich-edit type gets the type text "richedit"; the document root's type falls to "edit".
CQVSEdit::CQVSEdit(UINT type, DWORD objId, CQVSSet* set)
    : CQVSKindInfo(type, objId, set,
                   type == kQvsTypeRichEdit ? QvsSharedText<L"richedit">() : QvsSharedText<L"edit">()) {}

// Any control can be the target: it gets the base control's part, and the edit data follows only
// if it is an edit as well.
void CQVSEdit::CopyTo(CQVSObject* target) {
  auto* ctrl = dynamic_cast<CQVSCtrl*>(target);
  if (ctrl == nullptr || ctrl == this) return;
  CQVSCtrl::CopyTo(ctrl);
  if (auto* edit = dynamic_cast<CQVSEdit*>(ctrl)) CQVSEditInfoData::CopyTo(edit);
}

std::unique_ptr<CQVSObject> CQVSEdit::Clone(DWORD newObjId) {
  auto clone = std::make_unique<CQVSEdit>(m_nType, newObjId, m_pSet);
  CopyTo(clone.get());
  return clone;
}

// Data flows from the element into this info, with the element's own bits as the selection. If
// only "readonly" is set on the element, only that edit field is overwritten here.
void CQVSEdit::CopyInfoDataTo(CQVSDrawElementCtrl* element) {
  CQVSCtrl::CopyInfoDataTo(element);
  if (auto* edit = dynamic_cast<CQVSDrawElementEditCtrl*>(element))
    edit->ApplySetProps(this, edit->m_ullEditBits);
}

// A found id is reused without another name search, so a later change of the ANSI code page has no
// effect until the id is cleared. An id whose object is not a font gives null.
CQVSResFont* CQVSEdit::GetPromptFontRes() {
  if (m_pSet == nullptr) return nullptr;
  if (m_dwPromptFontId == 0 && !m_strPromptFont.IsEmpty()) {
    m_dwPromptFontId = m_pSet->FindFontId(m_strPromptFont, static_cast<int>(GetACP()));
    if (m_dwPromptFontId == 0) m_dwPromptFontId = m_pSet->FindFontId(m_strPromptFont, 0);
  }
  return m_dwPromptFontId ? dynamic_cast<CQVSResFont*>(m_pSet->FindObject(m_dwPromptFontId)) : nullptr;
}

// The base must write first: its result tells whether the name changed, and a failed write keeps
// the font already resolved.
int CQVSEdit::PutPropText(const wchar_t* name, const wchar_t* text, const wchar_t* origin, DWORD* flags) {
  const int code = CQVSKindInfo::PutPropText(name, text, origin, flags);
  if (code == QVS_OK) PropWritten(name);
  return code;
}

int CQVSEdit::PutPropVar(const wchar_t* name, const VARIANT* value, const wchar_t* origin, DWORD* flags) {
  const int code = CQVSKindInfo::PutPropVar(name, value, origin, flags);
  // A null value leaves the cached font id alone even if the base reports success.
  if (code == QVS_OK && value != nullptr) PropWritten(name);
  return code;
}

CQVSRichEdit::CQVSRichEdit(DWORD objId, CQVSSet* set) : CQVSEdit(kQvsTypeRichEdit, objId, set) {
  SetNameText(L"RichEdit");
}

// Needs its own override: the inherited one would build a plain CQVSEdit, whose window class is
// "Edit" instead of "Richedit".
std::unique_ptr<CQVSObject> CQVSRichEdit::Clone(DWORD newObjId) {
  auto clone = std::make_unique<CQVSRichEdit>(newObjId, m_pSet);
  CopyTo(clone.get());
  return clone;
}

CQVSEditRoot::CQVSEditRoot(DWORD objId, CQVSSet* set) : CQVSEdit(kQvsTypeEditRoot, objId, set) {
  static const CQVString kId(L"Edit");  // one text for every document's section
  SetIdText(kId);
  SetNameText(kId);
}
