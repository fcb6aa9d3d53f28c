// The window manager's skinning and unskinning, the choice of a window's skin
// object and the panel map.
#include <cwchar>
#include <vector>

#include "platform/ui/controls/button.h"
#include "platform/ui/controls/static.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window.h"
#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/model/skin_set.h"
#include "skin/toolkit/qv_window_helpers.h"
#include "skin/toolkit/skin_log.h"
#include "skin/window/wnd_mang.h"
#include "skin/window/wnd_panel.h"
#include "skin/window/wnd_pxy.h"

namespace {

// The default skin object name of each control type id.
struct TypeName {
  int type;
  const wchar_t* name;
};
// Lookups run both ways over this table: type 57 gives L"edit", and L"EDIT" gives 57. No entry may
// use type 0, which stands for an unknown name.
constexpr TypeName kDefaultNames[] = {
    {45, L"Other"},    {48, L"animate"},   {50, L"button"},   {52, L"combobox"},   {53, L"combolistbox"},
    {55, L"dialog"},   {57, L"edit"},      {59, L"grid"},     {61, L"headerctrl"}, {63, L"QVGridBtnPanel"},
    {65, L"panectrl"}, {67, L"listbox"},   {69, L"listview"}, {71, L"menu"},       {73, L"progress"},
    {74, L"richedit"}, {76, L"scrollbar"}, {79, L"slider"},   {81, L"splitter"},   {83, L"static"},
    {85, L"tabctrl"},  {87, L"toolbar"},   {89, L"trayctrl"}, {91, L"tree"},       {93, L"panel"},
    {95, L"calendar"},
};

// The host control library's grid button panel window class.
constexpr const wchar_t* kGridBtnPanelClass = L"QVGridBtnPanel";

// There are three outcomes: a null kind refuses the window, an empty kind with type 45 leaves the
// choice to the requested name, and the rest give a fallback object name and the type a requested
// object must have.
struct ClassKind {
  const wchar_t* kind;  // null: the window gets no skin object
  int type;
};

// The skin object kind and type a window's class and style call for.
ClassKind KindOfClass(const wchar_t* cls, DWORD style, HWND hwnd) {
  struct Plain {
    const wchar_t* cls;
    const wchar_t* kind;
    int type;
  };
  static constexpr Plain kPlain[] = {
      {L"#32770", L"dialog", 55},
      {L"ComboBox", L"combobox", 52},
      {L"ComboLBox", L"combolistbox", 53},
      {L"Edit", L"edit", 57},
      {L"QVS_GRID", L"grid", 59},
      {L"ListBox", L"listbox", 67},
      {L"#32768", L"menu", 71},
      {L"Richedit", L"richedit", 74},
      {L"ScrollBar", L"scrollbar", 76},
      {L"SysTabControl32", L"tabctrl", 85},
      {L"toolbarwindow32", L"toolbar", 87},
      {L"SysHeader32", L"headerctrl", 61},
      {L"SysTreeView32", L"tree", 91},
      {L"SysMonthCal32", L"calendar", 95},
      {kGridBtnPanelClass, L"qvgridbtnpanel", 63},
      {L"QVS_EDIT", L"edit", 57},
  };
  if (wcscasecmp(cls, L"Static") == 0) {
    const DWORD kind = style & SS_TYPEMASK;
    // Static types 13 to 18 are refused: the null kind makes FindBestMatchCtrlSkinObj return null
    // even when the caller names a skin.
    if (kind >= 13 && kind <= 18) {
      CQVMlog::Write(g_pQVMlog, L'E', nullptr, L"CQVSWndMang::FindBestMatchCtrlSkinObj", __LINE__,
                     L"not support static type: hwnd=%p,class=%s\n", hwnd, cls);
      return {nullptr, 83};
    }
    return {L"static", 83};
  }
  if (wcscasecmp(cls, L"Button") == 0) {
    // The variants share type 50 and differ only in object name, so a named skin of type 50 passes
    // the caller's type check for a check box as well as a push button.
    switch (style & BS_TYPEMASK) {
      case BS_OWNERDRAW: return {nullptr, 50};
      case BS_GROUPBOX: return {L"groupbox", 50};
      case BS_RADIOBUTTON:
      case BS_AUTORADIOBUTTON: return {L"radiobutton", 50};
      case BS_CHECKBOX:
      case BS_AUTOCHECKBOX:
      case BS_3STATE:
      case BS_AUTO3STATE: return {L"checkbox", 50};
      default: return {L"button", 50};
    }
  }
  if (wcscasecmp(cls, L"msctls_progress32") == 0) {
    return {(style & 4) ? L"progress.vert" : L"progress", 73};
  }
  if (wcscasecmp(cls, L"msctls_trackbar32") == 0) {
    return {(style & 2) ? L"slider.vert" : L"slider", 79};
  }
  for (const Plain& entry : kPlain) {
    if (wcscasecmp(cls, entry.cls) == 0) return {entry.kind, entry.type};
  }
  return {L"", 45};
}

}  // namespace

