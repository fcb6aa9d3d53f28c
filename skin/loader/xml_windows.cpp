// The windows section of a skin document: one control info per "window", of
// the class its "type" chooses, with its "property" child, its kind's info
// child and its element tree; and the control section nodes of the document.
#include <new>

#include "platform/win/tchar.h"
#include "skin/ctrlskins/animation_skin.h"
#include "skin/ctrlskins/button_skin.h"
#include "skin/ctrlskins/calendar_skin.h"
#include "skin/ctrlskins/combobox_skin.h"
#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/ctrlskins/dialog_skin.h"
#include "skin/ctrlskins/edit_skin.h"
#include "skin/ctrlskins/grid_btn_panel_skin.h"
#include "skin/ctrlskins/grid_skin.h"
#include "skin/ctrlskins/header_skin.h"
#include "skin/ctrlskins/listbox_skin.h"
#include "skin/ctrlskins/listview_skin.h"
#include "skin/ctrlskins/menu_skin.h"
#include "skin/ctrlskins/pane_skin.h"
#include "skin/ctrlskins/panel_skin.h"
#include "skin/ctrlskins/progress_skin.h"
#include "skin/ctrlskins/scrollbar_skin.h"
#include "skin/ctrlskins/slider_skin.h"
#include "skin/ctrlskins/splitter_skin.h"
#include "skin/ctrlskins/static_skin.h"
#include "skin/ctrlskins/toolbar_skin.h"
#include "skin/ctrlskins/tray_skin.h"
#include "skin/ctrlskins/tree_skin.h"
#include "skin/loader/skin_xml.h"
#include "skin/loader/skin_xml_attrs.h"
#include "skin/model/skin_set.h"
#include "skin/toolkit/skin_log.h"

