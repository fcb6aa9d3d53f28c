// Column bits of the records the print manager reads and writes, found by
// column name in the record's column table so they follow the table.
#pragma once

#include "database/column_bits.h"
#include "platform/win/types.h"

namespace pelkprint {

using ::AllColumnBits;
using ::ColumnBits;

}  // namespace pelkprint
