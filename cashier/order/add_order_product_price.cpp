// The add-product dialog's price formula, the line's name and the attribute
// rows with their options.
#include <algorithm>

#include "cashier/order/dlg_add_order_product.h"
#include "cashier/skin_ids/dlg_add_order_product_ids.h"
#include "cashier/ui/money_input.h"
#include "cashier/ui/ui_log.h"
#include "data/records/product_attribute_selector.h"
#include "foundation/helpers/money_helpers.h"
#include "skin/api/qvs_api.h"

namespace ids = cashier::skin_ids::dlg_add_order_product;

namespace {

constexpr wchar_t kTag[] = L"CDlgAddOrderProduct";

CString Yuan(LONGLONG fen) {
  CString text;
  PELKFormatPrice(static_cast<LONG>(fen), text);
  return text;
}

// The path follows the tree InsertAttribute builds: a row named after the attribute under
// kAttributeRows, with its options in "propvals". A change to one needs the same change in the
// other.
CString OptionsPath(const CString& attribute) {
  CString path;
  path.Format(L"%s/%s/propvals", ids::kAttributeRows, attribute.GetString());
  return path;
}

}  // namespace

namespace {

// The unit price: base x weight / 100 to the nearest fen, halves away from
// zero, in integers; never below 0.
LONGLONG UnitPrice(BOOL weighed, LONGLONG base, UINT weight, LONG attributeFee) {
  // For a weighed line, base 1250 and weight 333 give 416250, plus 50 is 416300, and the division
  // leaves 4163. A base of -1250 gives -4163, which is why the 50 takes the sign of the product.
  // The attribute fee is added after the division, so weight does not scale it.
  LONGLONG price = base;
  if (weighed) {
    const LONGLONG scaled = base * static_cast<LONGLONG>(weight);
    price = (scaled >= 0 ? scaled + 50 : scaled - 50) / 100;
  }
  return std::max<LONGLONG>(price + attributeFee, 0);
}

}  // namespace

// The other fee belongs to the base and is scaled by weight, unlike the attribute fee. Price 1000,
// other fee 200, weight 150 and attribute fee 300 give 1200 x 150 / 100 = 1800, then 2100 a unit,
// and 4200 for a count of 2. LineTotal repeats this rule in wider integers, so both must change
// together.
void CDlgAddOrderProduct::CalcPrice(COrderProduct& line, UINT productPrice, UINT weight, LONG attributeFee) {
  const LONGLONG base = static_cast<LONGLONG>(productPrice) + line.opOtherFee;
  line.opProductPrice = productPrice;
  line.opAttributeFee = attributeFee;
  line.opPrice = static_cast<UINT>(UnitPrice(line.opEnableWeight, base, weight, attributeFee));
  line.opTotalPrice = line.opCount * line.opPrice;
}

LONGLONG CDlgAddOrderProduct::LineTotal(const COrderProduct& line, UINT productPrice, UINT weight,
                                        LONG attributeFee, ULONGLONG count, LONGLONG otherFee) {
  // In 128 bits: a typed weight, fee or count may be far past what a line holds.
  __extension__ typedef __int128 Wide;
  Wide unit = static_cast<Wide>(productPrice) + otherFee;
  if (line.opEnableWeight) {
    const Wide scaled = unit * weight;
    unit = (scaled >= 0 ? scaled + 50 : scaled - 50) / 100;
  }
  unit += attributeFee;
  if (unit < 0) unit = 0;
  const Wide total = unit * static_cast<Wide>(count);
  // Any total above the limit comes back as kPelkMaxFen + 1: it tells the caller the line is too
  // large, not what it would cost.
  return total > kPelkMaxFen ? kPelkMaxFen + 1 : static_cast<LONGLONG>(total);
}

// An empty text means the values are accepted. Count and other fee have limits of their own
// because the total alone can miss them: a unit price of 0 makes any count total 0, and a count of
// 0 does the same for any fee.
CString CDlgAddOrderProduct::RefusalOf(ULONGLONG count, LONGLONG otherFee, UINT weight) const {
  CString text, most;
  if (count > static_cast<ULONGLONG>(kPelkMaxFen)) {
    text.Format(L"商品数量不能超过%lld", static_cast<long long>(kPelkMaxFen));
    return text;
  }
  if (otherFee > kPelkMaxFen ||
      LineTotal(m_orderProduct, m_product.pPrice, weight, m_pSelector != nullptr ? m_pSelector->total : 0,
                count, otherFee) > kPelkMaxFen) {
    text.Format(L"本行金额不能超过%s元", PELKFormatPrice(kPelkMaxFen, most));
    return text;
  }
  return text;
}