namespace {

struct KindRoot {
  UINT type;
  const wchar_t* name;
};

// The kind roots below "Controls", in the order the document makes them.
const KindRoot kKindRoots[] = {
    {54, L"Dialog"},   {49, L"Button"},   {94, L"Calendars"},       {51, L"Comboboxes"}, {56, L"Edit"},
    {58, L"Grids"},    {66, L"ListBoxs"}, {68, L"ListViews"},       {75, L"ScrollBar"},  {92, L"Panels"},
    {72, L"Progress"}, {70, L"Menu"},     {47, L"Animation"},       {64, L"PaneCtrl"},   {84, L"TabCtrl"},
    {86, L"Toolbar"},  {60, L"Header"},   {80, L"SplitterControl"}, {82, L"Static"},     {78, L"Slider"},
    {88, L"Tray"},     {90, L"Tree"},     {62, L"QVGridBtnPanel"},
};

struct WindowKind {
  const wchar_t* type;
  UINT infoType;
};

// The windows section's own choice of classes by "type" (not the type-name table).
const WindowKind kWindowKinds[] = {
    {L"animate", 48},      {L"dialog", 55},   {L"button", 50},   {L"calendar", 95}, {L"combobox", 52},
    {L"combolistbox", 67}, {L"listbox", 67},  {L"edit", 57},     {L"richedit", 74}, {L"grid", 59},
    {L"listview", 69},     {L"menu", 71},     {L"panectrl", 65}, {L"panel", 93},    {L"progress", 73},
    {L"scrollbar", 76},    {L"static", 83},   {L"tabctrl", 85},  {L"toolbar", 87},  {L"headerctrl", 61},
    {L"slider", 79},       {L"splitter", 81}, {L"trayctrl", 89}, {L"tree", 91},     {L"qvgridbtnpanel", 63},
};

constexpr UINT kOtherCtrl = 45;

// A kind root, or the info of a kind whose class is not built yet: the base
// control data under the kind's type id.
class CQVSKindCtrl : public CQVSCtrl {
 public:
  CQVSKindCtrl(UINT type, DWORD objId, CQVSSet* set) : CQVSCtrl(type, objId, set) {}
};

// Pane control, grid button panel, grid, panel, splitter, progress and tray.
CQVSCtrl* NewPaneKindRoot(UINT type, DWORD objId, CQVSSet* set) {
  switch (type) {
    case kQvsTypePaneCtrlRoot: return new (std::nothrow) CQVSPaneCtrlRoot(objId, set);
    case kQvsTypeGridBtnPanelRoot: return new (std::nothrow) CQVSGridBtnPanelRoot(objId, set);
    case kQvsTypeGridRoot: return new (std::nothrow) CQVSGridInfoRoot(objId, set);
    case kQvsTypePanelRoot: return new (std::nothrow) CQVSPanelInfoRoot(objId, set);
    case kQvsTypeSplitterRoot: return new (std::nothrow) CQVSSplitterRoot(objId, set);
    case kQvsTypeProgressRoot: return new (std::nothrow) CQVSProgressRoot(objId, set);
    case kQvsTypeTrayRoot: return new (std::nothrow) CQVSTrayInfoRoot(objId, set);
    default: return nullptr;
  }
}

// Edit, calendar and the window-class kinds.
CQVSCtrl* NewEditKindRoot(UINT type, DWORD objId, CQVSSet* set) {
  switch (type) {
    case kQvsTypeEditRoot: return new (std::nothrow) CQVSEditRoot(objId, set);
    case kQvsTypeCalendarRoot: return new (std::nothrow) CQVSCalendarRoot(objId, set);
    case kQvsTypeAnimationRoot: return new (std::nothrow) CQVSAnimationRoot(objId, set);
    case kQvsTypeDialogRoot: return new (std::nothrow) CQVSDialogRoot(objId, set);
    case kQvsTypeScrollBarRoot: return new (std::nothrow) CQVSScrollBarRoot(objId, set);
    case kQvsTypeStaticRoot: return new (std::nothrow) CQVSStaticRoot(objId, set);
    case kQvsTypeSliderRoot: return new (std::nothrow) CQVSSliderRoot(objId, set);
    default: return nullptr;
  }
}

// List view, list box, header and combo box.
CQVSCtrl* NewListKindRoot(UINT type, DWORD objId, CQVSSet* set) {
  switch (type) {
    case kQvsTypeListViewRoot: return new (std::nothrow) CQVSListViewRoot(objId, set);
    case kQvsTypeListBoxRoot: return new (std::nothrow) CQVSListBoxRoot(objId, set);
    case kQvsTypeHeaderRoot: return new (std::nothrow) CQVSHeaderInfoRoot(objId, set);
    case kQvsTypeComboboxRoot: return new (std::nothrow) CQVSComboboxRoot(objId, set);
    default: return nullptr;
  }
}

// Tool bar, tab, tree and menu.
CQVSCtrl* NewBarKindRoot(UINT type, DWORD objId, CQVSSet* set) {
  switch (type) {
    case kQvsTypeToolbarRoot: return new (std::nothrow) CQVSToolbarRoot(objId, set);
    case kQvsTypeTabRoot: return new (std::nothrow) CQVSTabCtrlRoot(objId, set);
    case kQvsTypeTreeRoot: return new (std::nothrow) CQVSTreeRoot(objId, set);
    case kQvsTypeMenuRoot: return new (std::nothrow) CQVSMenuRoot(objId, set);
    default: return nullptr;
  }
}

// The kinds' root makers; each answers null for a type that is not its own.
using RootMaker = CQVSCtrl* (*)(UINT type, DWORD objId, CQVSSet* set);
constexpr RootMaker kRootMakers[] = {NewPaneKindRoot, NewEditKindRoot, NewListKindRoot, NewBarKindRoot};

UINT InfoTypeOf(const wchar_t* type) {
  for (const WindowKind& kind : kWindowKinds) {
    if (_wcsicmp(kind.type, type) == 0) return kind.infoType;
  }
  return kOtherCtrl;
}

}  // namespace

void CQVSXml::MakeCtrlSections() {
  auto add = [this](CQVSObject* section) -> CQVSObject* {
    if (section == nullptr) return nullptr;
    if (AddObject(section) == nullptr) {
      delete section;
      return nullptr;
    }
    return section;
  };
  m_ctrlRoot = add(new (std::nothrow) CQVSCtrlRoot(m_pSet->NextObjId(m_nIndex), m_pSet));
  m_otherCtrls = add(new (std::nothrow) CQVSOtherCtrl(m_pSet->NextObjId(m_nIndex), m_pSet));
  for (const KindRoot& root : kKindRoots) {
    const DWORD objId = m_pSet->NextObjId(m_nIndex);
    CQVSCtrl* section = nullptr;
    if (root.type == 49) {
      section = new (std::nothrow) CQVSButtonRoot(objId, m_pSet);
    } else {
      for (const RootMaker make : kRootMakers) {
        if ((section = make(root.type, objId, m_pSet)) != nullptr) break;
      }
    }
    if (section == nullptr) {
      // Kinds without a class of their own yet: a plain control of the root's identity.
      section = new (std::nothrow) CQVSKindCtrl(root.type, objId, m_pSet);
      if (section != nullptr) {
        section->SetIdText(root.name);
        section->SetNameText(root.name);
      }
    }
    add(section);
  }
}

