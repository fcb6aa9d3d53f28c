// The options a guest chose for an order line, named as the tablet names
// them: an attribute of the line's product by its name (or, failing that, by
// its display text) and one of its options by name. Deleted attributes and
// options are never found. Each runs on the caller's thread inside the
// caller's transaction and sets no last error: the caller says what failed
// in its own words.
#pragma once

#include "platform/win/cstring.h"
#include "platform/win/types.h"

class CDataManager;
class COrder;
class COrderProduct;

namespace orderoptions {

// The id of productId's attribute called name (its name, else its display
// text) in attributeId. RESULT_NOT_EXIST when none is, else any failure as
// it came.
DWORD FindAttribute(CDataManager& data, UINT productId, const CString& name, UINT& attributeId);

// The id of attributeId's option called name in optionId. RESULT_NOT_EXIST
// when none is, else any failure as it came.
DWORD FindOption(CDataManager& data, UINT attributeId, const CString& name, UINT& optionId);

// Stores the chosen option optionId of attributeId on the stored line (its
// id set) of order.
DWORD AddChosenOption(CDataManager& data, const COrder& order, const COrderProduct& line, UINT attributeId,
                      UINT optionId);

}  // namespace orderoptions
