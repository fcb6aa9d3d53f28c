// The order bill's tag handlers: each draws one cell from the order
// environment, a product line or a payment, and nothing given other data.
#include "platform/win/tchar.h"
#include "printing/print_order_bill.h"
#include "printing/print_tag_cells.h"

namespace {

using print_cells::DrawFrom;
using print_cells::Money;
using print_cells::Number;

// The category the element names; null when the name is empty or the order
// has no lines of it.
const tagDRAWCATEGORYINFO* NamedCategory(CMarkup& xml, CPrintData* pData) {
  // A null here means the tag was given something other than the order environment, such as a
  // product line inside a table; the category handlers then skip their cell.
  const tagDRAWORDERENV* env = PrintDataAs<tagDRAWORDERENV>(pData);
  if (env == nullptr) return nullptr;
  const CString name = xml.GetAttrib(L"name");
  if (name.IsEmpty()) return nullptr;
  // The match is on the whole key, so a template's name must equal the stored category name. The
  // result points into the environment's map and is good only while that environment lives, so the
  // handlers use it at once and don't keep it.
  const auto it = env->categories.find(name);
  return it != env->categories.end() ? &it->second : nullptr;
}

// A tag that draws no cell leaves the next cell where this one would have been.
void SkipCell(CPrintContext& ctx) {
  // ctx is passed by reference and outlives this element, so the width mode and alignments are put
  // back to their defaults here. The position is left alone, which is why the next cell starts at
  // this spot.
  ctx.m_bAutoWidth = TRUE;
  ctx.m_nHorzAlign = 0;
  ctx.m_nVertAlign = 0;
}

using Env = tagDRAWORDERENV;
using Line = tagDRAWPRODUCTLINE;
using Pay = tagDRAWPAYLINE;

}  // namespace

// The element stays unnamed in this signature, so a handler that reads attributes, as the two
// category tags do, has to be written out in full.
#define ORDER_BILL_HANDLER(name) \
  void CPrintOrderBill::name(CDC* pDC, CMarkup&, CPrintData* pData, CPrintContext& ctx)

ORDER_BILL_HANDLER(OrderTagDrawStation) {
  DrawFrom<Env>(*this, pDC, pData, ctx, [](const Env& e) { return e.order.oStationName; });
}
ORDER_BILL_HANDLER(OrderTagDrawCashier) {
  DrawFrom<Env>(*this, pDC, pData, ctx, [](const Env& e) { return e.order.oCashierNumber; });
}
// The kitchen's name belongs to the print object, not to the order, hence the captured this. The
// environment is still demanded, so the tag draws only outside tables.
ORDER_BILL_HANDLER(OrderTagDrawKitchen) {
  DrawFrom<Env>(*this, pDC, pData, ctx, [this](const Env&) { return m_strKitchen; });
}
// An online order prints the fixed word in place of a salesperson. Wrapping the literal in CString
// gives both branches of the conditional a string type.
ORDER_BILL_HANDLER(OrderTagDrawSaler) {
  DrawFrom<Env>(*this, pDC, pData, ctx,
                [](const Env& e) { return e.order.oIsOnline ? CString(L"线上") : e.saler.GetDisplay(); });
}
ORDER_BILL_HANDLER(OrderTagDrawProductPrice) {
  DrawFrom<Env>(*this, pDC, pData, ctx, [](const Env& e) { return Money(LONG(e.order.oProductPrice)); });
}
// Both amounts are cast before subtracting, so the difference is signed: an oPrice of 9000 against
// an oProductPrice of 10000 gives -1000, and an order priced above its products gives a positive
// figure.
ORDER_BILL_HANDLER(OrderTagDrawDiscountPrice) {
  DrawFrom<Env>(*this, pDC, pData, ctx,
                [](const Env& e) { return Money(LONG(e.order.oPrice) - LONG(e.order.oProductPrice)); });
}
ORDER_BILL_HANDLER(OrderTagDrawPaid) {
  DrawFrom<Env>(*this, pDC, pData, ctx, [](const Env& e) { return Money(LONG(e.order.oPaidAmount)); });
}
ORDER_BILL_HANDLER(OrderTagDrawCustomerNumber) {
  DrawFrom<Env>(*this, pDC, pData, ctx, [](const Env& e) { return e.order.oCustomerNumber; });
}

// A category without a summary row prints nothing at all, not a zero, and the cells after it move
// up into its place.
void CPrintOrderBill::OrderTagDrawCategoryCount(CDC* pDC, CMarkup& xml, CPrintData* pData,
                                                CPrintContext& ctx) {
  if (const tagDRAWCATEGORYINFO* info = NamedCategory(xml, pData))
    DrawTextCell(pDC, Number(L"%lu", static_cast<unsigned long>(info->count)), ctx);
  else
    SkipCell(ctx);
}

void CPrintOrderBill::OrderTagDrawCategoryPrice(CDC* pDC, CMarkup& xml, CPrintData* pData,
                                                CPrintContext& ctx) {
  if (const tagDRAWCATEGORYINFO* info = NamedCategory(xml, pData))
    DrawTextCell(pDC, Money(LONG(info->total)), ctx);
  else
    SkipCell(ctx);
}