CQVSCtrl* CQVSXml::CreateCtrlInfo(const wchar_t* type) {
  const UINT infoType = InfoTypeOf(type);
  const DWORD objId = m_pSet->NextObjId(m_nIndex);
  switch (infoType) {
    case 50: return new (std::nothrow) CQVSButtonInfo(objId, m_pSet);
    // List view, list box, header and combo box.
    case kQvsTypeListView: return new (std::nothrow) CQVSListView(objId, m_pSet);
    case kQvsTypeListBoxInfo: return new (std::nothrow) CQVSListBoxInfo(objId, m_pSet);
    case kQvsTypeHeaderInfo: return new (std::nothrow) CQVSHeaderInfo(objId, m_pSet);
    case kQvsTypeComboboxInfo: return new (std::nothrow) CQVSComboboxInfo(objId, m_pSet);
    // Edit, calendar and the window-class kinds.
    case kQvsTypeEdit: return new (std::nothrow) CQVSEdit(objId, m_pSet);
    case kQvsTypeRichEdit: return new (std::nothrow) CQVSRichEdit(objId, m_pSet);
    case kQvsTypeCalendarInfo: return new (std::nothrow) CQVSCalendarInfo(objId, m_pSet);
    case kQvsTypeAnimation: return new (std::nothrow) CQVSAnimation(objId, m_pSet);
    case kQvsTypeDialog: return new (std::nothrow) CQVSDialog(objId, m_pSet);
    case kQvsTypeScrollBar: return new (std::nothrow) CQVSScrollBar(objId, m_pSet);
    case kQvsTypeStatic: return new (std::nothrow) CQVSStatic(objId, m_pSet);
    case kQvsTypeSlider: return new (std::nothrow) CQVSSlider(objId, m_pSet);
    // Pane control, grid button panel, grid, panel, splitter, progress and tray.
    case kQvsTypePaneCtrlInfo: return new (std::nothrow) CQVSPaneCtrlInfo(objId, m_pSet);
    case kQvsTypeGridBtnPanel: return new (std::nothrow) CQVSGridBtnPanel(objId, m_pSet);
    case kQvsTypeGridInfo: return new (std::nothrow) CQVSGridInfo(objId, m_pSet);
    case kQvsTypePanelInfo: return new (std::nothrow) CQVSPanelInfo(objId, m_pSet);
    case kQvsTypeSplitterInfo: return new (std::nothrow) CQVSSplitterInfo(objId, m_pSet);
    case kQvsTypeProgressInfo: return new (std::nothrow) CQVSProgress(objId, m_pSet);
    case kQvsTypeTrayInfo: return new (std::nothrow) CQVSTrayInfo(objId, m_pSet);
    // Tool bar, tab, tree and menu infos.
    case kQvsTypeToolbarInfo: return new (std::nothrow) CQVSToolbarInfo(objId, m_pSet);
    case kQvsTypeTabInfo: return new (std::nothrow) CQVSTabInfo(objId, m_pSet);
    case kQvsTypeTreeInfo: return new (std::nothrow) CQVSTree(objId, m_pSet);
    case kQvsTypeMenuInfo: return new (std::nothrow) CQVSMenuInfo(objId, m_pSet);
    case kOtherCtrl: return new (std::nothrow) CQVSCtrl(objId, m_pSet);
    default:
      // A kind whose class is not built yet keeps its type id and the base data.
      return new (std::nothrow) CQVSKindCtrl(infoType, objId, m_pSet);
  }
}

