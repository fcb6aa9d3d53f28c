/*
 * Turns an object type id into its name by direct index into a fixed table, with null for ids past
 * its end.
 */
#include "skin/model/skin_object.h"

namespace {

// The position is the type id, so entries must not be moved or inserted in the middle. Names
// repeat ("Image" is both 12 and 20), so a name does not lead back to a single id.
const wchar_t* const kTypeNames[] = {
    L"Unknown",        L"Resource",    L"Scripts",
    L"Fonts",          L"Colors",      L"Images",
    L"Cursors",        L"Cmds",        L"Menus",
    L"Script",         L"Font",        L"Color",
    L"Image",          L"Cursor",      L"Cmd",
    L"Menu",           L"Elements",    L"Line",
    L"Rectangle",      L"Text",        L"Image",
    L"Regions",        L"rgn",         L"Ctrl",
    L"Button",         L"EditCtrl",    L"Combobox",
    L"GridCtrl",       L"Header",      L"ListView",
    L"ListBox",        L"Calendar",    L"Panel",
    L"Progress",       L"Toolbar",     L"TabCtrl",
    L"TrayCtrl",       L"TreeCtrl",    L"Splitter",
    L"Group",          L"TBItem",      L"LineLearLayout",
    L"MutexLayout",    L"GridLayout",  L"Windows",
    L"Other",          L"Others",      L"Animations",
    L"Animation",      L"Buttons",     L"Button",
    L"Comboboxs",      L"Combobox",    L"ComboListBox",
    L"Dialogs",        L"Dialog",      L"Edits",
    L"Edit",           L"Grids",       L"Grid",
    L"HeaderCtrls",    L"HeaderCtrl",  L"QVGridBtnPanels",
    L"QVGridBtnPanel", L"PaneCtrls",   L"PaneCtrl",
    L"ListBoxs",       L"ListBox",     L"ListViews",
    L"ListView",       L"Menus",       L"Menu",
    L"Progressbars",   L"Progressbar", L"RichEdit",
    L"Scrollbars",     L"Scrollbar",   L"ScrollbarMark",
    L"Sliders",        L"Slider",      L"Splitters",
    L"Splitter",       L"Statics",     L"Static",
    L"TabCtrls",       L"TabCtrl",     L"Toolbars",
    L"Toolbar",        L"Trays",       L"Tray",
    L"Trees",          L"Tree",        L"Panels",
    L"Panel",          L"Calendars",   L"Calendar",
};
// Ties the table's length to the 96 in the lookup below; a new name means changing both numbers.
static_assert(sizeof(kTypeNames) / sizeof(kTypeNames[0]) == 96);

}  // namespace

// 95 gives "Calendar" and 96 gives null. As UINT is unsigned, a negative number passed in becomes
// a large one and also gives null.
const wchar_t* QvsGetObjTypeName(UINT type) { return type < 96 ? kTypeNames[type] : nullptr; }
