// The package bill: its tag table and defaults; it draws as the detail sheet.
#include "printing/print_package_bill.h"

// Prints one label per order and package number by pairing a tag table with the order drawing pass
// of CPrintOrderTemplate. The constructor hands the table and the page defaults to the base, and
// OnDraw only picks the fallback template. What is saved and loaded is the order filter, not the
// orders themselves.
IMPLEMENT_DYNCREATE(CPrintPackageBill, CPrintOrderTemplate)

namespace {

constexpr int kFontSizePt = 10;
constexpr int kSpaceMM = 2;
constexpr int kPageSpaceMM = 5;
constexpr int kPageWidthMM = 100;
constexpr int kPageHeightMM = 80;

#define LABEL_TAG(index, tag, caption, handler) \
  { index, L##tag, L##caption, 0, PrintTagHandler(&handler) }

// A template element prints through the entry whose tag name it carries: oNumber runs
// OrderTagDrawNumber. The handlers are inherited, so changing one also affects other order prints
// that list it. The product tags are absent because the label has no products table.
const tagPRINTXMLTEMPLATEITEM kPackageBillTags[] = {
    LABEL_TAG(0, "oid", "OID", CPrintPackageBill::OrderTagDrawID),
    LABEL_TAG(1, "oNumber", "订单号", CPrintPackageBill::OrderTagDrawNumber),
    LABEL_TAG(2, "oNumberBarcode", "订单号条码", CPrintPackageBill::OrderTagDrawNumberBarcode),
    LABEL_TAG(3, "oPackageNumber", "运单号", CPrintPackageBill::OrderTagDrawPackageNumber),
    LABEL_TAG(4, "oPackageNumberBarcode", "运单条码", CPrintPackageBill::OrderTagDrawPackageNumberBarcode),
    LABEL_TAG(5, "oStatus", "状态", CPrintPackageBill::OrderTagDrawStatus),
    LABEL_TAG(6, "oSubject", "商品", CPrintPackageBill::OrderTagDrawSubject),
    LABEL_TAG(7, "oTotalPrice", "总价", CPrintPackageBill::OrderTagDrawTotalPrice),
    LABEL_TAG(8, "oReceiver", "收货人", CPrintPackageBill::OrderTagDrawReceiver),
    LABEL_TAG(9, "oAddress", "地址", CPrintPackageBill::OrderTagDrawAddress),
    LABEL_TAG(10, "oMobile", "手机", CPrintPackageBill::OrderTagDrawMobile),
    LABEL_TAG(11, "oCommitAt", "下单时间", CPrintPackageBill::OrderTagDrawCommitAt),
};

#undef LABEL_TAG

}  // namespace

CPrintPackageBill::CPrintPackageBill()
    : CPrintOrderTemplate(L"OrderPackageBill", kPackageBillTags,
                          sizeof(kPackageBillTags) / sizeof(kPackageBillTags[0])) {
  m_nFontSize = kFontSizePt;
  m_nRowSpace = kSpaceMM;
  m_nColumnSpace = kSpaceMM;
  m_nPageSpace = kPageSpaceMM;
  m_sizePage = CSize(kPageWidthMM, kPageHeightMM);
}

CPrintPackageBill::~CPrintPackageBill() = default;

DWORD CPrintPackageBill::SaveData(CMarkup& xml) { return SaveOrderFilter(xml, L"CPrintPackageBill"); }

DWORD CPrintPackageBill::LoadData(CMarkup& xml) { return LoadOrderFilter(xml, L"CPrintPackageBill"); }

// An order whose lines carry two package numbers gives two labels, which are two pages when pages
// are on.
void CPrintPackageBill::OnDraw(CView*, CDC* pDC, const CRect& rect, CSize& size) {
  DrawOrderPackages(pDC, rect, size, gszPrintOrderPackageBillDefaultTemplate);
}