void CQVSXml::ReadKindInfo(CQVSCtrl* info) {
  CMarkup* r = m_reader.get();
  switch (info->GetType()) {
    case 50: _LoadButtonInfo(r, static_cast<CQVSButtonInfo*>(info)); break;
    // List view, list box, header and combo box.
    case kQvsTypeListView: _LoadListViewInfo(r, static_cast<CQVSListView*>(info)); break;
    case kQvsTypeListBoxInfo: _LoadListBoxInfo(r, static_cast<CQVSListBoxInfo*>(info)); break;
    case kQvsTypeHeaderInfo: _LoadHeaderInfo(r, static_cast<CQVSHeaderInfo*>(info)); break;
    case kQvsTypeComboboxInfo: _LoadComboboxInfo(r, static_cast<CQVSComboboxInfo*>(info)); break;
    // Edit, calendar and the window-class kinds.
    case kQvsTypeEdit:
    case kQvsTypeRichEdit: _LoadEditInfo(r, static_cast<CQVSEdit*>(info)); break;
    case kQvsTypeCalendarInfo: _LoadCalendarInfo(r, static_cast<CQVSCalendarInfo*>(info)); break;
    case kQvsTypeAnimation:
      if (r->FindChildElem(L"animateinfo")) _ReadAnimateInfoData(r, static_cast<CQVSAnimation*>(info));
      break;
    case kQvsTypeDialog:
      if (r->FindChildElem(L"dialoginfo")) _ReadDialogInfoData(r, static_cast<CQVSDialog*>(info));
      break;
    case kQvsTypeScrollBar: _LoadScrollBarInfo(r, static_cast<CQVSScrollBar*>(info)); break;
    case kQvsTypeStatic:
      if (r->FindChildElem(L"staticinfo")) _ReadStaticInfoData(r, static_cast<CQVSStatic*>(info));
      break;
    case kQvsTypeSlider: _LoadSliderInfo(r, static_cast<CQVSSlider*>(info)); break;
    // Pane control, grid button panel, grid, panel, splitter, progress and tray.
    case kQvsTypePaneCtrlInfo: _LoadPaneCtrlInfo(r, static_cast<CQVSPaneCtrlInfo*>(info)); break;
    case kQvsTypeGridBtnPanel: _LoadGridBtnPanelInfo(r, static_cast<CQVSGridBtnPanel*>(info)); break;
    case kQvsTypeGridInfo: _LoadGridInfo(r, static_cast<CQVSGridInfo*>(info)); break;
    case kQvsTypePanelInfo: _LoadPanelInfo(r, static_cast<CQVSPanelInfo*>(info)); break;
    case kQvsTypeSplitterInfo: _LoadSplitterInfo(r, static_cast<CQVSSplitterInfo*>(info)); break;
    case kQvsTypeProgressInfo: _LoadProgressInfo(r, static_cast<CQVSProgress*>(info)); break;
    case kQvsTypeTrayInfo: _LoadTrayInfo(r, static_cast<CQVSTrayInfo*>(info)); break;
    // Tool bar, tab, tree and menu infos.
    case kQvsTypeToolbarInfo: _LoadToolbarInfo(r, static_cast<CQVSToolbarInfo*>(info)); break;
    case kQvsTypeTabInfo: _LoadTabInfo(r, static_cast<CQVSTabInfo*>(info)); break;
    case kQvsTypeTreeInfo: _LoadTreeInfo(r, static_cast<CQVSTree*>(info)); break;
    case kQvsTypeMenuInfo: _LoadMenuInfo(r, static_cast<CQVSMenuInfo*>(info)); break;
    default: break;
  }
}

int CQVSXml::LoadWindows() {
  CMarkup* r = m_reader.get();
  if (r == nullptr || !r->SetPos(m_themePos) || !r->IntoElem()) return QVS_E_NOTHEME;
  if (!r->FindElem(L"dswindow")) return QVS_E_NOTHEME;
  m_windowsPos = r->GetPos();
  r->IntoElem();
  while (r->FindElem(L"window")) {
    const QvsAttribs attribs(r);
    const wchar_t* name = attribs.Get(L"name");
    const wchar_t* type = attribs.Get(L"type");
    const wchar_t* derive = attribs.Get(L"derive");
    CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSXml::_LoadWindows", __LINE__, L"load window=%s\n", name);
    CQVSCtrl* info = CreateCtrlInfo(type);
    if (info == nullptr) break;  // out of memory
    // The children are read forward only: "property", then the kind's info child.
    r->ResetChildPos();
    _LoadCtrlProperty(r, info);
    ReadKindInfo(info);
    info->m_dwNodePos = r->GetElemPos();
    info->SetIdText(name);
    info->SetNameText(name);
    info->m_strType.Assign(type);
    info->m_strDerive.Assign(derive);
    if (AddObject(info) == nullptr) {
      delete info;
      continue;
    }
    LoadElements(r, info, &info->m_elements);
  }
  r->OutOfElem();
  return QVS_OK;
}

void CQVSXml::RenameFontRefs(CQVSObject* font, const CQVString& oldId) {
  for (const auto& object : m_objects) {
    auto* info = dynamic_cast<CQVSCtrl*>(object.get());
    if (info == nullptr || object.get() == m_ctrlRoot || object.get() == m_otherCtrls) continue;
    // Dropping the cache makes the info look its "font" text up again on next use.
    const bool cached = font != nullptr && info->m_dwFontId != 0 && info->m_dwFontId == font->GetObjId();
    if (cached || _wcsicmp(info->m_strFont.GetString(), oldId.GetString()) == 0) info->m_dwFontId = 0;
  }
}