// Expects a line already priced by CalcPrice, as it prints the stored unit price and total. A
// weighed line shows base, weight and fee. Otherwise a positive fee is shown in brackets with the
// base: base 1200, fee 300 and count 2 give a total of 3000. With a zero or negative fee the unit
// price stands alone, the fee already being in it.
CString CDlgAddOrderProduct::MakePriceText(const COrderProduct& line, UINT weight, UINT productPrice) {
  const LONGLONG base = static_cast<LONGLONG>(productPrice) + line.opOtherFee;
  CString fee;
  if (line.opAttributeFee != 0) fee.Format(L" + %s", Yuan(line.opAttributeFee).GetString());
  CString text;
  if (line.opEnableWeight) {
    // The weight goes through the money formatter because it is also held in hundredths.
    text.Format(L"%s x %s%s = %s", Yuan(base).GetString(), Yuan(weight).GetString(), fee.GetString(),
                Yuan(line.opTotalPrice).GetString());
  } else if (line.opAttributeFee > 0) {
    text.Format(L"(%s%s) x %u = %s", Yuan(base).GetString(), fee.GetString(), line.opCount,
                Yuan(line.opTotalPrice).GetString());
  } else {
    text.Format(L"%s x %u = %s", Yuan(line.opPrice).GetString(), line.opCount,
                Yuan(line.opTotalPrice).GetString());
  }
  return text;
}

void CDlgAddOrderProduct::UpdatePrice() {
  // The line is priced before its text is made, since the text reads the results from it. Without
  // a selector the attribute fee is 0.
  CalcPrice(m_orderProduct, m_product.pPrice, m_nWeight, m_pSelector != nullptr ? m_pSelector->total : 0);
  m_strPriceText = MakePriceText(m_orderProduct, m_nWeight, m_product.pPrice);
  qvsSetElementText(m_hWnd, nullptr, ids::kPriceText, m_strPriceText, nullptr, 1);
}

// --- the name ---

void CDlgAddOrderProduct::ShowName() {
  CString name = m_orderProduct.opName;
  // Weight and unit are added only to the text on screen; opName stays without them, so the editor
  // does not offer them for editing.
  if (m_orderProduct.opEnableWeight)
    name.Format(L"%s %s%s", m_orderProduct.opName.GetString(), Yuan(m_nWeight).GetString(),
                m_orderProduct.opWeightUnit.GetString());
  qvsSetElementText(m_hWnd, nullptr, ids::kNameText, name, nullptr, 1);
}

void CDlgAddOrderProduct::OnCmdEditName() {
  // Running the command again while the editor is open would overwrite the typed text with the old
  // name.
  if (m_bEditName) return;
  m_bEditName = TRUE;
  SetDlgItemText(ids::kEditName, m_orderProduct.opName);
  qvsSetElementVisible(m_hWnd, nullptr, ids::kNameText, FALSE, nullptr, 1);
  qvsSetElementVisible(m_hWnd, nullptr, ids::kNameEditor, TRUE, nullptr, 1);
  if (CWnd* edit = GetDlgItem(ids::kEditName)) {
    edit->ShowWindow(SW_SHOW);
    edit->SetFocus();
  }
}

void CDlgAddOrderProduct::OnNameKillFocus() { EndEditName(); }

void CDlgAddOrderProduct::EndEditName() {
  if (!m_bEditName) return;
  // The flag is cleared before the editor is hidden, so a further loss of focus during that work
  // returns at once.
  m_bEditName = FALSE;
  CString name;
  GetDlgItemText(ids::kEditName, name);
  name.Trim();
  // A name that is blank after trimming falls back to the product's own name.
  m_orderProduct.opName = name.IsEmpty() ? m_product.pName : name;
  qvsSetElementVisible(m_hWnd, nullptr, ids::kNameEditor, FALSE, nullptr, 1);
  qvsSetElementVisible(m_hWnd, nullptr, ids::kNameText, TRUE, nullptr, 1);
  ShowName();
}

// --- attributes ---

