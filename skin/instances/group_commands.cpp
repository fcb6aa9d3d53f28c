// The group instance's commands: the command, click and tooltip under a point
// (a child first, then the group, then its item skin), the check box item that
// flips on a click, radio groups among child groups and the command-UI pass.
#include <cwchar>
#include <memory>

#include "skin/ctrlskins/button_skin.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/group_internal.h"
#include "skin/instances/inst_host.h"
#include "skin/instances/pxy_records.h"
#include "skin/model/skin_resources.h"

using qvs_group::GroupDef;

namespace {

constexpr ULONGLONG kCheckSet = 0x8;  // the group's "check"

// The group's own command, else its item skin's; false when it has none.
bool OwnCommand(CQVSDrawElement* def, CQVSCtrl* itemSkin, UINT* cmd, CQVSResCmd** cmdObject) {
  // A command counts if it has either a non-zero id or an object. The item skin is asked only when
  // the group has neither, and the outputs are written only on success.
  CQVSResCmd* object = nullptr;
  int id = def ? def->GetCmdId(&object) : 0;
  if (id == 0 && object == nullptr && itemSkin != nullptr && !itemSkin->m_strCtlCommand.IsEmpty()) {
    id = itemSkin->GetCmdId();
    object = itemSkin->GetCmd();
  }
  if (id == 0 && object == nullptr) return false;
  if (cmd) *cmd = static_cast<UINT>(id);
  if (cmdObject) *cmdObject = object;
  return true;
}

}  // namespace

// A hidden or disabled group answers nothing, not even for its children. When the child under the
// point has no command, the group's own is tried, and instance receives whichever instance
// answered.
BOOL CQVSDrawElementGroupInst::GetCmdId(int x, int y, int displayMask, UINT* cmd, CQVSResCmd** cmdObject,
                                        CQVSDrawElementInst** instance) {
  const POINT point{x, y};
  if (!IsVisible() || m_pDef == nullptr || !m_pDef->m_bEnable || !PtInRect(&m_rcArea, point)) return FALSE;
  // The group's own area is tested with the original point; children are tested with the adjusted
  // one, so the two must not be mixed.
  POINT inner = point;
  AdjustPoint(&inner);
  CQVSDrawElementInst* child = ChildFromPoint(inner.x, inner.y, displayMask, 1);
  if (child != nullptr && child->GetCmdId(inner.x, inner.y, displayMask, cmd, cmdObject, instance))
    return TRUE;
  if (!OwnCommand(m_pDef, m_pItemSkin, cmd, cmdObject)) return FALSE;
  if (instance) *instance = this;
  return TRUE;
}

BOOL CQVSDrawElementGroupInst::OnClick(int x, int y, int displayMask, UINT* cmd, CQVSResCmd** cmdObject,
                                       CQVSDrawElementInst** instance) {
  const POINT point{x, y};
  // Unlike GetCmdId, this does not stop at a disabled group: children still get the click, while
  // the flip and the group's own command are withheld.
  if (!IsVisible() || !PtInRect(&m_rcArea, point)) return FALSE;
  // A check box item flips with every click, whether or not a command answers.
  auto* button = dynamic_cast<CQVSButtonInfoData*>(m_pItemSkin);
  CQVSDrawElementGroup* def = GroupDef(this);
  const bool disabled = (m_dwFlags & QVS_INST_DISABLED) || (m_pDef != nullptr && !m_pDef->m_bEnable);
  if (button != nullptr && button->m_nSubtype == QVS_BTN_CHECKBOX && def != nullptr && !disabled) {
    // The definition is written directly, so the set bit and the change requests that a property
    // write would bring are supplied here by hand.
    def->m_bCheck = def->m_bCheck ? 0 : 1;
    def->m_ullGroupBits |= kCheckSet;
    ApplyChange(QVSINSTCHANGE{L"check", def->m_bCheck ? L"true" : L"false",
                              QVS_CHG_STATE | QVS_CHG_PAINTHIDDEN | QVS_CHG_STATEREL, 1});
  }
  POINT inner = point;
  AdjustPoint(&inner);
  CQVSDrawElementInst* child = ChildFromPoint(inner.x, inner.y, displayMask, 1);
  if (child != nullptr && child->OnClick(inner.x, inner.y, displayMask, cmd, cmdObject, instance))
    return TRUE;
  const bool found = !disabled && OwnCommand(m_pDef, m_pItemSkin, cmd, cmdObject);
  if (found && instance) *instance = this;
  // The script gets its turn even when no command was found, and can make the click count as
  // handled by itself.
  if (FireScriptClick(cmd, cmdObject, instance)) return TRUE;
  return found ? TRUE : FALSE;
}

