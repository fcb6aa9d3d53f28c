// The payment summary: its tags, print-file data, sums and drawing pass.
#include "printing/print_pay_summary.h"
#include "platform/win/tchar.h"

#include <ctime>

#include "data/data_manager.h"
#include "data/records/business.h"
#include "data/records/order.h"
#include "database/date_time.h"
#include "foundation/framework/result_codes.h"
#include "foundation/helpers/money_helpers.h"
#include "foundation/helpers/time_helpers.h"
#include "printing/data_filter_value.h"
#include "printing/print_bill_pass.h"
#include "printing/print_class_log.h"

// Adds up a business's takings over whole local days and prints them through an XML template.
// OnDraw parses the template, lets LoadSummary fill a tagDRAWPAYSUMMARYENV on its stack, and has
// DrawXml pass that one environment to the tags and the pays table. The table callbacks move
// env.current, and the row tags print the row it points at. A query that fails is flagged in the
// environment, and its figures print as two dashes.
IMPLEMENT_DYNCREATE(CPrintPaymentSummary, CPrintXmlTemplate)

namespace {

#define SUMMARY_TAG(index, tag, caption, handler) \
  { index, L##tag, L##caption, 0, PrintTagHandler(&handler) }

const tagPRINTXMLTEMPLATEITEM kPaySummaryTags[] = {
    SUMMARY_TAG(0, "date", "日期", CPrintPaymentSummary::DrawTagDate),
    SUMMARY_TAG(1, "station", "门店", CPrintObject::DrawStation),
    SUMMARY_TAG(2, "cashier", "收银台", CPrintObject::DrawCashier),
    SUMMARY_TAG(3, "orders", "订单数", CPrintPaymentSummary::DrawTagOrders),
    SUMMARY_TAG(4, "method", "付款方式", CPrintPaymentSummary::DrawTagPayMethod),
    SUMMARY_TAG(5, "amount", "金额", CPrintPaymentSummary::DrawTagPayAmount),
    SUMMARY_TAG(6, "count", "笔数", CPrintPaymentSummary::DrawTagPayCount),
};

#undef SUMMARY_TAG

// The sums of the summary's rows, in printing order.
enum SumKind { kEarningOfMethod, kFeeOfMethod, kRecharge, kTotalEarning };
// LoadSummary fills env.rows in this order, so moving an entry moves its printed row. Both kinds
// of per-method sum use method, and kFeeOfMethod alone uses type; the recharge and total entries
// leave both null because their queries take neither.
const struct {
  LPCWSTR caption;
  SumKind kind;
  LPCWSTR type;
  LPCWSTR method;
} kSummaryRows[] = {
    {L"现金", kEarningOfMethod, nullptr, L"CASH"},     {L"POS", kEarningOfMethod, nullptr, L"POS"},
    {L"转账", kEarningOfMethod, nullptr, L"TRANSFER"}, {L"微信", kEarningOfMethod, nullptr, L"WEIXIN"},
    {L"支付宝", kEarningOfMethod, nullptr, L"ALIPAY"}, {L"会员卡", kFeeOfMethod, L"PAY", L"CUSTOMERPAY"},
    {L"积分", kFeeOfMethod, L"PAY", L"POINTPAY"},      {L"充值", kRecharge, nullptr, nullptr},
    {L"总收入", kTotalEarning, nullptr, nullptr},
};
// LoadSummary writes env.rows without a bounds check, so the table has to fit: nine entries now
// against a kMaxRows of 10. An eleventh would stop the build here.
static_assert(sizeof(kSummaryRows) / sizeof(kSummaryRows[0]) <= tagDRAWPAYSUMMARYENV::kMaxRows);

constexpr int kFontSizePt = 10;
constexpr int kSpaceMM = 2;
constexpr int kPageSpaceMM = 5;
constexpr int kPageWidthMM = 100;
constexpr int kPageHeightMM = 80;

// The time at the given clock on its local day.
LONGLONG AtLocalClock(LONGLONG llTime, int hour, int minute, int second) {
  const __time64_t time = llTime;
  struct tm local {};
  // The conversion fails for a time outside the CRT's range, such as a negative one; the time then
  // comes back unchanged.
  if (_localtime64_s(&local, &time) != 0) return llTime;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  // -1 makes the CRT work out daylight saving for the new clock time. Keeping the flag of the
  // original time could shift the result by an hour on a day when the clocks change.
  local.tm_isdst = -1;
  return _mktime64(&local);
}

}  // namespace

CPrintPaymentSummary::CPrintPaymentSummary()
    : CPrintXmlTemplate(L"PaySummary", kPaySummaryTags,
                        sizeof(kPaySummaryTags) / sizeof(kPaySummaryTags[0])) {
  m_nFontSize = kFontSizePt;
  m_nRowSpace = kSpaceMM;
  m_nColumnSpace = kSpaceMM;
  m_nPageSpace = kPageSpaceMM;
  m_sizePage = CSize(kPageWidthMM, kPageHeightMM);
}

CPrintPaymentSummary::~CPrintPaymentSummary() = default;

DWORD CPrintPaymentSummary::SaveData(CMarkup& xml) {
  // 64-bit decimals: the times survive 2038.
  CString start, end;
  start.Format(L"%I64d", m_llStart);
  end.Format(L"%I64d", m_llEnd);
  // SetAttrib writes to the element AddElem has just made current, so the element must be added
  // first.
  xml.AddElem(L"date");
  xml.SetAttrib(L"start", start);
  xml.SetAttrib(L"end", end);
  return 0;
}

DWORD CPrintPaymentSummary::LoadData(CMarkup& xml) {
  // FindElem searches forward from the current position, so the reset lets it find the element
  // wherever earlier reading stopped.
  xml.ResetMainPos();
  if (!xml.FindElem(L"date")) return 0;
  // A 32-bit value of an older file reads unchanged; an absent one as 0.
  m_llStart = FilterParseInt64(xml.GetAttrib(L"start"));
  m_llEnd = FilterParseInt64(xml.GetAttrib(L"end"));
  return 0;
}

void CPrintPaymentSummary::GetDayRange(LONGLONG llStart, LONGLONG llEnd, LONGLONG& llFrom, LONGLONG& llTo) {
  // Both ends are widened separately. Times of 15:20 and 09:00 on the same day still give that
  // whole day, 00:00:00 to 23:59:59; the range is empty only when the end falls on an earlier
  // local day.
  llFrom = AtLocalClock(llStart, 0, 0, 0);
  llTo = AtLocalClock(llEnd, 23, 59, 59);
}

DWORD CPrintPaymentSummary::LoadSummary(tagDRAWPAYSUMMARYENV& env) {
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr) {
    env.ordersFailed = TRUE;
    return RESULT_INTERNAL_ERROR;
  }
  CBusiness business;
  business.bUsername = m_strBusinessAccount;
  // Only the id is read, as the sums and the order count need nothing else; the account name is
  // the column matched.
  business.m_ullMask = BusinessCol::id;
  business.m_ullWhere = BusinessCol::bUsername;
  const DWORD ret = data->GetBusiness(business);
  if (ret != RESULT_OK) {
    // No business, no figures: row tags outside the table must not print a true-looking 0.
    env.ordersFailed = TRUE;
    for (tagPAYSUMMARYROW& row : env.rows) row.failed = TRUE;
    PRINT_CLASS_LOG(L"CPrintPaymentSummary", 'e', "CPrintPaymentSummary::LoadSummary",
                    L"fail load business info:ret=%d,account=%s", ret, m_strBusinessAccount.GetString());
    // env.count is still 0 here, so the pays table prints no lines, while the rest of the template
    // is still drawn.
    return ret;
  }

