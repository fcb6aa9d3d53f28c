// The engine's control window classes and the control constructor tables. (Skeleton.)
#include "skin/window/ctrl_classes.h"

const wchar_t* const g_qvsCtrlClasses[QVS_CTRL_CLASS_COUNT] = {
    L"QVS_BUTTON", L"QVS_EDIT",     L"QVS_LISTBOX",  L"QVS_COMBOLISTBOX", L"QVS_COMBOBOX", L"QVS_GRID",
    L"QVS_HEADER", L"QVS_LISTCTRL", L"QVS_TAB",      L"QVS_TOOLBAR",      L"QVS_TRAYCTRL", L"QVS_TREECTRL",
    L"QVS_PANE",   L"QVS_PANEL",    L"QVS_SPLITTER", L"QVS_MENU"};

ATOM QvsRegisterCtrlClass(const wchar_t*) { return 0; }
void QvsRegisterCtrlClasses() {}
void QvsSetCtrlFactory(const wchar_t*, QvsCtrlFactory) {}
QvsCtrlFactory QvsFindCtrlFactory(const wchar_t*) { return nullptr; }
void QvsSetDataFactory(int, QvsCtrlFactory) {}
const QvsDataFactoryEntry& QvsFindDataFactory(int) {
  static const QvsDataFactoryEntry general{0, nullptr, FALSE, L"skin using general pwd data:hwnd=%p\n"};
  return general;
}