const wchar_t* QvsDefaultSkinName(int type) {
  for (const TypeName& entry : kDefaultNames) {
    if (entry.type == type) return entry.name;
  }
  return nullptr;
}

int QvsTypeOfDefaultSkinName(const wchar_t* name) {
  if (name == nullptr) return 0;
  for (const TypeName& entry : kDefaultNames) {
    if (wcscasecmp(entry.name, name) == 0) return entry.type;
  }
  return 0;
}

// Deals with an existing control object first, then settles the skin object, and only then gets or
// makes the panel, so a failed lookup leaves no empty panel behind.
int CQVSWndMang::__SkinWindow(CQVSSet* set, HWND hwnd, const wchar_t* pxyId, const wchar_t* skinName,
                              int ctrlType, CQVSObject* skinObj, BOOL skinChildren, BOOL replace,
                              CQVSWndPxy* prepared, CQVSWndPxy** control) {
  CQVMlogMethod trace(g_pQVMlog, L'I', L"CQVSWndMang::__SkinWindow", __LINE__, this,
                      L"IN: hwnd=%p,pxyid=%s,skinobjname=%s,ctrltype=%s,skinchild=%d\n", hwnd,
                      pxyId ? pxyId : L"", skinName ? skinName : L"",
                      QvsDefaultSkinName(ctrlType) ? QvsDefaultSkinName(ctrlType) : L"", skinChildren);
  if (control != nullptr) *control = nullptr;
  CQVSWndPanel* panel = FindWndPanel(hwnd);
  if (panel != nullptr && panel->GetCtrlObject() != nullptr) {
    CQVSWndPxy* current = panel->GetCtrlObject();
    if (!replace) {
      if (control != nullptr) *control = current;
      return QVS_E_ALREADYSKINNED;
    }
    CQVSCtrl* currentSkin = current->GetSkinCtrl();
    // Asking by name for the skin the window already has, compared without regard to case, keeps
    // the current control object. An unnamed request goes on to unskin.
    if (skinName != nullptr && *skinName != L'\0' && currentSkin != nullptr &&
        wcscasecmp(skinName, currentSkin->GetId().GetString()) == 0) {
      if (control != nullptr) *control = current;
      return QVS_OK;
    }
    // UnskinWindow may free the panel, so the pointer must not be used from here on; GetWndPanel
    // fetches it again below.
    const int result = UnskinWindow(hwnd, FALSE);
    if (result != QVS_OK) return result;
    prepared = nullptr;  // the window is skinned anew
  }
  if (skinObj == nullptr) {
    skinObj = FindBestMatchCtrlSkinObj(set, hwnd, skinName, ctrlType);
    if (skinObj == nullptr) {
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSWndMang::__SkinWindow", __LINE__,
                     L"skin window object not find: hwnd=%p, xml window=%s,ctrltype=%s\n", hwnd,
                     skinName ? skinName : L"",
                     QvsDefaultSkinName(ctrlType) ? QvsDefaultSkinName(ctrlType) : L"");
      if (skinName != nullptr && *skinName != L'\0') {
        QvMessageBoxFormat(nullptr, nullptr, MB_OK, L"%s not find", skinName);
      }
      return QVS_E_WNDNOTFOUND;
    }
  }
  // With type 45 the found object decides: a call with 45 for an Edit window that ends up with an
  // object of type 57 goes on as 57.
  if (ctrlType == 45) ctrlType = static_cast<int>(skinObj->GetType());
  // Null here means a null window or a null set. The set can be null this far only when the caller
  // passed skinObj, since the lookup finds nothing without a set.
  panel = GetWndPanel(set, hwnd);
  if (panel == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSWndMang::__SkinWindow", __LINE__,
                   L"get window panel failed: hwnd=%p\n", hwnd);
    return QVS_E_CREATEFAILED;
  }
  int result;
  // A prepared control object is attached without the panel owning it. Otherwise the panel makes
  // one from pxyId and ctrlType, and only that form is given skinChildren.
  if (prepared != nullptr) {
    result = panel->SkinWindow(hwnd, prepared, 0, skinObj);
    if (result == QVS_OK && control != nullptr) *control = prepared;
  } else {
    result = panel->SkinWindow(hwnd, pxyId, ctrlType, skinObj, skinChildren, 0, control);
  }
  // Drops the panel if it ended up with nothing; one that still hosts windowless controls stays.
  if (result != QVS_OK) CheckFreeWndPanel(hwnd);
  return result;
}

