// The windowless tool bar's item: its text and image.
#include "skin/windowless/toolbar_less_item.h"

#include "skin/model/skin_types.h"

int CQVSTBLItem::SetText(const wchar_t* text, const wchar_t* element, int hint) {
  // An empty element name counts as none given.
  const wchar_t* name = (element != nullptr && *element != L'\0') ? element : m_strTextElement.GetString();
  if (name != nullptr && *name != L'\0' && FindChild(name) != nullptr) {
    const int code = CQVSCtrlItem::SetText(text, name, hint);
    // Only QVS_E_NOTFOUND falls through to the item's own text; another failure goes back to the
    // caller as it is.
    if (code != QVS_E_NOTFOUND) return code;
  }
  // A null text is stored as an empty one.
  return SetProp(L"text", text != nullptr ? text : L"", nullptr, hint);
}

int CQVSTBLItem::GetImage(CQVString* out, const wchar_t* element) { return CQVSCtrlItem::GetImage(out, element); }