  LONGLONG from = 0, to = 0;
  GetDayRange(m_llStart, m_llEnd, from, to);
  // Counts the entries filled; the loop leaves it at 9, which becomes env.count.
  int row = 0;
  for (const auto& sum : kSummaryRows) {
    tagPAYSUMMARYROW& out = env.rows[row++];
    // Set before the sum is read, so a row that fails still prints its name beside the dashes.
    out.caption = sum.caption;
    DWORD sumRet = RESULT_OK;
    switch (sum.kind) {
      case kEarningOfMethod:
        sumRet = data->SummaryTotalEarningOfMethod(business.id, sum.method, from, to, out.amount, out.count);
        break;
      case kFeeOfMethod:
        sumRet =
            data->SummaryTotalFeeOfMethod(business.id, sum.type, sum.method, from, to, out.amount, out.count);
        break;
      case kRecharge:
        sumRet = data->SummaryTotalFeeOfRecharge(business.id, from, to, out.amount, out.count);
        break;
      case kTotalEarning:
        // The total has its own query and is not added up from the rows above, so a failed row
        // does not lower it.
        sumRet = data->SummaryTotalEarning(business.id, from, to, out.amount, out.count);
        break;
    }
    // A sum that failed must not print as a true 0.
    if (sumRet != RESULT_OK) {
      out.failed = TRUE;
      PRINT_CLASS_LOG(L"CPrintPaymentSummary", 'e', "CPrintPaymentSummary::LoadSummary",
                      L"sum fail:ret=%d,row=%s", sumRet, sum.caption);
    }
  }

