/*
 * Turns the printer column list into the constant table behind GetFieldDefine.
 */
#include "data/records/printer.h"

#include "data/column_table.h"

namespace {

using Record = CPelkPrinter;
const tagFILED_DEFINE kFields[] = {PELK_PRINTER_COLUMNS(PELK_TABLE_COLUMN) PELK_COLUMN_END};

}  // namespace

const tagFILED_DEFINE* CPelkPrinter::GetFieldDefine() { return kFields; }
