// The two properties of every skin object, kept in its own set-bits word
// (m_ullSetBits) and answered by the object base itself (no table).
#pragma once

#include "skin/model/prop_list.h"

#define QVS_OBJECT_PROPS(PROP)        \
  PROP(L"id", 0, m_strId, VT_BSTR, 0) \
  PROP(L"name", 1, m_strName, VT_BSTR, 0)

QVS_PROP_BITS(QvsObjectProp, QVS_OBJECT_PROPS)
