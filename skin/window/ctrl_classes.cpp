// The engine's control window classes and the control constructor tables.
#include "skin/window/ctrl_classes.h"

#include <cwchar>
#include <map>
#include <string>
#include <vector>

#include "platform/ui/input.h"
#include "platform/ui/metrics.h"
#include "platform/ui/window.h"
#include "platform/win/module.h"
#include "skin/toolkit/skin_log.h"
#include "skin/window/stdpaint/grid_btn_panel_paint.h"
#include "skin/window/stdpaint/range_paint.h"
#include "skin/window/stdpaint/std_paint.h"

// The bound is the header's count of 16: an extra name would not compile, and a missing one would
// leave a null pointer for QvsRegisterCtrlClasses to pass on.
const wchar_t* const g_qvsCtrlClasses[QVS_CTRL_CLASS_COUNT] = {
    L"QVS_BUTTON", L"QVS_EDIT",     L"QVS_LISTBOX",  L"QVS_COMBOLISTBOX", L"QVS_COMBOBOX", L"QVS_GRID",
    L"QVS_HEADER", L"QVS_LISTCTRL", L"QVS_TAB",      L"QVS_TOOLBAR",      L"QVS_TRAYCTRL", L"QVS_TREECTRL",
    L"QVS_PANE",   L"QVS_PANEL",    L"QVS_SPLITTER", L"QVS_MENU"};

namespace {

// Class names compare without case, as the window layer does.
struct NoCaseLess {
  bool operator()(const std::wstring& a, const std::wstring& b) const {
    return wcscasecmp(a.c_str(), b.c_str()) < 0;
  }
};

std::map<std::wstring, QvsCtrlFactory, NoCaseLess>& CtrlFactories() {
  // Built on the first call, so an entry made during static initialization finds the table ready.
  static std::map<std::wstring, QvsCtrlFactory, NoCaseLess> table;
  return table;
}

// The standard-control kinds by type id.
QvsDataFactoryEntry g_dataFactories[] = {
    {50, CQVSButtonData::Create, FALSE, L"skin using button data:hwnd=%p\n"},
    {52, CQVSComboboxData::Create, FALSE, L"skin using combobox data:hwnd=%p\n"},
    {53, CQVSListBoxData::CreateComboList, TRUE, L"skin using listbox data:hwnd=%p\n"},
    {57, CQVSEditData::Create, TRUE, L"skin using edit data:hwnd=%p\n"},
    {63, CQVSGridBbtnsPanelData::Create, FALSE, L"skin using grid button panel data:hwnd=%p\n"},
    {67, CQVSListBoxData::CreateList, TRUE, L"skin using listbox data:hwnd=%p\n"},
    {73, CQVSProgressData::Create, FALSE, L"skin using progress data:hwnd=%p\n"},
    {79, CQVSSliderData::Create, FALSE, L"skin using slider data:hwnd=%p\n"},
    {83, CQVSStaticData::Create, FALSE, L"skin using static data:hwnd=%p\n"},
    {95, CQVSCalendarData::Create, TRUE, L"skin using calendar data:hwnd=%p\n"},
};

// What QvsFindDataFactory answers for a type outside the table; its factory is null, so a caller
// must test that pointer before calling it.
const QvsDataFactoryEntry kGeneralData{0, nullptr, FALSE, L"skin using general pwd data:hwnd=%p\n"};

std::map<int, QvsWndlessFactory>& WndlessFactories() {
  static std::map<int, QvsWndlessFactory> table;
  return table;
}

}  // namespace

ATOM QvsRegisterCtrlClass(const wchar_t* className) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  // A class that already exists for this module answers 1, not its atom, so the result serves only
  // as a success test.
  if (GetClassInfoExW(instance, className, &wc)) return 1;
  wc = WNDCLASSEXW{};
  wc.cbSize = sizeof wc;
  wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // Windows reads a system color index plus one as a background brush; COLOR_MENU is 4, which
  // gives 5.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_MENU + 1));
  wc.lpszClassName = className;
  const ATOM atom = RegisterClassExW(&wc);
  if (atom == 0) {
    CQVMlog::Write(g_pQVMlog, L'E', nullptr, L"QvsRegisterCtrlClass", __LINE__, L"register class failed:%s\n",
                   className);
  }
  return atom;
}

void QvsRegisterCtrlClasses() {
  for (const wchar_t* name : g_qvsCtrlClasses) QvsRegisterCtrlClass(name);
}

void QvsSetCtrlFactory(const wchar_t* className, QvsCtrlFactory factory) {
  if (className == nullptr) return;
  if (factory == nullptr) {
    CtrlFactories().erase(className);
  } else {
    // The key is a copy of the name, and a name that differs only in case replaces the existing
    // entry.
    CtrlFactories()[className] = factory;
  }
}

QvsCtrlFactory QvsFindCtrlFactory(const wchar_t* className) {
  if (className == nullptr) return nullptr;
  const auto it = CtrlFactories().find(className);
  return it == CtrlFactories().end() ? nullptr : it->second;
}

void QvsSetDataFactory(int type, QvsCtrlFactory factory) {
  for (QvsDataFactoryEntry& entry : g_dataFactories) {
    // Only the constructor of a listed type changes; its flag and log line stay, and an unlisted
    // type is ignored.
    if (entry.type == type) entry.factory = factory;
  }
}

const QvsDataFactoryEntry& QvsFindDataFactory(int type) {
  for (const QvsDataFactoryEntry& entry : g_dataFactories) {
    // The reference points into the table, so a later QvsSetDataFactory shows through it.
    if (entry.type == type) return entry;
  }
  return kGeneralData;
}

void QvsSetWndlessFactory(int type, QvsWndlessFactory factory) {
  if (factory == nullptr) {
    WndlessFactories().erase(type);
  } else {
    WndlessFactories()[type] = factory;
  }
}

QvsWndlessFactory QvsFindWndlessFactory(int type) {
  // Uses find rather than the index operator, so asking for an unknown type adds no null entry.
  const auto it = WndlessFactories().find(type);
  return it == WndlessFactories().end() ? nullptr : it->second;
}

namespace {

// Registrars are entered while the library loads, when the order of initialization across source
// files is not fixed; a local static exists from its first use.
std::vector<void (*)()>& KindRegistrars() {
  static std::vector<void (*)()> registrars;
  return registrars;
}

QvsMenuKind& MenuKind() {
  // Value-initialized, so both functions are null until QvsSetMenuKind runs.
  static QvsMenuKind kind{};
  return kind;
}

}  // namespace

void QvsAddKindRegistrar(void (*registrar)()) {
  if (registrar != nullptr) KindRegistrars().push_back(registrar);
}

void QvsRunKindRegistrars() {
  // A step must not add another registrar, since growing the vector would invalidate this loop. A
  // step entered twice runs twice.
  for (void (*registrar)() : KindRegistrars()) registrar();
}

void QvsSetMenuKind(const QvsMenuKind& kind) { MenuKind() = kind; }
// The reference is no snapshot: it shows what later QvsSetMenuKind calls store.
const QvsMenuKind& QvsGetMenuKind() { return MenuKind(); }
