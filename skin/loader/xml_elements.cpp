// The element tree of a window or group: each child node of a known tag
// becomes a draw element, is registered with the set and appended to the
// parent's list in document order; other tags are skipped.
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "platform/win/tchar.h"
#include "skin/ctrlskins/button_skin.h"
#include "skin/ctrlskins/calendar_skin.h"
#include "skin/ctrlskins/combobox_skin.h"
#include "skin/ctrlskins/edit_skin.h"
#include "skin/ctrlskins/grid_skin.h"
#include "skin/ctrlskins/header_skin.h"
#include "skin/ctrlskins/listbox_skin.h"
#include "skin/ctrlskins/listview_skin.h"
#include "skin/ctrlskins/panel_skin.h"
#include "skin/ctrlskins/progress_skin.h"
#include "skin/ctrlskins/splitter_skin.h"
#include "skin/ctrlskins/toolbar_skin.h"
#include "skin/ctrlskins/tray_skin.h"
#include "skin/ctrlskins/tree_skin.h"
#include "skin/elements/draw_ctrl.h"
#include "skin/elements/draw_elements.h"
#include "skin/elements/draw_group.h"
#include "skin/elements/draw_rgn.h"
#include "skin/elements/layout_elements.h"
#include "skin/loader/skin_xml.h"
#include "skin/loader/xml_load_values.h"
#include "skin/model/skin_set.h"
#include "skin/toolkit/qv_list.h"

namespace {

enum class Tag {
  kLine,
  kRect,
  kImage,
  kText,
  kCtrl,
  kButton,
  kCheckbox,
  kRadio,
  kLink,
  kGrid,
  kPanel,
  kSplitter,
  kProgress,
  kTray,
  kRgn,
  kRegion,
  kGroup,
  kLinearLayout,
  kMutexLayout,
  kGridLayout,
  kGroups,
  // List view, list box, header and combo box.
  kListView,
  kListBox,
  kHeader,
  kCombobox,
  // Edit and calendar.
  kEdit,
  kCalendar,
  // Tool bar, tab, tree and the tool-bar item template.
  kToolbar,
  kTab,
  kTree,
  kToolbarItem,
  // An override entry of the group whose children are read.
  kOverride,
  kOther
};

struct TagRow {
  std::string_view name;
  Tag tag;
};

// The tags of the kinds built so far; the other control kinds join here.
constexpr TagRow kTags[] = {
    {"line", Tag::kLine},
    {"rect", Tag::kRect},
    {"image", Tag::kImage},
    {"text", Tag::kText},
    {"ctrl", Tag::kCtrl},
    {"button", Tag::kButton},
    {"checkbox", Tag::kCheckbox},
    {"radio", Tag::kRadio},
    {"link", Tag::kLink},
    {"grid", Tag::kGrid},
    {"panel", Tag::kPanel},
    {"splitter", Tag::kSplitter},
    {"progress", Tag::kProgress},
    {"tray", Tag::kTray},
    {"rgn", Tag::kRgn},
    {"region", Tag::kRegion},
    {"group", Tag::kGroup},
    {"linelearlayout", Tag::kLinearLayout},
    {"mutexlayout", Tag::kMutexLayout},
    {"gridlayout", Tag::kGridLayout},
    {"groups", Tag::kGroups},
    // List view, list box, header and combo box.
    {"listview", Tag::kListView},
    {"listbox", Tag::kListBox},
    {"header", Tag::kHeader},
    {"combobox", Tag::kCombobox},
    // Edit and calendar.
    {"edit", Tag::kEdit},
    {"calendar", Tag::kCalendar},
    // Tool bar, tab, tree and the tool-bar item template.
    {"toolbar", Tag::kToolbar},
    {"tab", Tag::kTab},
    {"tree", Tag::kTree},
    {"tbitemelm", Tag::kToolbarItem},
    {"element", Tag::kOverride},
};

constexpr int kTagCount = static_cast<int>(std::size(kTags));

// The rows by the first letter of their name: a tag is compared with the few
// of its letter only.
struct TagIndex {
  int8_t first[26];        // the first row of a letter, or -1
  int8_t next[kTagCount];  // the next row of the same letter, or -1
};

constexpr TagIndex MakeTagIndex() {
  TagIndex index{};
  for (int8_t& row : index.first) row = -1;
  for (int i = kTagCount - 1; i >= 0; --i) {
    const int letter = kTags[i].name[0] - 'a';
    index.next[i] = index.first[letter];
    index.first[letter] = static_cast<int8_t>(i);
  }
  return index;
}

constexpr TagIndex kTagIndex = MakeTagIndex();

constexpr char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Tag names are ASCII and matched in any case, compared in place; they are
// nearly always written in lower case, which one comparison settles.
Tag TagOf(const std::string& name) {
  if (name.empty()) return Tag::kOther;
  const unsigned letter = static_cast<unsigned>(FoldAscii(name[0]) - 'a');
  if (letter >= 26) return Tag::kOther;
  for (int row = kTagIndex.first[letter]; row >= 0; row = kTagIndex.next[row]) {
    const std::string_view want = kTags[row].name;
    if (want.size() != name.size()) continue;
    if (want == name) return kTags[row].tag;
    size_t i = 1;
    while (i < name.size() && FoldAscii(name[i]) == want[i]) ++i;
    if (i == name.size()) return kTags[row].tag;
  }
  return Tag::kOther;
}

// A new element of the class with the next object id and its node's position,
// read by its loader.
template <class T, class Base, class... Extra>
std::unique_ptr<CQVSDrawElement> Make(CQVSXml* doc, CMarkup* r,
                                      int (CQVSXml::*load)(CMarkup*, Base*, Extra...), Extra... extra) {
  auto element = std::make_unique<T>(doc->GetSet()->NextObjId(doc->GetIndex()), doc->GetSet());
  element->m_dwNodePos = r->GetElemPos();
  (doc->*load)(r, element.get(), extra...);
  return element;
}

}  // namespace