// Tries the child under the point, then the base class, then the item skin's tooltip and last the
// tooltip of its command. Without a child at the point the search ends at once. The base class
// gets the unadjusted point.
BOOL CQVSDrawElementGroupInst::GetTooltip(int x, int y, int ignored, CQVSDrawElementInst** instance,
                                          CQVString* text) {
  POINT inner{x, y};
  AdjustPoint(&inner);
  CQVSDrawElementInst* child = ChildFromPoint(inner.x, inner.y, QVS_DISP_CLIENT | QVS_DISP_NONCLIENT, 0);
  if (child == nullptr) return FALSE;
  if (child->GetTooltip(inner.x, inner.y, ignored, instance, text)) return TRUE;
  if (CQVSDrawElementInst::GetTooltip(x, y, ignored, instance, text)) return TRUE;
  if (m_pItemSkin == nullptr) return FALSE;
  const CQVString* tooltip = &m_pItemSkin->m_strTooltips;
  if (tooltip->IsEmpty()) {
    CQVSResCmd* command = m_pItemSkin->m_strCtlCommand.IsEmpty() ? nullptr : m_pItemSkin->GetCmd();
    if (command == nullptr || command->m_strTooltip.IsEmpty()) return FALSE;
    tooltip = &command->m_strTooltip;
  }
  if (text) *text = *tooltip;
  if (instance) *instance = this;
  return TRUE;
}

// Looks at direct children only, compares names without regard to case and returns the first
// checked match in list order, or null.
CQVSDrawElementInst* CQVSDrawElementGroupInst::GetCheckedInGroup(const wchar_t* group) {
  if (group == nullptr) return nullptr;
  for (CQVListNode* node = m_children.List(QVS_LIST_CHILD).GetHead(); node; node = node->GetNext()) {
    const CQVSDrawElementGroup* def = GroupDef(FromNode(node));
    if (def != nullptr && def->m_bCheck && wcscasecmp(def->m_strGroup.GetString(), group) == 0)
      return FromNode(node);
  }
  return nullptr;
}

int CQVSDrawElementGroupInst::CheckRadioItem(CQVSDrawElementInst* child) {
  const CQVSDrawElementGroup* def = GroupDef(child);
  if (def == nullptr) return QVS_E_NOTFOUND;
  // Copied before the write, so that the clearing step does not depend on what the write does to
  // the child's definition. With an empty name, ClearRadioGroup returns at once and only this
  // child changes.
  const CQVString name = def->m_strGroup;
  child->SetProp(L"check", L"true", nullptr, 0);
  ClearRadioGroup(name.GetString(), child);
  return QVS_OK;
}

// Unchecks the members of a radio group, leaving the selected one alone. An empty name is refused
// because it would stand for no group at all.
void CQVSDrawElementGroupInst::ClearRadioGroup(const wchar_t* group, CQVSDrawElementInst* selected) {
  if (group == nullptr || *group == L'\0') return;
  for (CQVListNode* node = m_children.List(QVS_LIST_CHILD).GetHead(); node; node = node->GetNext()) {
    CQVSDrawElementInst* child = FromNode(node);
    const CQVSDrawElementGroup* def = GroupDef(child);
    if (def == nullptr || child == selected) continue;
    // A child without a group name is searched through, so one radio group can span nested groups.
    // A child with a name is compared but not entered: clearing "a" passes over a child named "b"
    // along with its contents.
    if (def->m_strGroup.IsEmpty()) {
      if (auto* inner = dynamic_cast<CQVSDrawElementGroupInst*>(child))
        inner->ClearRadioGroup(group, selected);
    } else if (wcscasecmp(def->m_strGroup.GetString(), group) == 0) {
      child->SetProp(L"check", L"false", nullptr, 0);
    }
  }
}