int CQVSWndMang::UnskinWindow(HWND hwnd, BOOL unskinChildren) {
  CQVSWndPanel* panel = FindWndPanel(hwnd);
  if (panel == nullptr) {
    // No panel means nothing to undo, so unskinning a window that has none counts as success.
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSWndMang::UnskinWindow", __LINE__, L"pww not find:hwnd=%p\n",
                   hwnd);
    return QVS_OK;
  }
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSWndMang::UnskinWindow", __LINE__,
                 L"unskin window :hwnd=%p,pww=%p\n", hwnd, panel);
  const int result = panel->UnskinWindow(unskinChildren);
  if (result != QVS_OK) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSWndMang::UnskinWindow", __LINE__,
                   L"unskin window failed:hwnd=%p,pww=%p,ret=%d\n", hwnd, panel, result);
    return result;
  }
  CheckFreeWndPanel(hwnd);
  return QVS_OK;
}

// The name is tried first, then the object for the window's class if the name gave nothing or an
// object of the wrong type. Example: an Edit window calls for type 57, so a named skin of type 50
// is reported to the user and the set's L"edit" object is returned instead. A name that finds
// nothing falls back without a message.
CQVSObject* CQVSWndMang::FindBestMatchCtrlSkinObj(CQVSSet* set, HWND hwnd, const wchar_t* skinName,
                                                  int ctrlType) {
  if (set == nullptr) return nullptr;
  const bool named = skinName != nullptr && *skinName != L'\0';
  const wchar_t* name = named ? skinName : QvsDefaultSkinName(ctrlType);
  // These values stay when there is no window or its class can't be read; type 45 then skips the
  // class fallback and the name alone decides.
  ClassKind kind{L"", 45};
  wchar_t cls[256] = L"";
  if (hwnd != nullptr) {
    if (GetClassNameW(hwnd, cls, 256) == 0) {
      QvMessageBoxFormat(nullptr, nullptr, MB_OK, L"get class failed(%s)", name ? name : L"");
    } else {
      CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSWndMang::FindBestMatchCtrlSkinObj", __LINE__,
                     L"hwnd=%p,class=%s\n", hwnd, cls);
      kind = KindOfClass(cls, static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)), hwnd);
      if (kind.kind == nullptr) return nullptr;
    }
  }
  // Windows and controls share the set's window-name table; a leading '#' is skipped there.
  CQVSObject* object = set->FindObject(set->FindObjectId(8, name));
  if (kind.type != 45 && (object == nullptr || static_cast<int>(object->GetType()) != kind.type)) {
    if (named && object != nullptr) {
      QvMessageBoxFormat(nullptr, nullptr, MB_OK, L"%s not match(%d,%d,%s)", skinName,
                         static_cast<int>(object->GetType()), kind.type, cls);
    }
    object = set->FindObject(set->FindObjectId(8, kind.kind));
  }
  return object;
}

// An existing panel is returned with the set it was made for, even if another set is passed; the
// argument counts only for a new panel.
CQVSWndPanel* CQVSWndMang::GetWndPanel(CQVSSet* set, HWND hwnd) {
  CQVSWndPanel* panel = FindWndPanel(hwnd);
  if (panel != nullptr || set == nullptr || hwnd == nullptr) return panel;
  auto& slot = m_panels[hwnd];
  slot = std::make_unique<CQVSWndPanel>(hwnd, set);
  return slot.get();
}

CQVSWndPanel* CQVSWndMang::FindWndPanel(HWND hwnd) const {
  auto it = m_panels.find(hwnd);
  return it == m_panels.end() ? nullptr : it->second.get();
}

