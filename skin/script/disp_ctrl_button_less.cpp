// The windowless button object's state, read and set on the button's thread.
#include "skin/script/disp_ctrl_button_less.h"

#include "skin/ctrlskins/button_skin.h"
#include "skin/model/skin_types.h"
#include "skin/script/disp_ctrl_ui_method.h"
#include "skin/toolkit/skin_log.h"
#include "skin/windowless/button_less.h"

// Lets scripts read and set a windowless button's check state as a text. Reading maps the number
// kept in the button's skin through a table of texts. Setting does not use that table: it hands
// the text to the owner as a skin property.
QV_BEGIN_DISPATCH_MAP(CQVSDispButtonLess, CQVSDispWndLess)
QV_DISP_PROPERTY_EX(CQVSDispButtonLess, L"state", JSGetState, JSSetState, VT_BSTR)
QV_END_DISPATCH_MAP()

namespace {

// The texts of the button skin's states 0, 1 and 2.
const wchar_t* const kStates[] = {L"unchecked", L"checked", L"indeterminate"};

}  // namespace

CQVSDispButtonLess::CQVSDispButtonLess(CQVSButtonLess* owner) : CQVSDispWndLess(owner) {}

BSTR CQVSDispButtonLess::JSGetState() {
  const wchar_t* text = OnUIThread(L"UIGetState", static_cast<const wchar_t*>(L""), [&]() -> const wchar_t* {
    auto* button = dynamic_cast<CQVSButtonLess*>(m_pOwner);
    CQVSButtonInfo* skin = button != nullptr ? button->GetButtonSkin() : nullptr;
    // -1 stands for a missing button or skin and lies outside the table: state 1 gives "checked",
    // while -1 or 3 gives the empty text.
    const int state = skin != nullptr ? skin->m_nButtonState : -1;
    return state >= 0 && state < 3 ? kStates[state] : L"";
  });
  return QvsDispString(text);
}

void CQVSDispButtonLess::JSSetState(const wchar_t* state) {
  const int code = OnUIThread(L"UISetState", 0, [&]() -> int {
    return m_pOwner != nullptr ? m_pOwner->SetSkinProp(L"buttonstate", QvsDispText(state)) : 0;
  });
  // The setter returns nothing to the script, so the code of the change shows only in this log
  // line.
  CQVMlog::Write(g_pQVMlog, L'D', this, L"CQVSDispButtonLess::JSSetState", __LINE__, L"state=%s,ret=%d\n",
                 QvsDispText(state), code);
}
