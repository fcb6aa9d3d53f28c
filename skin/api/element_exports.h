// The element exports: a host finds the elements of a skinned window by path,
// creates and deletes them, reads and writes their properties by name or by
// record, moves, shows, checks and enables them, sets texts and tooltips,
// binds windows to control elements and works radio groups.
//
// Two forms: the element form takes an element handle (and, where it has
// one, the name of a group's child to work on instead); the window form takes
// the window, its skin instance (null: the window's own), the element's path
// ("\" or "/" between names, any case) and a parent element to look below
// (null: the top level). A final redraw flag asks the owning skin instance
// for one deferred update after a change that succeeded.
#pragma once

#include "platform/gdi/gdi.h"
#include "skin/api/qvs_types.h"

// --- finding, drawing, creating and deleting ---
int qvsFindElement(HWND hwnd, void* instance, const wchar_t* path, void* parent, void** element);
int qvsDrawElement(HWND hwnd, void* instance, const wchar_t* path, HDC dc, const RECT* rect);
int qvsCreateElement(HWND hwnd, void* instance, const wchar_t* definition, QVS_ELMTYPE type,
                     const wchar_t* newName, void* parent, void** element);
int qvsCreateElement(HWND hwnd, void* instance, const wchar_t* definition, QVS_ELMTYPE type,
                     const wchar_t* newName, const wchar_t* parentPath, void** element);
int qvsCreateTextElement(HWND hwnd, void* instance, const wchar_t* newName, const tagQVSELMTXTINFO* info,
                         void* parent, void* after, void** element);
int qvsCreateCtrlElement(HWND hwnd, void* instance, const wchar_t* newName, const tagQVSELMCTLINFO* info,
                         void* parent, const wchar_t* afterPath, void** element);
int qvsGetParentElement(void* element, void** parent);
int qvsDeleteElement(void* element);
int qvsDeleteAllChildElements(void* element);
// Copies at most length - 1 characters and the terminator; 29 when cut.
int qvsGetElementId(void* element, wchar_t* buffer, int length, const wchar_t* child);

// --- properties by name ---
int qvsSetElementProp(void* element, const wchar_t* name, const wchar_t* value, const wchar_t* child,
                      int redraw);
int qvsSetElementProp(HWND hwnd, void* instance, const wchar_t* path, const wchar_t* name,
                      const wchar_t* value, void* parent, int redraw);
int qvsSetElementPropInt(void* element, const wchar_t* name, int value, const wchar_t* unused, int redraw);
int qvsSetElementPropInt(HWND hwnd, void* instance, const wchar_t* path, const wchar_t* name, int value,
                         void* parent, int redraw);
int qvsSetElementPropBool(void* element, const wchar_t* name, int value, const wchar_t* unused, int redraw);
int qvsSetElementPropBool(HWND hwnd, void* instance, const wchar_t* path, const wchar_t* name, int value,
                          void* parent, int redraw);
int qvsToggleElementProp(void* element, const wchar_t* name, const wchar_t* unused, int unused2);
int qvsToggleElementProp(HWND hwnd, void* instance, const wchar_t* path, const wchar_t* name, void* parent,
                         int redraw);
// Copies at most length - 1 characters and the terminator; 29 when cut.
int qvsGetElementProp(void* element, const wchar_t* name, wchar_t* buffer, int length, const wchar_t* child);
int qvsGetElementPropInt(void* element, const wchar_t* name, int* value, const wchar_t* child);
int qvsGetElementPropBool(void* element, const wchar_t* name, int defaultValue, const wchar_t* child);

// --- properties by record ---
int qvsGetElementProp(void* element, tagQVSELMINFO* info, const wchar_t* unused);
int qvsSetElementProp(void* element, const tagQVSELMINFO* info, const wchar_t* unused, int redraw);
int qvsSetElementProp(HWND hwnd, void* instance, const wchar_t* path, const tagQVSELMINFO* info, void* parent,
                      int redraw);
