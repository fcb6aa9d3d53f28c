// Copies the column fields of a record, as its column table names them, and
// nothing else: records whose copies must leave out members that are no
// columns (owned lists, view pointers) copy through this.
#pragma once

#include "database/field_define.h"

void PelkCopyColumns(void* target, const void* source, const tagFILED_DEFINE* table);

// True when every column field of the two records, as the column table names
// them, holds the same value (blobs and streams are not compared).
bool PelkSameColumns(const void* a, const void* b, const tagFILED_DEFINE* table);