void CDlgAddOrderProduct::InsertAttribute(const COPAttribute& attribute) {
  // The element names made here are what the other methods search by: the row is named after the
  // attribute, and each option is "attribute.option", such as "size.large".
  const char* const fn = "CDlgAddOrderProduct::InsertAttribute";
  void* row = nullptr;
  int ret = qvsCreateElement(m_hWnd, nullptr, ids::kAttributeRow, QVS_ELMTYPE_GROUP, attribute.name,
                             ids::kAttributeRows, &row);
  if (ret != 0 || row == nullptr) {
    UI_LOG('e', kTag, fn, L"fail create prop element:ret=%d", ret);
    return;
  }
  qvsSetElementText(row, attribute.display, L"propname", 0);
  void* options = nullptr;
  qvsFindElement(m_hWnd, nullptr, L"propvals", row, &options);
  for (POSITION pos = attribute.options.GetHeadPosition(); pos;) {
    const COPOption* option = attribute.options.GetNext(pos);
    CString name;
    name.Format(L"%s.%s", attribute.name.GetString(), option->name.GetString());
    void* element = nullptr;
    ret =
        qvsCreateElement(m_hWnd, nullptr, ids::kAttributeOption, QVS_ELMTYPE_GROUP, name, options, &element);
    if (ret != 0 || element == nullptr) {
      UI_LOG('e', kTag, fn, L"fail create option element:ret=%d", ret);
      break;
    }
    // ReadSelections asks for the checked element by this group name and finds the option again by
    // this text, so both have to match the attribute and option names.
    qvsSetElementProp(element, L"group", attribute.name, nullptr, 0);
    qvsSetElementProp(element, L"text", option->name, nullptr, 0);
    // This compares pointers, so the selected option must be the very object in the attribute's
    // list, not an equal copy.
    if (option == attribute.selected) qvsSetElementProp(element, L"check", L"true", nullptr, 0);
  }
}

void CDlgAddOrderProduct::OnOptionClicked(LPCWSTR element) {
  if (m_pSelector == nullptr) return;
  const CString name(element);
  // The row is the attribute whose name starts the element's, before its '.'.
  for (POSITION pos = m_pSelector->attributes.GetHeadPosition(); pos;) {
    const COPAttribute* attribute = m_pSelector->attributes.GetNext(pos);
    const CString prefix = attribute->name + L".";
    // The dot is part of the prefix, so "size" does not match "sizes.large". A name with nothing
    // after the dot is passed over as well.
    if (name.GetLength() <= prefix.GetLength() || name.Left(prefix.GetLength()) != prefix) continue;
    void* options = nullptr;
    if (qvsFindElement(m_hWnd, nullptr, OptionsPath(attribute->name), nullptr, &options) != 0) continue;
    qvsSetSelectRadioGroup(m_hWnd, nullptr, name, options, 0);
    break;
  }
  // The selections are read back before pricing because UpdatePrice takes the fee from the
  // selector's total.
  ReadSelections();
  UpdatePrice();
}

// Takes the choices from the screen rather than from the click. An attribute whose options are not
// found, or with none checked, passes null to SetOption.
void CDlgAddOrderProduct::ReadSelections() {
  if (m_pSelector == nullptr) return;
  for (POSITION pos = m_pSelector->attributes.GetHeadPosition(); pos;) {
    COPAttribute* attribute = m_pSelector->attributes.GetNext(pos);
    void* options = nullptr;
    void* checked = nullptr;
    COPOption* option = nullptr;
    if (qvsFindElement(m_hWnd, nullptr, OptionsPath(attribute->name), nullptr, &options) == 0 &&
        qvsGetSelectRadioGroup(m_hWnd, nullptr, attribute->name, options, &checked) == 0 &&
        checked != nullptr) {
      wchar_t text[256] = {};
      qvsGetElementProp(checked, L"text", text, 256, nullptr);
      option = attribute->FindOption(static_cast<LPCTSTR>(text));
    }
    attribute->SetOption(option);
  }
  // The attribute text is made only after every attribute has its option set, then copied to the
  // line and shown.
  m_pSelector->MakeOrderProductAttribute();
  m_orderProduct.opAttribute = m_pSelector->text;
  ShowAttributes();
}

void CDlgAddOrderProduct::ShowAttributes() {
  qvsSetElementText(m_hWnd, nullptr, ids::kAttributesText, m_orderProduct.opAttribute, nullptr, 1);
}
