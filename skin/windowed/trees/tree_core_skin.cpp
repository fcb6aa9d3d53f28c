// What both trees read of their tree skin: the item height, the indent,
// "clickexpand" and the item templates.
#include "skin/ctrlskins/tree_skin.h"
#include "skin/elements/draw_group.h"
#include "skin/model/skin_set.h"
#include "skin/windowed/trees/tree_core.h"

namespace {

CQVSTreeInfoData* TreeInfo(CQVSCtrl* ctrl) { return dynamic_cast<CQVSTreeInfoData*>(ctrl); }

}  // namespace

int QvsTreeItemHeight(CQVSCtrl* ctrl) {
  CQVSTreeInfoData* info = TreeInfo(ctrl);
  return info ? info->m_itemHeight.m_scaled : 0;
}

int QvsTreeIndent(CQVSCtrl* ctrl) {
  CQVSTreeInfoData* info = TreeInfo(ctrl);
  return info ? info->m_indent.m_scaled : 0;
}

bool QvsTreeClickExpands(CQVSCtrl* ctrl) {
  CQVSTreeInfoData* info = TreeInfo(ctrl);
  return info != nullptr && info->m_bClickExpand != 0;
}

CQVSDrawElementGroup* QvsFindTreeItemTemplate(CQVSSet* set, CQVSCtrl* ctrl, const wchar_t* name,
                                              DWORD* cachedId) {
  if (set == nullptr || ctrl == nullptr) return nullptr;
  // A control's copy of the tree info holds no elements: the templates are
  // looked up through the info it was copied from.
  CQVSObject* info = set->FindObject(ctrl->GetObjId());
  CQVSDrawElement* found = nullptr;
  if (name != nullptr && *name != L'\0') {
    found = set->FindCtrlElement(info, name, 0);
  } else {
    CQVSTreeInfoData* tree = TreeInfo(ctrl);
    if (*cachedId == 0 && tree != nullptr && !tree->m_strItemTemplate.IsEmpty()) {
      const wchar_t* skinName = tree->m_strItemTemplate.GetString();
      if (*skinName == L'#') ++skinName;
      if (CQVSDrawElement* element = set->FindCtrlElement(info, skinName, 0)) *cachedId = element->GetObjId();
    }
    if (*cachedId != 0) found = dynamic_cast<CQVSDrawElement*>(set->FindObject(*cachedId));
  }
  return dynamic_cast<CQVSDrawElementGroup*>(found);
}
