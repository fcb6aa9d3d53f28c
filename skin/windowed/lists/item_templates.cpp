// Finding the item templates of the header and list controls.
#include "skin/windowed/lists/item_templates.h"

#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/elements/draw_group.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/element_instance.h"
#include "skin/model/skin_set.h"

CQVSDrawElementGroup* QvsFindItemTemplate(CQVSSet* set, CQVSCtrl* ctrl, const wchar_t* name,
                                          const CQVString& defaultName, DWORD* cachedId) {
  if (set == nullptr || ctrl == nullptr) return nullptr;
  // A control's copy of its info holds no elements: the templates are looked
  // up through the info it was copied from.
  CQVSObject* source = set->FindObject(ctrl->GetObjId());
  CQVSDrawElement* found = nullptr;
  if (name != nullptr && *name != L'\0') {
    // A name that is given but not found ends in null; the default template is not tried in its
    // place.
    found = set->FindCtrlElement(source, name, 0);
  } else {
    // Only a successful lookup fills the cache, so a default template that is not found yet is
    // searched for again on the next call.
    if (*cachedId == 0 && !defaultName.IsEmpty()) {
      const wchar_t* skinName = defaultName.GetString();
      if (*skinName == L'#') ++skinName;
      if (CQVSDrawElement* element = set->FindCtrlElement(source, skinName, 0))
        *cachedId = element->GetObjId();
    }
    // The cache holds an id, not a pointer, and the object is looked up on every call, so an
    // object that is gone gives null instead of a dangling pointer.
    if (*cachedId != 0) found = dynamic_cast<CQVSDrawElement*>(set->FindObject(*cachedId));
  }
  // Null stays null here, and an element that is not a group is turned into null as well.
  return dynamic_cast<CQVSDrawElementGroup*>(found);
}

CQVSObject* QvsFindTemplateWindow(CQVSSet* set, CQVSDrawElementGroup* group, bool* failed) {
  *failed = false;
  const DWORD windowId = group->m_strWindow.IsEmpty() ? 0 : group->GetWindowId();
  // Having no window is a normal case: null comes back with *failed still false, which is how
  // callers tell it from the failure below.
  if (windowId == 0) return nullptr;
  CQVSObject* window = set->FindObject(windowId);
  if (window == nullptr || dynamic_cast<CQVSCtrl*>(window) == nullptr) {
    *failed = true;
    return nullptr;
  }
  return window;
}

std::unique_ptr<CQVSDrawElementLineLearLayout> QvsMakeLineLayout(CQVSSet* set, const wchar_t* direction) {
  auto def = std::make_unique<CQVSDrawElementLineLearLayout>(0, set);
  def->SetIdText(L"layout");
  def->SetNameText(L"layout");
  def->PutPropText(L"layout", direction, L"API", nullptr);
  def->PutPropText(L"space", L"0", L"API", nullptr);
  def->PutPropText(L"left", L"0", L"API", nullptr);
  def->PutPropText(L"top", L"0", L"API", nullptr);
  return def;
}

void QvsDestroyItemElement(CQVSDrawElementInst* item, CQVSCtrlInst* tree) {
  // An item inside a group is removed through its parent's children, a top-level one through the
  // tree. With neither, nothing is removed.
  if (CQVSDrawElementGroupInst* parent = item->GetParent())
    parent->Children().RemoveInstance(item);
  else if (tree != nullptr)
    tree->RemoveInstance(item);
}

// Keeps the definition and the record state in step. With selectedBit 0x2, a state of 0x5 becomes
// 0x7 when selected and 0x5 again when cleared; the other bits are untouched.
void QvsWriteItemSelect(CQVSDrawElementInst* item, DWORD* state, DWORD selectedBit, bool selected) {
  if (auto* def = dynamic_cast<CQVSDrawElementGroup*>(item->GetDefinition())) def->m_bSelect = selected;
  *state = selected ? *state | selectedBit : *state & ~selectedBit;
}

bool QvsResolveItemTemplate(CQVSSet* set, CQVSCtrl* ctrl, const wchar_t* name, const CQVString& defaultName,
                            DWORD* cachedId, CQVSDrawElementGroup** group, CQVSObject** window) {
  *group = QvsFindItemTemplate(set, ctrl, name, defaultName, cachedId);
  // *window is not written on this path. When only the window fails, *group is already set
  // although the result is false, so callers must go by the return value.
  if (*group == nullptr) return false;
  bool failed = false;
  *window = QvsFindTemplateWindow(set, *group, &failed);
  return !failed;
}

// For a height with ownFlag 4 and a fallback of 32: a given 20 is stored and returns 4, a template
// with its own or automatic height stays as it is and returns 4, and a template with neither takes
// 32 and returns 0.
DWORD QvsSizeNewItem(CQVSDrawElement* def, bool vertical, const CQVSSizeValue* given,
                     const CQVSSizeValue* fallback, DWORD ownFlag) {
  // A reference into the definition, so the assignments below change the definition itself; it
  // must be the item's own copy, not the shared template.
  CQVSSizeValue& size = vertical ? def->m_height : def->m_width;
  const ULONGLONG sizeBit = vertical ? QVS_ELMBIT_HEIGHT : QVS_ELMBIT_WIDTH;
  const ULONGLONG autoBit = vertical ? QVS_ELMBIT_AUTOHEIGHT : QVS_ELMBIT_AUTOWIDTH;
  if (given != nullptr) {
    size = *given;
    def->SetLayoutBits(sizeBit, 0);
    return ownFlag;
  }
  if (def->m_ullBits & (sizeBit | autoBit)) return ownFlag;
  if (fallback != nullptr) size = *fallback;
  // The size bit is passed even when there is no fallback, in which case the definition's existing
  // value is kept as the size.
  def->SetLayoutBits(sizeBit, 0);
  return 0;
}