void CQVSXml::AddElement(std::unique_ptr<CQVSDrawElement> element, CQVList2* list) {
  if (element == nullptr || list == nullptr) return;
  // A later element of the same object id takes the map entry; both stay listed.
  if (element->GetObjId() != 0) m_pSet->RegisterObject(element.get());
  list->AddTail(element.release());  // the element list owns its elements
}

int CQVSXml::LoadElements(CMarkup* r, CQVSObject* owner, CQVList2* list, CQVList2* overrides) {
  if (!r->IntoElem()) return QVS_OK;
  while (r->FindElem()) {
    std::unique_ptr<CQVSDrawElement> element;
    bool children = false;
    const std::string tag = r->GetTagNameUtf8();
    const Tag kind = TagOf(tag);
    // A group whose children are read next takes its override entries in that walk.
    m_bOverridesWithChildren = kind == Tag::kGroup || kind == Tag::kLinearLayout ||
                               kind == Tag::kMutexLayout || kind == Tag::kGridLayout ||
                               kind == Tag::kToolbarItem;
    switch (kind) {
      case Tag::kLine: element = Make<CQVSDrawElementLine>(this, r, &CQVSXml::LoadLineElement, owner); break;
      case Tag::kRect: element = Make<CQVSDrawElementRect>(this, r, &CQVSXml::LoadRectElement, owner); break;
      case Tag::kImage:
        element = Make<CQVSDrawElementImage>(this, r, &CQVSXml::LoadImageElement, owner);
        break;
      case Tag::kText: element = Make<CQVSDrawElementText>(this, r, &CQVSXml::LoadTextElement, owner); break;
      case Tag::kCtrl: element = Make<CQVSDrawElementCtrl>(this, r, &CQVSXml::LoadCtrlElement, owner); break;
      case Tag::kButton:
        element = Make<CQVSDrawElementButton>(this, r, &CQVSXml::LoadButtonElement, owner);
        break;
      case Tag::kCheckbox:
        element = Make<CQVSDrawElementCheckbox>(this, r, &CQVSXml::LoadButtonElement, owner);
        break;
      case Tag::kRadio:
        element = Make<CQVSDrawElementRadio>(this, r, &CQVSXml::LoadButtonElement, owner);
        break;
      case Tag::kLink:
        element = Make<CQVSDrawElementLink>(this, r, &CQVSXml::LoadButtonElement, owner);
        break;
      case Tag::kGrid: element = Make<CQVSDrawElementGrid>(this, r, &CQVSXml::LoadGridElement, owner); break;
      case Tag::kPanel:
        element = Make<CQVSDrawElementPanel>(this, r, &CQVSXml::LoadPanelElement, owner);
        break;
      case Tag::kSplitter:
        element = Make<CQVSDrawElementSplitter>(this, r, &CQVSXml::LoadSplitterElement, owner);
        break;
      case Tag::kProgress:
        element = Make<CQVSDrawElementProgress>(this, r, &CQVSXml::LoadProgressElement, owner);
        break;
      case Tag::kTray: element = Make<CQVSDrawElementTray>(this, r, &CQVSXml::LoadTrayElement, owner); break;
      case Tag::kRgn: element = Make<CQVSDrawElementRgn>(this, r, &CQVSXml::LoadRgnElement, owner); break;
      case Tag::kRegion: element = Make<CQVSDrawElementRgns>(this, r, &CQVSXml::LoadRegionElement); break;
      case Tag::kGroup:
        element = Make<CQVSDrawElementGroup>(this, r, &CQVSXml::LoadGroupElement, owner);
        children = true;
        break;
      case Tag::kLinearLayout:
        element = Make<CQVSDrawElementLineLearLayout>(this, r, &CQVSXml::LoadLineLearLayout, owner);
        children = true;
        break;
      case Tag::kMutexLayout:
        element = Make<CQVSDrawElementMutexLayout>(this, r, &CQVSXml::LoadMutexLayout, owner);
        children = true;
        break;
      case Tag::kGridLayout:
        element = Make<CQVSDrawElementGridLayout>(this, r, &CQVSXml::LoadGridLayout, owner);
        children = true;
        break;
      case Tag::kGroups:
        // A container of groups: they join this list; their own children are not read.
        if (r->IntoElem()) {
          while (r->FindElem(L"group")) {
            AddElement(Make<CQVSDrawElementGroup>(this, r, &CQVSXml::LoadGroupElement, owner), list);
          }
          r->OutOfElem();
        }
        break;
      // List view, list box, header and combo box.
      case Tag::kListView:
        element = Make<CQVSDrawElementListView>(this, r, &CQVSXml::LoadListViewElement, owner);
        break;
      case Tag::kListBox:
        element = Make<CQVSDrawElementListBox>(this, r, &CQVSXml::LoadListBoxElement, owner);
        break;
      case Tag::kHeader:
        element = Make<CQVSDrawElementHeader>(this, r, &CQVSXml::LoadHeaderElement, owner);
        break;
      case Tag::kCombobox:
        element = Make<CQVSDrawElementCombobox>(this, r, &CQVSXml::LoadComboboxElement, owner);
        break;
      // Edit and calendar.
      case Tag::kEdit:
        element = Make<CQVSDrawElementEditCtrl>(this, r, &CQVSXml::LoadEditElement, owner);
        break;
      case Tag::kCalendar:
        element = Make<CQVSDrawElementCalendar>(this, r, &CQVSXml::LoadCalendarElement, owner);
        break;
      // Tool bar, tab, tree and the tool-bar item template.
      case Tag::kToolbar:
        element = Make<CQVSDrawElementToolbar>(this, r, &CQVSXml::LoadToolbarElement, owner);
        break;
      case Tag::kTab: element = Make<CQVSDrawElementTab>(this, r, &CQVSXml::LoadTabElement, owner); break;
      case Tag::kTree: element = Make<CQVSDrawElementTree>(this, r, &CQVSXml::LoadTreeElement, owner); break;
      case Tag::kToolbarItem:
        element = Make<CQVSDrawElementToolbarItem>(this, r, &CQVSXml::LoadToolbarItemElement, owner);
        children = true;
        break;
      case Tag::kOverride:
        if (overrides != nullptr && QvsTagIs(r, tag, "element")) QvsLoadOverrideNode(r, overrides);
        break;
      case Tag::kOther: break;
    }
    m_bOverridesWithChildren = false;
    if (element == nullptr) continue;
    CQVSDrawElement* added = element.get();
    AddElement(std::move(element), list);
    if (children) {
      auto* group = static_cast<CQVSDrawElementGroup*>(added);
      LoadElements(r, group, &group->m_children, &group->m_overrides);
    }
  }
  r->OutOfElem();
  return QVS_OK;
}