  // The orders committed in the same range, counted like the sums at every draw.
  COrder order;
  order.oBusinessId = business.id;
  order.m_ullWhere = OrderCol::oBusinessId;
  // Two buffers, because the one Format call below needs both texts at the same time.
  wchar_t fromText[24], toText[24];
  CString range;
  // Both ends are included, which suits a range ending at 23:59:59: an order committed in that
  // second counts, one at the next midnight does not.
  range.Format(L"oCommitAt>='%s' AND oCommitAt<='%s'", QVGmDateTimeW(from, fromText),
               QVGmDateTimeW(to, toText));
  const DWORD countRet = data->GetOrderCount(order, range.GetString(), env.orders);
  if (countRet != RESULT_OK) {
    env.ordersFailed = TRUE;
    PRINT_CLASS_LOG(L"CPrintPaymentSummary", 'e', "CPrintPaymentSummary::LoadSummary",
                    L"order count fail:ret=%d", countRet);
  }
  env.count = row;
  // Row tags placed before the pays table print the first row, cash, because the table has not
  // moved current yet.
  env.current = 0;
  return RESULT_OK;
}

void CPrintPaymentSummary::OnDraw(CView*, CDC* pDC, const CRect& rect, CSize& size) {
  CMarkup xml;
  // A template that does not parse ends the draw before any query runs, and size keeps the
  // caller's value.
  if (!xml.SetDoc(m_strTemplate.IsEmpty() ? gszPrintPaySummaryDefaultTemplate : m_strTemplate.GetString()))
    return;
  tagDRAWPAYSUMMARYENV env;
  // The result is not needed: LoadSummary has logged a failed look-up, and drawing goes on so that
  // the heading and dates still print.
  LoadSummary(env);
  PrepareDrawContext(pDC, m_context, rect);
  size = CSize(rect.Width(), 0);
  DrawXml(pDC, xml, &env, m_context);
  // The height is known only after DrawXml has run, so size.cy stays 0 until then.
  size.cy = PrintPassHeight(m_context, rect);
  m_context.PopFont(pDC);
}

CPrintData* CPrintPaymentSummary::BeginTable(CDC*, CMarkup&, LPCWSTR lpszId, CPrintData* pData) {
  tagDRAWPAYSUMMARYENV* env = PrintDataAs<tagDRAWPAYSUMMARYENV>(pData);
  // Starts one before the first row, since GetNextTableLineData steps before it returns. This also
  // lets a template walk the table more than once.
  if (env != nullptr && lpszId != nullptr && _wcsicmp(lpszId, L"pays") == 0) env->current = -1;
  return env;
}

