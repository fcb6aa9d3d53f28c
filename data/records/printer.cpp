/*
 * Gives each new printer one shared creation and update time.
 */
#include "data/records/printer.h"

#include "data/records/record_time.h"

CPelkPrinter::CPelkPrinter() { created_at = updated_at = PelkRecordNow(); }
