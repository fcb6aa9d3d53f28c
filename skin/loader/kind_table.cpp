// The kind table: each kind's section root, window types and element tags,
// with the reader of its family (basic, list, pane and bar kinds) and the
// document's own loaders for the draw elements.
#include "skin/loader/kind_table.h"

#include <type_traits>

#include "platform/win/tchar.h"
#include "skin/ctrlskins/animation_skin.h"
#include "skin/ctrlskins/button_skin.h"
#include "skin/ctrlskins/calendar_skin.h"
#include "skin/ctrlskins/combobox_skin.h"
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
#include "skin/elements/draw_ctrl.h"
#include "skin/elements/draw_elements.h"
#include "skin/elements/draw_group.h"
#include "skin/elements/draw_rgn.h"
#include "skin/elements/layout_elements.h"
#include "skin/loader/bar_kind_reader.h"
#include "skin/loader/basic_kind_reader.h"
#include "skin/loader/list_kind_reader.h"
#include "skin/loader/pane_kind_reader.h"
#include "skin/loader/skin_xml.h"
#include "skin/model/skin_set.h"

namespace {

// Each instance has the same signature whatever T is, so the table can hold it as a plain function
// pointer. The caller owns the new object.
template <class T>
std::unique_ptr<CQVSCtrl> Make(DWORD objId, CQVSSet* set) {
  return std::make_unique<T>(objId, set);
}

// The document reads the draw elements itself; a kind reader is made for its read.
template <class Reader>
decltype(auto) ReaderOf(CQVSXml& doc) {
  // The return type differs by branch: a reference to the document itself, or a new reader by
  // value. Plain auto would copy the document in the first case. The temporary reader lives until
  // the end of the calling expression, which is long enough for the one read made on it.
  if constexpr (std::is_same_v<Reader, CQVSXml>)
    return (doc);
  else
    return Reader(doc);
}

// The cast is unchecked: info must have been made by the factory of the same table entry, and that
// factory's type must be Info or derive from it. The "richedit" entry relies on this, as it makes
// a CQVSRichEdit and reads it as a CQVSEdit. The reader's return code is dropped.
template <class Info, class Reader, int (Reader::*Reads)(CMarkup*, Info*)>
void Read(CQVSXml& doc, CMarkup* r, CQVSCtrl* info) {
  (ReaderOf<Reader>(doc).*Reads)(r, static_cast<Info*>(info));
}

// The kinds whose reader takes the info child found here, when there is one.
template <const wchar_t* Child, class Info, int (CQVSBasicKindReader::*Reads)(CMarkup*, Info*)>
void ReadChild(CQVSXml& doc, CMarkup* r, CQVSCtrl* info) {
  // Without the child nothing is read and nothing reported; info keeps the values it was made
  // with.
  if (r->FindChildElem(Child)) (CQVSBasicKindReader(doc).*Reads)(r, static_cast<Info*>(info));
}

// These are named arrays because a string literal cannot be a template argument, while the address
// of a static array can.
constexpr wchar_t kAnimateInfo[] = L"animateinfo";
constexpr wchar_t kDialogInfo[] = L"dialoginfo";
constexpr wchar_t kStaticInfo[] = L"staticinfo";

// T is the type made, Base the type the reader's method takes. They are separate because a member
// pointer argument must match its parameter type exactly: check boxes, radio buttons and links are
// made as themselves but read through a method taking CQVSDrawElementButton. The exact type also
// picks the three-argument form of LoadCtrlElement, which is called with a further attribute
// argument elsewhere.
template <class T, class Reader, class Base, int (Reader::*Loads)(CMarkup*, Base*, CQVSObject*)>
std::unique_ptr<CQVSDrawElement> Load(CQVSXml& doc, CMarkup* r, CQVSObject* owner) {
  auto element = std::make_unique<T>(doc.GetSet()->NextObjId(doc.GetIndex()), doc.GetSet());
  // The node position is stored before the loader runs, because the loader is free to move the
  // reader.
  element->m_dwNodePos = r->GetElemPos();
  (ReaderOf<Reader>(doc).*Loads)(r, element.get(), owner);
  // The loader's code is dropped, so an element whose read failed is still returned, with whatever
  // was read up to then. The caller owns it.
  return element;
}

// A region set reads no owner.
std::unique_ptr<CQVSDrawElement> LoadRegion(CQVSXml& doc, CMarkup* r, CQVSObject*) {
  // LoadRegionElement takes no owner and so does not fit Load's method parameter; the steps and
  // their order are the same as there.
  auto element = std::make_unique<CQVSDrawElementRgns>(doc.GetSet()->NextObjId(doc.GetIndex()), doc.GetSet());
  element->m_dwNodePos = r->GetElemPos();
  doc.LoadRegionElement(r, element.get());
  return element;
}

using Basic = CQVSBasicKindReader;
using List = CQVSListKindReader;
using Pane = CQVSPaneKindReader;
using Bar = CQVSBarKindReader;
using Doc = CQVSXml;
using R = QvsTagRole;

// An entry holds a number, the section root's factory, the window types and the element tags; the
// draw element entries have 0 and no factory, so test the factory before calling it. The "element"
// tag likewise has a null loader. Tag names must be in lower case: a first character outside a to
// z stops the index from compiling, while a later capital compiles but then matches only that
// exact spelling.
constexpr QvsKind kKinds[] = {
    {54,
     Make<CQVSDialogRoot>,
     {{L"dialog", Make<CQVSDialog>, ReadChild<kDialogInfo, CQVSDialog, &Basic::_ReadDialogInfoData>}},
     {}},
    {49,
     Make<CQVSButtonRoot>,
     {{L"button", Make<CQVSButtonInfo>, Read<CQVSButtonInfo, Basic, &Basic::_LoadButtonInfo>}},
     {{"button", R::kElement,
       Load<CQVSDrawElementButton, Basic, CQVSDrawElementButton, &Basic::LoadButtonElement>},
      {"checkbox", R::kElement,
       Load<CQVSDrawElementCheckbox, Basic, CQVSDrawElementButton, &Basic::LoadButtonElement>},
      {"radio", R::kElement,
       Load<CQVSDrawElementRadio, Basic, CQVSDrawElementButton, &Basic::LoadButtonElement>},
      {"link", R::kElement,
       Load<CQVSDrawElementLink, Basic, CQVSDrawElementButton, &Basic::LoadButtonElement>}}},
    {94,
     Make<CQVSCalendarRoot>,
     {{L"calendar", Make<CQVSCalendarInfo>, Read<CQVSCalendarInfo, Basic, &Basic::_LoadCalendarInfo>}},
     {{"calendar", R::kElement,
       Load<CQVSDrawElementCalendar, Basic, CQVSDrawElementCalendar, &Basic::LoadCalendarElement>}}},
    {51,
     Make<CQVSComboboxRoot>,
     {{L"combobox", Make<CQVSComboboxInfo>, Read<CQVSComboboxInfo, List, &List::_LoadComboboxInfo>}},
     {{"combobox", R::kElement,
       Load<CQVSDrawElementCombobox, List, CQVSDrawElementCombobox, &List::LoadComboboxElement>}}},
    {56,
     Make<CQVSEditRoot>,
     {{L"edit", Make<CQVSEdit>, Read<CQVSEdit, Basic, &Basic::_LoadEditInfo>},
      {L"richedit", Make<CQVSRichEdit>, Read<CQVSEdit, Basic, &Basic::_LoadEditInfo>}},
     {{"edit", R::kElement,
       Load<CQVSDrawElementEditCtrl, Basic, CQVSDrawElementEditCtrl, &Basic::LoadEditElement>}}},
    {58,
     Make<CQVSGridInfoRoot>,
     {{L"grid", Make<CQVSGridInfo>, Read<CQVSGridInfo, Pane, &Pane::_LoadGridInfo>}},
     {{"grid", R::kElement, Load<CQVSDrawElementGrid, Pane, CQVSDrawElementGrid, &Pane::LoadGridElement>}}},
    {66,
     Make<CQVSListBoxRoot>,
     {{L"combolistbox", Make<CQVSListBoxInfo>, Read<CQVSListBoxInfo, List, &List::_LoadListBoxInfo>},
      {L"listbox", Make<CQVSListBoxInfo>, Read<CQVSListBoxInfo, List, &List::_LoadListBoxInfo>}},
     {{"listbox", R::kElement,
       Load<CQVSDrawElementListBox, List, CQVSDrawElementListBox, &List::LoadListBoxElement>}}},
    {68,
     Make<CQVSListViewRoot>,
     {{L"listview", Make<CQVSListView>, Read<CQVSListView, List, &List::_LoadListViewInfo>}},
     {{"listview", R::kElement,
       Load<CQVSDrawElementListView, List, CQVSDrawElementListView, &List::LoadListViewElement>}}},
    {75,
     Make<CQVSScrollBarRoot>,
     {{L"scrollbar", Make<CQVSScrollBar>, Read<CQVSScrollBar, Basic, &Basic::_LoadScrollBarInfo>}},
     {}},
    {92,
     Make<CQVSPanelInfoRoot>,
     {{L"panel", Make<CQVSPanelInfo>, Read<CQVSPanelInfo, Pane, &Pane::_LoadPanelInfo>}},
     {{"panel", R::kElement,
       Load<CQVSDrawElementPanel, Pane, CQVSDrawElementPanel, &Pane::LoadPanelElement>}}},
    {72,
     Make<CQVSProgressRoot>,
     {{L"progress", Make<CQVSProgress>, Read<CQVSProgress, Pane, &Pane::_LoadProgressInfo>}},
     {{"progress", R::kElement,
       Load<CQVSDrawElementProgress, Pane, CQVSDrawElementProgress, &Pane::LoadProgressElement>}}},
    {70,
     Make<CQVSMenuRoot>,
     {{L"menu", Make<CQVSMenuInfo>, Read<CQVSMenuInfo, Bar, &Bar::_LoadMenuInfo>}},
     {}},
    {47,
     Make<CQVSAnimationRoot>,
     {{L"animate", Make<CQVSAnimation>,
       ReadChild<kAnimateInfo, CQVSAnimation, &Basic::_ReadAnimateInfoData>}},
     {}},
    {64,
     Make<CQVSPaneCtrlRoot>,
     {{L"panectrl", Make<CQVSPaneCtrlInfo>, Read<CQVSPaneCtrlInfo, Pane, &Pane::_LoadPaneCtrlInfo>}},
     {}},
    {84,
     Make<CQVSTabCtrlRoot>,
     {{L"tabctrl", Make<CQVSTabInfo>, Read<CQVSTabInfo, Bar, &Bar::_LoadTabInfo>}},
     {{"tab", R::kElement, Load<CQVSDrawElementTab, Bar, CQVSDrawElementTab, &Bar::LoadTabElement>}}},
    {86,
     Make<CQVSToolbarRoot>,
     {{L"toolbar", Make<CQVSToolbarInfo>, Read<CQVSToolbarInfo, Bar, &Bar::_LoadToolbarInfo>}},
     {{"toolbar", R::kElement,
       Load<CQVSDrawElementToolbar, Bar, CQVSDrawElementToolbar, &Bar::LoadToolbarElement>},
      {"tbitemelm", R::kGroup,
       Load<CQVSDrawElementToolbarItem, Bar, CQVSDrawElementToolbarItem, &Bar::LoadToolbarItemElement>}}},
    {60,
     Make<CQVSHeaderInfoRoot>,
     {{L"headerctrl", Make<CQVSHeaderInfo>, Read<CQVSHeaderInfo, List, &List::_LoadHeaderInfo>}},
     {{"header", R::kElement,
       Load<CQVSDrawElementHeader, List, CQVSDrawElementHeader, &List::LoadHeaderElement>}}},
    {80,
     Make<CQVSSplitterRoot>,
     {{L"splitter", Make<CQVSSplitterInfo>, Read<CQVSSplitterInfo, Pane, &Pane::_LoadSplitterInfo>}},
     {{"splitter", R::kElement,
       Load<CQVSDrawElementSplitter, Pane, CQVSDrawElementSplitter, &Pane::LoadSplitterElement>}}},
    {82,
     Make<CQVSStaticRoot>,
     {{L"static", Make<CQVSStatic>, ReadChild<kStaticInfo, CQVSStatic, &Basic::_ReadStaticInfoData>}},
     {}},
    {78,
     Make<CQVSSliderRoot>,
     {{L"slider", Make<CQVSSlider>, Read<CQVSSlider, Basic, &Basic::_LoadSliderInfo>}},
     {}},
    {88,
     Make<CQVSTrayInfoRoot>,
     {{L"trayctrl", Make<CQVSTrayInfo>, Read<CQVSTrayInfo, Pane, &Pane::_LoadTrayInfo>}},
     {{"tray", R::kElement, Load<CQVSDrawElementTray, Pane, CQVSDrawElementTray, &Pane::LoadTrayElement>}}},
    {90,
     Make<CQVSTreeRoot>,
     {{L"tree", Make<CQVSTree>, Read<CQVSTree, Bar, &Bar::_LoadTreeInfo>}},
     {{"tree", R::kElement, Load<CQVSDrawElementTree, Bar, CQVSDrawElementTree, &Bar::LoadTreeElement>}}},
    {62,
     Make<CQVSGridBtnPanelRoot>,
     {{L"qvgridbtnpanel", Make<CQVSGridBtnPanel>,
       Read<CQVSGridBtnPanel, Pane, &Pane::_LoadGridBtnPanelInfo>}},
     {}},
    // The draw elements.
    {0,
     nullptr,
     {},
     {{"line", R::kElement, Load<CQVSDrawElementLine, Doc, CQVSDrawElementLine, &Doc::LoadLineElement>},
      {"rect", R::kElement, Load<CQVSDrawElementRect, Doc, CQVSDrawElementRect, &Doc::LoadRectElement>},
      {"image", R::kElement, Load<CQVSDrawElementImage, Doc, CQVSDrawElementImage, &Doc::LoadImageElement>},
      {"text", R::kElement, Load<CQVSDrawElementText, Doc, CQVSDrawElementText, &Doc::LoadTextElement>}}},
    {0,
     nullptr,
     {},
     {{"ctrl", R::kElement, Load<CQVSDrawElementCtrl, Doc, CQVSDrawElementCtrl, &Doc::LoadCtrlElement>},
      {"rgn", R::kElement, Load<CQVSDrawElementRgn, Doc, CQVSDrawElementRgn, &Doc::LoadRgnElement>},
      {"region", R::kElement, LoadRegion},
      {"element", R::kOverride, nullptr}}},
    {0,
     nullptr,
     {},
     {{"group", R::kGroup, Load<CQVSDrawElementGroup, Doc, CQVSDrawElementGroup, &Doc::LoadGroupElement>},
      {"groups", R::kGroups, Load<CQVSDrawElementGroup, Doc, CQVSDrawElementGroup, &Doc::LoadGroupElement>},
      {"linelearlayout", R::kGroup,
       Load<CQVSDrawElementLineLearLayout, Doc, CQVSDrawElementLineLearLayout, &Doc::LoadLineLearLayout>},
      {"mutexlayout", R::kGroup,
       Load<CQVSDrawElementMutexLayout, Doc, CQVSDrawElementMutexLayout, &Doc::LoadMutexLayout>}}},
    {0,
     nullptr,
     {},
     {{"gridlayout", R::kGroup,
       Load<CQVSDrawElementGridLayout, Doc, CQVSDrawElementGridLayout, &Doc::LoadGridLayout>}}},
};

// The tags of all kinds in one list, and the rows by the first letter of
// their name: a tag is compared with the few of its letter only.
constexpr int CountTags() {
  // Counts with the same test MakeTagIndex uses to fill its array, skipping unnamed slots. The two
  // must stay alike, or the array would be too short or end in null pointers.
  int count = 0;
  for (const QvsKind& kind : kKinds) {
    for (const QvsElementTag& tag : kind.tags) count += tag.name.empty() ? 0 : 1;
  }
  return count;
}

constexpr int kTagCount = CountTags();

// The rows of one letter form a chain of row numbers. For 'c', first[2] is 1 (checkbox), then next
// leads to 4 (calendar), 5 (combobox) and 23 (ctrl), whose next is -1.
struct TagIndex {
  const QvsElementTag* tags[kTagCount];
  int8_t first[26];        // the first row of a letter, or -1
  int8_t next[kTagCount];  // the next row of the same letter, or -1
};

constexpr TagIndex MakeTagIndex() {
  TagIndex index{};
  int count = 0;
  for (const QvsKind& kind : kKinds) {
    for (const QvsElementTag& tag : kind.tags) {
      if (!tag.name.empty()) index.tags[count++] = &tag;
    }
  }
  // Zero will not do as the empty mark, since row 0 is a real tag, "button".
  for (int8_t& row : index.first) row = -1;
  // Each row is put at the front of its letter's chain, so going from the last row to the first
  // leaves the chains in table order. The last row of a letter is put in first and takes over the
  // -1 as its end mark.
  for (int i = kTagCount - 1; i >= 0; --i) {
    const int letter = index.tags[i]->name[0] - 'a';
    index.next[i] = index.first[letter];
    index.first[letter] = static_cast<int8_t>(i);
  }
  return index;
}

// Row numbers and the -1 share int8_t, whose largest value is 127.
static_assert(kTagCount < 128, "the tag index counts in eight bits");
constexpr TagIndex kTagIndex = MakeTagIndex();

// Changes A to Z only and does not depend on the locale; bytes of multi-byte characters pass
// through unchanged.
constexpr char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

// The span views a constant with static storage, so it and pointers into it stay valid for the
// whole run.
std::span<const QvsKind> QvsKinds() { return kKinds; }

// Gives the first entry whose type matches in any case, or null. The type itself must not be null,
// as it goes straight into the comparison. The result points into the table and is not to be
// freed.
const QvsWindowType* QvsFindWindowType(const wchar_t* type) {
  for (const QvsKind& kind : kKinds) {
    for (const QvsWindowType& window : kind.windows) {
      if (window.type != nullptr && _wcsicmp(window.type, type) == 0) return &window;
    }
  }
  return nullptr;
}

// Tag names are ASCII and matched in any case, compared in place; they are
// nearly always written in lower case, which one comparison settles.
const QvsElementTag* QvsFindElementTag(const std::string& name) {
  if (name.empty()) return nullptr;
  // Unsigned arithmetic lets one comparison reject both sides of the range: '_' is 95, two below
  // 'a', and wraps to 4294967294, well above 25.
  const unsigned letter = static_cast<unsigned>(FoldAscii(name[0]) - 'a');
  if (letter >= 26) return nullptr;
  for (int row = kTagIndex.first[letter]; row >= 0; row = kTagIndex.next[row]) {
    const QvsElementTag* tag = kTagIndex.tags[row];
    const std::string_view want = tag->name;
    // Equal lengths are needed by the loop below, which indexes both names with one counter. It
    // also tells "group" from "groups" at once.
    if (want.size() != name.size()) continue;
    if (want == name) return tag;
    // Starts at 1 because being in this chain already proves the first letter. Only the given name
    // is folded, the table's being in lower case. "Tree" skips tab, toolbar and tbitemelm by
    // length, stops at i = 2 against "tray" ('e' and 'a'), then reaches i = 4 against "tree" and
    // matches.
    size_t i = 1;
    while (i < name.size() && FoldAscii(name[i]) == want[i]) ++i;
    if (i == name.size()) return tag;
  }
  return nullptr;
}
