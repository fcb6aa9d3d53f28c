// The exports of the windowless list (CQVSListLess): its rows by handle (the
// row's list link), their data, texts, images and properties by column,
// insertion, deletion and the selection. Every export checks that the control
// handle names a live windowless list and the row handle a live row of it:
// anything else answers 18, or null (0) where a row, an element or a value
// is answered.
#pragma once

#include "platform/gdi/gdi.h"
#include "skin/api/qvs_types.h"

// The row's element handle.
void* qvsLLGetItemElement(void* control, void* row);
// The neighbouring row; null at the ends.
void* qvsLLGetPrevItem(void* control, void* row);
void* qvsLLGetNextItem(void* control, void* row);
void* qvsLLGetSelectedItem(void* control);
DWORD_PTR qvsLLGetItemData(void* control, void* row);
int qvsLLSetItemData(void* control, void* row, DWORD_PTR data);
// Without a column on the row (or its named part); with one on the row's
// column group of that name (18 when missing or not a group). The element's code.
int qvsLLSetItemProp(void* control, void* row, const wchar_t* column, const wchar_t* name, const wchar_t* value,
                     const wchar_t* part);
// The "text" of the column's part (the first column's cell in report mode
// when no column is named), which the row lays out again.
int qvsLLSetItemText(void* control, void* row, const wchar_t* column, const wchar_t* text, const wchar_t* part);
// "src" of the column's image part, or of the row's "icon" without a column.
int qvsLLSetItemImage(void* control, void* row, const wchar_t* column, const wchar_t* source, const wchar_t* part);
// Rows take their height from their template: always 19.
int qvsLLSetItemHeight(void* control, void* row, long height);
// Draws nothing: always 0.
int qvsLLDrawDragImage(void* control, HDC dc, void* row, const RECT* rect);
// A row from the template (null: the list's "itemtemplate") after the given
// row (null or 0xFFFF0002 last, 0xFFFF0001 first) with these values; its
// handle, or null.
void* qvsLLInsertItem(void* control, const wchar_t* itemTemplate, void* after, const wchar_t* id,
                      const wchar_t* textPart, const wchar_t* text, const wchar_t* imagePart,
                      const wchar_t* imageSource, const wchar_t* command, const wchar_t* tooltip);
// Removes the row (the host hears -409 first) and lays the list out again.
int qvsLLDeleteItem(void* control, void* row);
// Removes every row, each told with -409 as it goes; QVS_OK.
int qvsLLDeleteAllItems(void* control);
// Selects the row: the previous one loses the selection, both are redrawn;
// the host is not told.
int qvsLLSelectItem(void* control, void* row);
