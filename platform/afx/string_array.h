// CStringArray: an array of CString in index order.
#pragma once

#include "platform/afx/collections.h"
#include "platform/win/cstring.h"

class CStringArray : public CArray<CString, const CString&> {
  DECLARE_DYNAMIC(CStringArray)
};
