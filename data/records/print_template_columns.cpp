/*
 * Turns the print template column list into the constant table behind GetFieldDefine.
 */
#include "data/records/print_template.h"

#include "data/column_table.h"

namespace {

using Record = CPrintTemplate;
const tagFILED_DEFINE kFields[] = {PELK_PRINT_TEMPLATE_COLUMNS(PELK_TABLE_COLUMN) PELK_COLUMN_END};

}  // namespace

const tagFILED_DEFINE* CPrintTemplate::GetFieldDefine() { return kFields; }
