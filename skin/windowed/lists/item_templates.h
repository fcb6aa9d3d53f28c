// What the header and list controls share of their items: the item
// templates and layouts: a group element of the
// control's skin named by an item description or by the skin's default
// template (its object id resolved once and kept), and the window
// description the group shows. Both controls build items silently: a
// template that cannot be used gives null without a log line.
#pragma once

#include <memory>

#include "platform/ui/window.h"
#include "skin/elements/layout_elements.h"
#include "skin/toolkit/qv_list.h"
#include "skin/window/ctrlbase/new_instance.h"

class CQVSSet;
class CQVSCtrl;
class CQVSObject;
class CQVSDrawElementGroup;
class CQVString;
class CQVSDrawElement;
struct CQVSSizeValue;
class CQVSDrawElementInst;
class CQVSCtrlInst;

// The group named `name` (when not empty) or the default template
// `defaultName` (a leading '#' skipped; its id cached in *cachedId).
CQVSDrawElementGroup* QvsFindItemTemplate(CQVSSet* set, CQVSCtrl* ctrl, const wchar_t* name,
                                          const CQVString& defaultName, DWORD* cachedId);

// The window description of a template: null without one; *failed when the
// group names a window that is missing or is no control info.
CQVSObject* QvsFindTemplateWindow(CQVSSet* set, CQVSDrawElementGroup* group, bool* failed);

// The template and its window description together: false when no item
// can be made of them.
bool QvsResolveItemTemplate(CQVSSet* set, CQVSCtrl* ctrl, const wchar_t* name, const CQVString& defaultName,
                            DWORD* cachedId, CQVSDrawElementGroup** group, CQVSObject** window);

// A new item of the template named (or of the info's default item template)
// made by `make(group, window)` and attached last in `container`; null when
// the control has no set, container or info, or no item can be made of the
// template.
template <class Info, class Make>
auto QvsNewTemplateItem(CQVSSet* set, CQVSCtrl* ctrl, CQVSDrawElementInst* container, Info* info,
                        const wchar_t* itemTemplate, Make make) -> decltype(make(nullptr, nullptr).get()) {
  if (set == nullptr || container == nullptr || info == nullptr) return nullptr;
  CQVSDrawElementGroup* group = nullptr;
  CQVSObject* window = nullptr;
  if (!QvsResolveItemTemplate(set, ctrl, itemTemplate, info->m_strItemTemplate, &info->m_dwItemTemplateId,
                              &group, &window))
    return nullptr;
  return QvsAttachNewInstance(set, make(group, window), container,
                              QvPosCode<CQVSDrawElementInst>(QV_POS_LAST_VALUE));
}

// One size of a new item's definition copy (`vertical`: the height): the
// description's when given, else the template's own (or its automatic size),
// else the control's default (null: left as it is). Returns `ownFlag` when
// the size is the item's own, else 0.
DWORD QvsSizeNewItem(CQVSDrawElement* def, bool vertical, const CQVSSizeValue* given,
                     const CQVSSizeValue* fallback, DWORD ownFlag);

// Removes an unlinked item's element from its parent (or the tree's top
// level), which frees it.
void QvsDestroyItemElement(CQVSDrawElementInst* item, CQVSCtrlInst* tree);

// Writes an item's "select" on its definition copy (without a change
// notification: the element follows when its mouse state is next applied)
// and the state bit that stands for it in the records.
void QvsWriteItemSelect(CQVSDrawElementInst* item, DWORD* state, DWORD selectedBit, bool selected);

// A temporary linear layout definition named "layout" (`direction` "horzlr"
// or "verttb", no space, at the top left; "undef": the items keep
// their own places) for a container of items; the instance made from it keeps its own copy.
std::unique_ptr<CQVSDrawElementLineLearLayout> QvsMakeLineLayout(CQVSSet* set, const wchar_t* direction);