CPrintData* CPrintPaymentSummary::GetNextTableLineData(CDC*, CMarkup&, LPCWSTR lpszId, CPrintData* pTable) {
  tagDRAWPAYSUMMARYENV* env = PrintDataAs<tagDRAWPAYSUMMARYENV>(pTable);
  if (env == nullptr || lpszId == nullptr || _wcsicmp(lpszId, L"pays") != 0) return nullptr;
  // With nine rows, current runs from -1 up to 8 and the next call ends the table. With count 0
  // the first call already stops, as -1 is not below -1.
  if (env->current >= env->count - 1) return nullptr;
  ++env->current;
  return env;
}

// Nothing to release: the table is the environment itself, which lives in OnDraw's frame.
void CPrintPaymentSummary::EndTable(CDC*, CMarkup&, LPCWSTR, CPrintData*, CPrintData*) {}

namespace {

// The row the row tags print, or null before the summary was read.
const tagPAYSUMMARYROW* CurrentRow(CPrintData* pData) {
  const tagDRAWPAYSUMMARYENV* env = PrintDataAs<tagDRAWPAYSUMMARYENV>(pData);
  if (env == nullptr || env->current < 0 || env->current >= tagDRAWPAYSUMMARYENV::kMaxRows) return nullptr;
  return &env->rows[env->current];
}

constexpr wchar_t kUnknownFigure[] = L"--";

}  // namespace

void CPrintPaymentSummary::DrawTagDate(CDC* pDC, CMarkup&, CPrintData*, CPrintContext& ctx) {
  CString start, end;
  // The dates come from the members, not the environment, so they print even when no figure could
  // be read. The separator is part of the first format, giving text such as 2024/05/01 -
  // 2024/05/03.
  PELKFormatDateTime(m_llStart, L"%Y/%m/%d - ", start, FALSE);
  PELKFormatDateTime(m_llEnd, L"%Y/%m/%d", end, FALSE);
  DrawTextCell(pDC, start + end, ctx);
}

void CPrintPaymentSummary::DrawTagOrders(CDC* pDC, CMarkup&, CPrintData* pData, CPrintContext& ctx) {
  const tagDRAWPAYSUMMARYENV* env = PrintDataAs<tagDRAWPAYSUMMARYENV>(pData);
  if (env == nullptr) return;
  CString text;
  if (env->ordersFailed)
    text = kUnknownFigure;
  else
    text.Format(L"%d", env->orders);
  DrawTextCell(pDC, text, ctx);
}

void CPrintPaymentSummary::DrawTagPayMethod(CDC* pDC, CMarkup&, CPrintData* pData, CPrintContext& ctx) {
  if (const tagPAYSUMMARYROW* row = CurrentRow(pData)) DrawTextCell(pDC, row->caption, ctx);
}

void CPrintPaymentSummary::DrawTagPayAmount(CDC* pDC, CMarkup&, CPrintData* pData, CPrintContext& ctx) {
  const tagPAYSUMMARYROW* row = CurrentRow(pData);
  if (row == nullptr) return;
  CString text = kUnknownFigure;
  if (!row->failed) PELKFormatPrice3(row->amount, text);
  DrawTextCell(pDC, text, ctx);
}

void CPrintPaymentSummary::DrawTagPayCount(CDC* pDC, CMarkup&, CPrintData* pData, CPrintContext& ctx) {
  const tagPAYSUMMARYROW* row = CurrentRow(pData);
  if (row == nullptr) return;
  CString text = kUnknownFigure;
  if (!row->failed) text.Format(L"共%ld笔", row->count);
  DrawTextCell(pDC, text, ctx);
}
