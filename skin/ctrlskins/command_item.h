// The members a menu entry, a tree item and a grid item have in common: the
// same names, defaults and marks, copied in one place.
#pragma once

#include "skin/ctrlskins/item_props.h"
#include "skin/model/skin_types.h"
#include "skin/toolkit/qv_string.h"

struct QvsCommandItemFields {
  // Every shared member, the marks included; the owner's own members are its own.
  void CopyCommandFieldsTo(QvsCommandItemFields* target) const {
    if (target != nullptr) *target = *this;
  }

  ULONGLONG m_ullBits = 0;
  int m_bEnable = 1;           // 0x100
  int m_bCheck = 0;            // 0x200
  CQVString m_strId;           // 0x1
  CQVString m_strTemplate;     // 0x4
  CQVString m_strTextElement;  // 0x10
  CQVString m_strText;         // 0x8
  CQVString m_strIconElement;  // 0x40
  CQVString m_strIcon;         // 0x20
  CQVString m_strCommand;      // 0x80
};
