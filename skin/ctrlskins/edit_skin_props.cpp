// The edit rows: the edit data's list, laid over the control info and over
// the control element, each with its own change flags.
#include "skin/ctrlskins/edit_skin.h"

namespace {

// Change indexes: 1 margins and "password", 2 "multiline", 3 the other rows.
const DWORD kInfoFlags[] = {0, 0x10, 0x1B, 0x1B};
const DWORD kElementFlags[] = {0, 0x10, 0x19, 0x10};

template <class C>
ULONGLONG* EditBits(CQVSObject* o) {
  return &static_cast<C*>(o)->m_ullEditBits;
}

QVS_PROP_ROWS(kRows, QVS_EDIT_PROPS)

}  // namespace

const QvsPropTable& CQVSEdit::KindTable() const {
  static const QvsPropTable table{kRows<CQVSEdit>, EditBits<CQVSEdit>, kInfoFlags};
  return table;
}

const QvsPropTable& CQVSDrawElementEditCtrl::KindTable() const {
  static const QvsPropTable table{kRows<CQVSDrawElementEditCtrl>, EditBits<CQVSDrawElementEditCtrl>,
                                  kElementFlags};
  return table;
}