// Both returns must have the same type, as the lambda's result is deduced: a copy of the name or
// the formatted string. A count of 0 or 1 prints the name alone; 3 rooms with the name "A1" print
// "(3桌)A1".
ORDER_BILL_HANDLER(OrderTagDrawRoom) {
  DrawFrom<Env>(*this, pDC, pData, ctx, [](const Env& e) {
    if (e.dinner.odRoomCount <= 1) return e.dinner.odRoomName;
    return Number(L"(%d桌)%s", e.dinner.odRoomCount, e.dinner.odRoomName.GetString());
  });
}
ORDER_BILL_HANDLER(OrderTagDrawPeopleCount) {
  DrawFrom<Env>(*this, pDC, pData, ctx, [](const Env& e) { return Number(L"%d人", e.dinner.odPeopleCount); });
}
ORDER_BILL_HANDLER(OrderCustomerTagDrawChangePoint) {
  DrawFrom<Env>(*this, pDC, pData, ctx,
                [](const Env& e) { return Number(L"%lu", static_cast<unsigned long>(e.order.oPoint)); });
}
// Reads the customer's record, while the change tag above reads the order's own points. The field
// is first converted to UINT and then widened to the type %lu expects.
ORDER_BILL_HANDLER(OrderCustomerTagDrawTotalPoint) {
  DrawFrom<Env>(*this, pDC, pData, ctx, [](const Env& e) {
    return Number(L"%lu", static_cast<unsigned long>(UINT(e.customer.bcPoint)));
  });
}

// Builds the name, then the weight after a space, then attribute and remark. "鱼" with attribute
// "清蒸" and remark "少盐" and no weight becomes "鱼,清蒸,少盐".
ORDER_BILL_HANDLER(OrderProductTagDrawFullName) {
  DrawFrom<Line>(*this, pDC, pData, ctx, [](const Line& l) {
    const COrderProduct& p = l.line;
    CString text = p.opName;
    // A weighed product whose weight is still 0 shows its name without a weight.
    if (p.opEnableWeight && p.opWeights != 0) {
      CString weight;
      text += L" ";
      text += p.FormatWeight(weight);
    }
    // Each optional part brings its own leading comma, so an empty one leaves no stray separator.
    if (!p.opAttribute.IsEmpty()) text += L"," + p.opAttribute;
    if (!p.opRemark.IsEmpty()) text += L"," + p.opRemark;
    return text;
  });
}
ORDER_BILL_HANDLER(OrderProductTagDrawRemark) {
  DrawFrom<Line>(*this, pDC, pData, ctx, [](const Line& l) { return l.line.opRemark; });
}
// FormatWeight works with the local buffer, so its result is copied into a CString before that
// buffer goes away.
ORDER_BILL_HANDLER(OrderProductTagDrawWeight) {
  DrawFrom<Line>(*this, pDC, pData, ctx, [](const Line& l) {
    CString text;
    return CString(l.line.FormatWeight(text));
  });
}
// Weighed lines print the base price that goes with their weight, the others the stored unit
// price.
ORDER_BILL_HANDLER(OrderProductTagDrawPrice) {
  DrawFrom<Line>(*this, pDC, pData, ctx, [](const Line& l) {
    return Money(l.line.opEnableWeight ? LONG(l.line.GetWeightBasePrice()) : LONG(l.line.opPrice));
  });
}
ORDER_BILL_HANDLER(OrderProductTagDrawCount) {
  DrawFrom<Line>(*this, pDC, pData, ctx, [](const Line& l) {
    // Weights are stored in hundredths of the unit: 150 prints as 1.50 followed by the unit's
    // name. GetString is needed because a variadic call takes a plain pointer, not a CString.
    if (l.line.opEnableWeight)
      return Number(L"%.2f%s", l.line.opWeights / 100.0, l.line.opWeightUnit.GetString());
    return Number(L"%u", l.line.opCount);
  });
}

ORDER_BILL_HANDLER(OrderPayTagMethod) {
  DrawFrom<Pay>(*this, pDC, pData, ctx,
                [](const Pay& p) { return CString(PayMethodCaption(p.payment.pMethod)); });
}
ORDER_BILL_HANDLER(OrderPayTagNumber) {
  DrawFrom<Pay>(*this, pDC, pData, ctx, [](const Pay& p) { return p.payment.pNum; });
}
ORDER_BILL_HANDLER(OrderPayTagCard) {
  DrawFrom<Pay>(*this, pDC, pData, ctx, [](const Pay& p) { return p.payment.pCardNum; });
}
ORDER_BILL_HANDLER(OrderPayTagFee) {
  DrawFrom<Pay>(*this, pDC, pData, ctx, [](const Pay& p) { return Money(LONG(p.payment.pTotalFee)); });
}

#undef ORDER_BILL_HANDLER

// Compares without regard to case, so "cash" finds the "CASH" row. A null or unlisted code gets
// "其他". The result is always a string literal, so callers neither free it nor need to copy it for
// lifetime.
LPCTSTR CPrintOrderBill::PayMethodCaption(LPCTSTR lpszMethod) {
  static const struct {
    LPCWSTR method;
    LPCWSTR caption;
  } kCaptions[] = {
      {L"CASH", L"现金"},          {L"POS", L"POS刷卡"},        {L"TRANSFER", L"转账"},
      {L"CUSTOMERPAY", L"会员卡"}, {L"WEIXIN", L"微信"},        {L"ALIPAY", L"支付宝"},
      {L"POINTPAY", L"使用积分"},  {L"CASHCARDPAY", L"代金券"}, {L"CARDPAY", L"优惠券"},
  };
  // The null test must come first, since _wcsicmp does not accept a null string.
  if (lpszMethod != nullptr)
    for (const auto& row : kCaptions)
      if (_wcsicmp(row.method, lpszMethod) == 0) return row.caption;
  return L"其他";
}
