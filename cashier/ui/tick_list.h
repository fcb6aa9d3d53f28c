// Skin list boxes whose items carry a check box and a record id: the table
// choice of a multi-table order, the kitchen chooser's printers and lines.
#pragma once

#include "platform/win/types.h"

class CUIntArray;

// Adds an item named prefix and the id ("pt12") with its text; the id is the
// item's data. The item, or null when it could not be added.
void* PelkTickListAdd(void* list, LPCWSTR prefix, UINT id, LPCWSTR text);
// The ids of the items whose check box (the path within an item) is ticked,
// in list order; out is emptied first.
void PelkTickListChecked(void* list, LPCWSTR checkPath, CUIntArray& out);
