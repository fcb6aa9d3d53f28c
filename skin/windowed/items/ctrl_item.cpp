// The control item: its name, and its text and image routed to the
// template's named children.
#include "skin/windowed/items/ctrl_item.h"

#include "skin/elements/draw_element.h"

namespace {

// Null and empty names are treated alike, so either one selects an item's default routing.
bool Named(const wchar_t* name) { return name != nullptr && *name != L'\0'; }

}  // namespace

CQVSCtrlItem::CQVSCtrlItem(const wchar_t* name, CQVSDrawElement* itemTemplate, CQVSCtrl* controlDefinition,
                           CQVSCtrlInst* ctrl, CQVSObject* itemSkin)
    : CQVSDrawElementGroupInst(itemTemplate, controlDefinition, ctrl, itemSkin) {
  if (Named(name) && m_pDef != nullptr) m_pDef->SetNameText(name);
}

CQVSCtrlItem::~CQVSCtrlItem() = default;

int CQVSCtrlItem::SetText(const wchar_t* text, const wchar_t* element, int hint) {
  if (Named(element)) return CQVSDrawElementGroupInst::SetText(text, element, hint);
  if (!m_strTextElement.IsEmpty()) {
    // The child is written first and its code dropped: when the template has no such child, the
    // item still gets its own text property, and only that result is returned.
    CQVSDrawElementGroupInst::SetText(text, m_strTextElement.GetString(), hint);
  }
  return SetProp(L"text", text, nullptr, hint);
}

int CQVSCtrlItem::GetImage(CQVString* out, const wchar_t* element) {
  if (out == nullptr) return QVS_E_NULLARG;
  if (Named(element)) return GetProp(L"src", out, element);
  *out = m_strImage;
  return QVS_OK;
}

int CQVSCtrlItem::SetItemImage(const wchar_t* source, const wchar_t* element) {
  // Stored even when the write below fails or goes to a named child, so GetImage without a name
  // returns the source last given for whichever child.
  m_strImage.Assign(source != nullptr ? source : L"");
  const wchar_t* target = Named(element) ? element : m_strImageElement.GetString();
  return SetProp(L"src", m_strImage.GetString(), target, 0);
}