int qvsSetElementProp(void* element, const tagQVSELMTXTINFO* info, const wchar_t* unused, int redraw);

// --- position and size ---
int qvsGetElementSkinPos(void* element, RECT* rect, const wchar_t* unused);
int qvsGetElementSkinPos(HWND hwnd, void* instance, const wchar_t* path, RECT* rect, void* parent);
int qvsGetElementClientPos(void* element, RECT* rect, const wchar_t* unused, int unscale);
int qvsGetElementClientPos(HWND hwnd, void* instance, const wchar_t* path, RECT* rect, void* parent,
                           int unscale);
int qvsGetElementPos(HWND hwnd, void* instance, const wchar_t* path, DWORD* mask, LONG* left, LONG* top,
                     LONG* right, LONG* bottom, LONG* width, LONG* height, void* parent);
int qvsGetElementSize(HWND hwnd, void* instance, const wchar_t* path, void* parent, LONG* width,
                      LONG* height);
int qvsSetElementPos(HWND hwnd, void* instance, const wchar_t* path, const LONG* left, const LONG* top,
                     const LONG* right, const LONG* bottom, const LONG* width, const LONG* height,
                     void* parent, int redraw);
int qvsSetElementClientPos(HWND hwnd, void* instance, const wchar_t* path, const LONG* left, const LONG* top,
                           const LONG* right, const LONG* bottom, const LONG* width, const LONG* height,
                           void* parent, int redraw);
int qvsSetElementSize(HWND hwnd, void* instance, const wchar_t* path, void* parent, const LONG* width,
                      const LONG* height, int redraw);

// --- visibility, check, enable, text ---
int qvsIsElementVisible(HWND hwnd, void* instance, const wchar_t* path, void* parent);
int qvsSetElementVisible(void* element, int visible, const wchar_t* child, int redraw);
int qvsSetElementVisible(HWND hwnd, void* instance, const wchar_t* path, int visible, void* parent,
                         int redraw);
int qvsToggleElementVisible(HWND hwnd, void* instance, const wchar_t* path, void* parent, int redraw);
int qvsIsElementChecked(void* element, const wchar_t* child);
int qvsIsElementChecked(HWND hwnd, void* instance, const wchar_t* path, void* parent);
int qvsSetElementChecked(HWND hwnd, void* instance, const wchar_t* path, int checked, void* parent,
                         int redraw);
int qvsIsElementEnabled(void* element, const wchar_t* child);
int qvsIsElementEnabled(HWND hwnd, void* instance, const wchar_t* path, void* parent);
int qvsSetElementEnabled(HWND hwnd, void* instance, const wchar_t* path, int enabled, void* parent,
                         int redraw);
int qvsSetElementText(void* element, const wchar_t* text, const wchar_t* child, int redraw);
int qvsSetElementText(HWND hwnd, void* instance, const wchar_t* path, const wchar_t* text, void* parent,
                      int redraw);
int qvsSetElementTooltip(HWND hwnd, void* instance, const wchar_t* path, const wchar_t* text, void* parent);

// --- control and group elements ---
int qvsGetCtrlElementWindow(HWND hwnd, void* instance, const wchar_t* path, HWND* window, void* parent);
int qvsSetCtrlElementWindow(HWND hwnd, void* instance, const wchar_t* path, HWND window, void* parent);
int qvsSetCtrlElementWndless(HWND hwnd, void* instance, const wchar_t* path, void* control, void* parent);
int qvsSetGroupElementWindowProp(HWND hwnd, void* instance, const wchar_t* path, const wchar_t* name,
                                 const wchar_t* value, void* parent, int redraw);
int qvsGetSelectRadioGroup(HWND hwnd, void* instance, const wchar_t* group, void* parent, void** element);
int qvsSetSelectRadioGroup(HWND hwnd, void* instance, const wchar_t* path, void* parent, int unused);