void CQVSWndMang::DeletePanelEntry(HWND hwnd, CQVSWndPanel* panel) {
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSWndMang::DeletePanelEntry", __LINE__,
                 L"delete pww:hwnd=%p,pww=%p\n", hwnd, panel);
  // OnDelete runs while the panel is still in the map, so code it calls can find the panel by
  // handle. It marks itself as done, so the destructor's second call returns at once.
  panel->OnDelete();
  // The map's entry owns the panel: taken out, it is freed when this returns.
  std::unique_ptr<CQVSWndPanel> owned;
  // OnDelete may have changed the map, so the entry is looked up afresh and taken only if it still
  // holds this very panel.
  if (const auto it = m_panels.find(hwnd); it != m_panels.end() && it->second.get() == panel) {
    owned = std::move(it->second);
    m_panels.erase(it);
  }
  if (m_hFocusWnd == hwnd) {
    m_hFocusWnd = nullptr;
    m_pFocusCtrl = nullptr;
  }
}

// A panel is kept while it has a control object or at least one windowless control; without either
// it is deleted here. Callers must not use an earlier panel pointer after this call.
void CQVSWndMang::CheckFreeWndPanel(HWND hwnd) {
  CQVSWndPanel* panel = FindWndPanel(hwnd);
  if (panel == nullptr || panel->GetCtrlObject() != nullptr || panel->GetWndlessCount() != 0) return;
  DeletePanelEntry(hwnd, panel);
}

// Unlike CheckFreeWndPanel, this deletes the panel whatever it still holds. QVSWndProc calls it on
// WM_NCDESTROY and reads the saved procedure beforehand, because the panel is gone afterwards.
int CQVSWndMang::DeleteWndPanel(HWND hwnd) {
  CQVSWndPanel* panel = FindWndPanel(hwnd);
  if (panel != nullptr) DeletePanelEntry(hwnd, panel);
  return QVS_OK;
}

int CQVSWndMang::DeleteSetsAllWndPanels(CQVSSet* set) {
  std::vector<HWND> doomed;
  for (const auto& [hwnd, panel] : m_panels) {
    if (panel->GetSkinSet() == set) doomed.push_back(hwnd);
  }
  // A panel going unskins its window's children, which may take their
  // panels with them: each is looked up again when its turn comes.
  for (HWND hwnd : doomed) {
    CQVSWndPanel* panel = FindWndPanel(hwnd);
    if (panel != nullptr && panel->GetSkinSet() == set) DeletePanelEntry(hwnd, panel);
  }
  return QVS_OK;
}

CQVSWndPxy* CQVSWndMang::FindPxy(HWND hwnd) const {
  CQVSWndPanel* panel = FindWndPanel(hwnd);
  return panel != nullptr ? panel->GetCtrlObject() : nullptr;
}

CQVSCtrlInst* CQVSWndMang::FindSkinInst(HWND hwnd) const {
  CQVSWndPxy* proxy = FindPxy(hwnd);
  return proxy != nullptr ? proxy->GetInstance() : nullptr;
}

CQVSWndPanel* CQVSWndMang::GetFocusPanel() const { return FindWndPanel(m_hFocusWnd); }

// A null typeName accepts panels of every type, and a null title matches windows without text.
// With L"edit" only panels of type 57 are compared, and the first match in map order is returned.
CQVSWndPanel* CQVSWndMang::FindPanelByTypeAndText(const wchar_t* title, const wchar_t* typeName) {
  const int type = typeName != nullptr ? QvsTypeOfDefaultSkinName(typeName) : 0;
  if (typeName != nullptr && type == 0) return nullptr;  // a name of no kind: no panel has its type
  for (const auto& [hwnd, panel] : m_panels) {
    if (typeName != nullptr && panel->GetCtrlType() != type) continue;
    std::vector<wchar_t> text(1024, L'\0');
    GetWindowTextW(hwnd, text.data(), 1024);
    if (wcscasecmp(text.data(), title ? title : L"") == 0) return panel.get();
  }
  return nullptr;
}

// The panel's own pass calls this for its visible child windows, so the recursion goes down only
// through windows with panels.
int CQVSWndMang::UpdatePanelCmdUI(HWND hwnd, BOOL disableIfNoHandler) {
  CQVSWndPanel* panel = FindWndPanel(hwnd);
  if (panel == nullptr) return QVS_E_WNDNOTFOUND;
  return panel->UpdateCmdUI(disableIfNoHandler);
}
