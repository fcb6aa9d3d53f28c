// The pane window's panes: building them from group templates and pane
// definitions, and taking them out of the list (one or all).
#include <cwchar>

#include "skin/ctrlskins/pane_skin.h"
#include "skin/elements/draw_group.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/model/skin_set.h"
#include "skin/toolkit/skin_log.h"
#include "skin/window/ctrlbase/new_instance.h"
#include "skin/windowed/panes/pane_wnd.h"
#include "skin/windowed/panes/pane_wnd_pane.h"

namespace {

bool Named(const wchar_t* text) { return text != nullptr && *text != L'\0'; }

// A position code in the form of a pointer, not an instance: it is only handed on as the place to
// attach and must not be dereferenced.
CQVSDrawElementInst* const kTail = QvPosCode<CQVSDrawElementInst>(QV_POS_LAST_VALUE);

}  // namespace

// Finds the group template, then builds the instance and attaches it to the container. The pane is
// not yet in m_panes and has no sizes or texts; AddPane does that. Null means that nothing was
// attached.
CQVSPaneInst* CQVSPaneCtrl::CreateNewPane(const wchar_t* templateName, const wchar_t* id) {
  CQVSPaneCtrlInfo* skin = PaneSkin();
  if (skin == nullptr || m_pSet == nullptr || m_pContainer == nullptr || m_pInstance == nullptr)
    return nullptr;
  // The control's copy of the pane info holds no elements: templates are
  // looked up through the info it was copied from.
  CQVSObject* source = m_pSet->FindObject(skin->GetObjId());
  CQVSDrawElement* found = nullptr;
  // A given name is final: when it is not found the call fails and does not fall back to the
  // skin's default template, which serves only a null or empty name.
  if (Named(templateName)) {
    found = m_pSet->FindCtrlElement(source, templateName, 0);
  } else if (auto* info = dynamic_cast<CQVSPaneCtrlInfo*>(source)) {
    const DWORD templateId = info->GetPaneTemplateId();
    if (templateId != 0) found = dynamic_cast<CQVSDrawElement*>(m_pSet->FindObject(templateId));
  }
  // A pane is a group instance, so a template of another type counts as not found and ends in the
  // same log line.
  auto* group = found != nullptr && found->GetType() == QVS_OBJ_GROUP
                    ? dynamic_cast<CQVSDrawElementGroup*>(found)
                    : nullptr;
  if (group == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSPaneCtrl::CreateNewPane", __LINE__,
                   L"pane template not find:template=%s,id=%s\n", templateName ? templateName : L"",
                   id ? id : L"");
    return nullptr;
  }
  // The group's control info (cached by the group); a pane without one is plain.
  CQVSObject* itemSkin = nullptr;
  // The two failures differ: a group without a control id gives a warning and a pane with no item
  // skin, while an id that does not lead to a CQVSCtrl gives no pane and no log line.
  if (group->GetWindowId() == 0) {
    CQVMlog::Write(g_pQVMlog, L'W', this, L"CQVSPaneCtrl::CreateNewPane", __LINE__,
                   L"group'idctrl was not been set:group=%s\n", group->GetName().GetString());
  } else {
    itemSkin = group->GetWindowDef();
    if (dynamic_cast<CQVSCtrl*>(itemSkin) == nullptr) return nullptr;
  }
  // Ownership of the new pane is passed on here; the pointer that comes back is a plain reference
  // for the caller and the list.
  return QvsAttachNewInstance(
      m_pSet, std::make_unique<CQVSPaneInst>(this, id, group, GetSkinCtrl(), m_pInstance, itemSkin),
      m_pContainer, kTail);
}

