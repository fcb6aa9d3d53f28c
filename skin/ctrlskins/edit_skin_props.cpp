// The edit rows: one list of rows over the edit data, laid over the control
// info and over the control element, each with its own change flags.
#include "skin/ctrlskins/edit_skin.h"

namespace {

// Change indexes: 1 margins and "password", 2 "multiline", 3 the other rows.
const DWORD kInfoFlags[] = {0, 0x10, 0x1B, 0x1B};
const DWORD kElementFlags[] = {0, 0x10, 0x19, 0x10};

template <class C>
ULONGLONG* EditBits(CQVSObject* o) {
  return &static_cast<C*>(o)->m_ullEditBits;
}

template <class C>
const QVS_PROPERTY* EditRows() {
  static const QVS_PROPERTY rows[] = {
      QVS_PROP(L"marginleft", 0x1, C, m_marginLeft, QVS_PT_HSIZE, 1),
      QVS_PROP(L"marginright", 0x2, C, m_marginRight, QVS_PT_HSIZE, 1),
      QVS_PROP(L"multiline", 0x8, C, m_bMultiline, VT_BOOL, 2),
      QVS_PROP(L"readonly", 0x4, C, m_bReadOnly, VT_BOOL, 3),
      QVS_PROP(L"wantreturn", 0x10, C, m_bWantReturn, VT_BOOL, 3),
      QVS_PROP(L"password", 0x20, C, m_bPassword, VT_BOOL, 1),
      QVS_PROP(L"passwordchar", 0x40, C, m_strPasswordChar, VT_BSTR, 3),
      QVS_PROP(L"prompt", 0x80, C, m_strPrompt, VT_BSTR, 3),
      QVS_PROP(L"promptfont", 0x100, C, m_strPromptFont, VT_BSTR, 3),
      QVS_PROP_END,
  };
  return rows;
}

}  // namespace

const QvsPropTable& CQVSEdit::KindTable() const {
  static const QvsPropTable table{EditRows<CQVSEdit>(), EditBits<CQVSEdit>, kInfoFlags};
  return table;
}

const QvsPropTable& CQVSDrawElementEditCtrl::KindTable() const {
  static const QvsPropTable table{EditRows<CQVSDrawElementEditCtrl>(), EditBits<CQVSDrawElementEditCtrl>,
                                  kElementFlags};
  return table;
}