int CQVSDrawElementGroupInst::UpdateChildCmdUI(CQVSInstHost* proxy, BOOL disableIfNoHandler) {
  // The record carries a 1,024-character buffer: it lives on the heap, once per pass.
  auto record = std::make_unique_for_overwrite<tagQVSCMDUI>();
  BOOL changed = FALSE;
  // Read before the first handler runs, because afterwards the proxy may be gone and must not be
  // asked. The live check then takes the saved id together with the pointer.
  const UINT proxyId = proxy != nullptr ? proxy->GetPxyId() : 0;
  for (CQVListNode* node = m_children.List(QVS_LIST_CHILD).GetTail(); node; node = node->GetPrev()) {
    // The live check has to follow each call directly: stepping to the previous node would read a
    // list that may have been destroyed with the tree.
    if (QvsUpdateElementCmdUI(proxy, FromNode(node), disableIfNoHandler, record.get(), true)) changed = TRUE;
    // The host's handler destroyed the proxy, and this group with its tree.
    if (proxy != nullptr && !QvsIsLiveHost(proxyId, proxy)) return FALSE;
  }
  return changed;
}

// Asks the host about one element's command, copies the answer into its definition and then goes
// down into its children. Returns TRUE if something changed; hidden elements and those without a
// group definition are skipped.
BOOL QvsUpdateElementCmdUI(CQVSInstHost* proxy, CQVSDrawElementInst* element, BOOL disableIfNoHandler,
                           tagQVSCMDUI* record, bool groupItem) {
  CQVSDrawElementGroup* def = element ? GroupDef(element) : nullptr;
  if (def == nullptr || !element->IsVisible()) return FALSE;
  BOOL changed = FALSE;
  // No object is requested, so only a numeric id leads to a query. An element with id 0 is not
  // updated itself, but its children still are.
  const int id = def->GetCmdId(nullptr);
  if (id != 0 && proxy != nullptr && record != nullptr) {
    *record = tagQVSCMDUI{};
    record->nID = static_cast<UINT>(id);
    // Bit 1 means disabled and is preset when a missing handler should disable the element, so it
    // stays set unless a handler clears it.
    record->dwFlags = disableIfNoHandler ? 1 : 0;
    record->pWndless = proxy->IsWindowless() ? proxy : nullptr;
    record->pCtrlInst = proxy->GetInstance();
    record->pElement = element;
    record->pszName = element->GetName();
    // The text pointer refers to the record's own buffer, so it has to be set again after each
    // reset.
    record->pszText = record->szText;
    const UINT proxyId = proxy->GetPxyId();
    proxy->OnPxyUpdateCmdUI(record);
    // A host handler may have destroyed or unskinned the window: the element
    // went with the proxy's tree, and its caller stops the pass.
    if (!QvsIsLiveHost(proxyId, proxy)) return FALSE;
    // For example, flags of 3 give enable 0 and check 1, while flags of 0 give enable 1 and check
    // 0.
    const int enable = (record->dwFlags & 1) ? 0 : 1, check = (record->dwFlags & 2) ? 1 : 0;
    if (def->m_bEnable != enable) {
      def->m_bEnable = enable;
      changed = TRUE;
    }
    if (def->m_bCheck != check) {
      def->m_bCheck = check;
      changed = TRUE;
    }
    // A handler may have filled the whole buffer, so the end is forced before the text is read as
    // a string.
    record->szText[QVS_CMDUI_TEXT_LEN - 1] = L'\0';
    // A text is set again even when the element shows it already, so the
    // host's answer is always what is drawn.
    if (record->szText[0] != L'\0') {
      // An element that is not a group's child has its text written to the definition with origin
      // "API"; a child goes through its instance's SetText and counts as changed only on success.
      if (!groupItem) {
        def->SetProp(L"text", record->szText, L"API", nullptr);
        changed = TRUE;
      } else if (element->SetText(record->szText, nullptr, 1) == QVS_OK) {
        changed = TRUE;
      }
    }
  }
  // Uses the value just updated, so a group enabled by this answer updates its children in the
  // same pass, and a disabled one leaves them as they are.
  if (def->m_bEnable) {
    if (auto* group = dynamic_cast<CQVSDrawElementGroupInst*>(element))
      if (group->UpdateChildCmdUI(proxy, disableIfNoHandler)) changed = TRUE;
  }
  // Only a local is read here, since a handler in the nested pass may have destroyed the element.
  // The calling pass makes its own live check.
  return changed;
}