// Builds a pane from its definition. The sizes and element names are copied before the later
// steps, because ShowContent and the title code read them from the pane and not from the
// definition.
CQVSPaneInst* CQVSPaneCtrl::AddPane(const CQVSPaneInfo* info) {
  if (info == nullptr || m_pInstance == nullptr) return nullptr;
  // 1. The pane.
  const wchar_t* templateName = info->m_strTemplate.IsEmpty() ? nullptr : info->m_strTemplate.GetString();
  CQVSPaneInst* pane = CreateNewPane(templateName, info->m_strId.GetString());
  if (pane == nullptr) return nullptr;

  // 2. What the layout reads of the definition.
  pane->m_nSizeMode = info->m_nSizeMode;
  pane->m_bExpanded = info->m_bExpand != 0;
  pane->m_nMinHeight = info->m_minHeight.m_scaled;
  pane->m_nMaxHeight = info->m_maxHeight.m_scaled;
  pane->m_nHeight = info->m_height.m_scaled;
  pane->m_strTextElement = info->m_strTextElement;
  pane->m_strImageElement = info->m_strIconElement;
  pane->m_strContentElement = info->m_strContentElement;

  // 3. Its own height, or the title height; the container places it.
  if (CQVSDrawElement* def = pane->GetDefinition()) {
    // The definition is a copy of the template, so the template mark is taken off both the field
    // and its bit.
    def->SetLayoutField(&def->m_bTemplate, 0);
    def->SetLayoutBits(0, QVS_ELMBIT_TEMPLATE);
    // The height has three sources in this order: the definition's own, the one the template
    // already carries, the title height. With none in the definition and 30 in the template, the
    // pane keeps 30.
    if (info->m_ullBits & QvsPaneItemProp::m_height) {
      def->SetLayoutField(&def->m_height, info->m_height);
      def->SetLayoutBits(QVS_ELMBIT_HEIGHT, 0);
    } else if (!(def->m_ullBits & QVS_ELMBIT_HEIGHT)) {
      def->SetLayoutField(&def->m_height.m_scaled, TitleHeight());
      def->SetLayoutBits(QVS_ELMBIT_HEIGHT, 0);
    }
    // The vertical anchors copied from the template are dropped, as they would compete with the
    // place the container gives the pane.
    def->SetLayoutBits(0, QVS_ELMBIT_TOP | QVS_ELMBIT_BOTTOM);
  }

  // 4. The list.
  m_panes.AddTail(pane);

  // 5. Title text and image.
  if (!info->m_strText.IsEmpty()) {
    QVSELMTXTINFO text{};
    text.txtmask = 0x10;
    text.content = info->m_strText.GetString();
    const wchar_t* part = pane->m_strTextElement.IsEmpty() ? nullptr : pane->m_strTextElement.GetString();
    // Without a text element, or when setting its text fails, the title becomes the "text"
    // property of the pane itself.
    if (part == nullptr || pane->SetElmTxtInfo(&text, 0, part) != QVS_OK)
      pane->SetProp(L"text", info->m_strText.GetString(), nullptr, 0);
  }
  if (!info->m_strIcon.IsEmpty()) {
    const wchar_t* part = pane->m_strImageElement.IsEmpty() ? L"icon" : pane->m_strImageElement.GetString();
    pane->SetProp(L"src", info->m_strIcon.GetString(), part, 0);
  }

  // 6. Content and pane shown as the definition says.
  pane->ShowContent(pane->m_bExpanded);
  pane->SetVisible(info->m_bVisible != 0, nullptr, 0);

  // 7. A layout.
  RequestRelayout(pane, 0);
  return pane;
}

// Only unlinks the pane and does not delete it, since the pane's destructor calls this too. The
// owner check makes a second call, or a pane of another list, do nothing.
void CQVSPaneCtrl::RemovePane(CQVSPaneInst* pane) {
  if (pane == nullptr || pane->GetOwner() != &m_panes) return;
  m_panes.Remove(pane);
  // The pane may be on its way out, so the pressed pointer must not outlive its place in the list.
  if (m_pPressed == pane) m_pPressed = nullptr;
  RequestRelayout(nullptr, 0);
}

void CQVSPaneCtrl::RemoveAllPanes() {
  while (CQVListNode* node = m_panes.GetHead()) {
    CQVSPaneInst* pane = PaneOf(node);
    // The pane leaves the list before its instance is removed. Its destructor then finds no list
    // owner and does not enter RemovePane, so one layout request after the loop serves all panes.
    m_panes.Remove(node);
    if (m_pInstance != nullptr) m_pInstance->RemoveInstance(pane);
  }
  m_pPressed = nullptr;
  RequestRelayout(nullptr, 0);
}

void CQVSPaneCtrl::RequestRelayout(CQVSPaneInst* /*pane*/, int /*kind*/) {
  // Without a window no pass is asked for. Both parameters are ignored: a request covers the whole
  // control, whichever pane caused it.
  if (GetHwnd() != nullptr) PostLayoutPass(1);
}
