// The two tables that map a control type name or a window class to an object
// type id. They differ on purpose: the windows section has its own choice of
// classes (skin_xml_windows.cpp), and these answer the window runtime.
#include "platform/ui/window.h"
#include "platform/win/tchar.h"
#include "skin/loader/skin_xml.h"
#include "skin/toolkit/skin_log.h"

namespace {

// Turns a control's type name, window class or window handle into a numeric type id through
// constant tables that need no document. A handle is first reduced to its class name and then
// takes the class path. A failed lookup is logged and still gives an id, so callers need no
// separate error path.
struct TypeRow {
  const wchar_t* name;
  UINT type;
};

// No row of either table has this id, so getting it back means that nothing matched.
constexpr UINT kOtherCtrl = 45;

// Several names may share an id (button, groupbox and checkbox all give 50), so an id cannot be
// turned back into one name.
const TypeRow kTypeNames[] = {
    {L"menu", 71},       {L"dialog", 55},         {L"static", 83},     {L"button", 50},
    {L"groupbox", 50},   {L"checkbox", 50},       {L"combobox", 52},   {L"combolistbox", 53},
    {L"edit", 57},       {L"grid", 59},           {L"hscrollbar", 76}, {L"richedit", 74},
    {L"progress", 73},   {L"scrollbar", 76},      {L"tabctrl", 85},    {L"toolbar", 87},
    {L"headerctrl", 61}, {L"slider", 79},         {L"splitter", 81},   {L"trayctrl", 89},
    {L"tree", 91},       {L"qvgridbtnpanel", 63}, {L"animate", 48},    {L"vscrollbar", 76},
};

// #32770 and #32768 are the system's own classes for dialogs and menus.
const TypeRow kWindowClasses[] = {
    {L"#32770", 55},
    {L"Static", 83},
    {L"Button", 50},
    {L"ComboBox", 52},
    {L"ComboLBox", 53},
    {L"Edit", 57},
    {L"QVS_GRID", 59},
    {L"ListBox", 67},
    {L"#32768", 71},
    {L"msctls_progress32", 73},
    {L"Richedit", 74},
    {L"ScrollBar", 76},
    {L"msctls_trackbar32", 79},
    {L"QVS_SPLITTER", 81},
    {L"SysTabControl32", 85},
    {L"toolbarwindow32", 87},
    {L"SysHeader32", 61},
    {L"QVS_TRAYCTRL", 89},
    {L"SysTreeView32", 91},
};

template <size_t N>
const TypeRow* Find(const TypeRow (&rows)[N], const wchar_t* name) {
  if (name == nullptr) return nullptr;
  for (const TypeRow& row : rows) {
    // Case is ignored but the whole name must match: "ToolbarWindow32" finds the toolbarwindow32
    // row and gives 87.
    if (_wcsicmp(row.name, name) == 0) return &row;
  }
  return nullptr;
}

}  // namespace

UINT CQVSXml::GetCtrlTypeByTypeName(const wchar_t* typeName) {
  if (const TypeRow* row = Find(kTypeNames, typeName)) return row->type;
  CQVMlog::Write(g_pQVMlog, L'E', nullptr, L"CQVSXml::GetCtrlTypeByTypeName", __LINE__, L"invalid type=%s\n",
                 typeName ? typeName : L"");
  return kOtherCtrl;
}

UINT CQVSXml::GetCtrlTypeByWindowClass(const wchar_t* className) {
  if (const TypeRow* row = Find(kWindowClasses, className)) return row->type;
  CQVMlog::Write(g_pQVMlog, L'E', nullptr, L"CQVSXml::GetCtrlTypeByWindowClass", __LINE__,
                 L"invalid class=%s\n", className ? className : L"");
  return kOtherCtrl;
}

UINT CQVSXml::GetCtrlTypeByWindow(HWND window) {
  wchar_t className[1024] = {};
  // Zero means failure, since a class name is never empty; system class names are at most 256
  // characters, so the buffer does not truncate them.
  if (GetClassNameW(window, className, 1024) == 0) {
    CQVMlog::Write(g_pQVMlog, L'E', nullptr, L"CQVSXml::GetCtrlTypeByWindow", __LINE__,
                   L"get window class failed:handle=%08x,error=%d\n",
                   static_cast<unsigned>(reinterpret_cast<uintptr_t>(window)),
                   static_cast<int>(GetLastError()));
    return kOtherCtrl;
  }
  return GetCtrlTypeByWindowClass(className);
}
