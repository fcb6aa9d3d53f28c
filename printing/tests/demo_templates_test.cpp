// The demo shop's print templates (the cloud of `make run`) on an order whose
// every sum is 99999.99: no figure, heading or caption may wrap or be cut on
// the roll. Each cell's one-line width is measured against its room as the
// pass lays it out; a PDF's text would read whole even where the print is cut.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/order_columns.h"
#include "data/records/all_records.h"
#include "platform/win/codepage.h"
#include "printing/print_cell_watch.h"
#include "printing/print_handover.h"
#include "printing/print_kitchen_bill.h"
#include "printing/print_order_bill.h"
#include "printing/tests/print_fixture.h"
#include "printing/tests/print_test_support.h"
#include "sync/master/print_template_json.h"
#include "testing/fake_cloud/demo_data.h"

namespace {

using pelk::printtest::PrintFixture;

constexpr UINT kMost = 9999999;  // 99999.99

struct DemoTemplate {
  std::string where;
  CPrintTemplate record;
};

// Every print template the demo shop hands a till: the cashier's bills and each kitchen printer's ticket.
std::vector<DemoTemplate> DemoTemplates() {
  namespace demo = pelk::testing::demo;
  const demo::ShopData shop = demo::MakeShopData("demo", "demo-password", "demo-printer", 1764590400);
  std::vector<DemoTemplate> found;
  auto take = [&](const Json::Value& owner, const std::string& where) {
    for (const std::string& name : owner.getMemberNames()) {
      const Json::Value& value = owner[name];
      if (!value.isObject() || !value.isMember("template")) continue;
      DemoTemplate t{where + "." + name, {}};
      PelkReadPrintTemplate(value, t.record, 1, FALSE);
      found.push_back(t);
    }
  };
  for (const auto& cashier : shop.cashiers) take(cashier.json, "cashier");
  for (const auto& printer : shop.printers) take(printer.json, "printer " + printer.json["name"].asString());
  return found;
}

struct Misfit {
  std::wstring text;
  int room, needed;
};

void NoteMisfit(const PRINT_CELL_FIT& fit, void* context) {
  if (fit.needed > fit.room)
    static_cast<std::vector<Misfit>*>(context)->push_back({fit.text, fit.room, fit.needed});
}

class DemoTemplatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(0u, db.Open()) << db.FailedStep();
    CDataManager& data = db.Data();
    // The main order at the most: every line one of 99999.99 (plain, not weighed), one line
    // counted 99999, and a payment of each method; the recharge likewise.
    CString sql;
    sql.Format(
        L"UPDATE pelkOrder SET oProductPrice=%u,oPrice=%u,oPaidAmount=%u,oCustomerNumber='M0001',"
        L"oReceiver='李四',oMobile='13900000000' WHERE id IN (%u,%u)",
        kMost, kMost, kMost, db.orderId, db.rechargeOrderId);
    ASSERT_EQ(0u, data.ExecSQL(sql));
    sql.Format(L"UPDATE pelkOrderProduct SET opPrice=%u,opCount=1,opEnableWeight=0 WHERE opOrderId=%u", kMost,
               db.orderId);
    ASSERT_EQ(0u, data.ExecSQL(sql));
    sql.Format(L"UPDATE pelkOrderProduct SET opPrice=1,opCount=99999 WHERE id=%u", db.colaLine);
    ASSERT_EQ(0u, data.ExecSQL(sql));
    sql.Format(L"UPDATE pelkPayment SET pTotalFee=%u WHERE pOrderId IN (%u,%u)", kMost, db.orderId,
               db.rechargeOrderId);
    ASSERT_EQ(0u, data.ExecSQL(sql));
    for (LPCWSTR method :
         {L"POS", L"TRANSFER", L"CUSTOMERPAY", L"ALIPAY", L"POINTPAY", L"CASHCARDPAY", L"CARDPAY"}) {
      CPayment payment;
      payment.pBusinessId = db.businessId;
      payment.pUserId = db.salerId;
      payment.pOrderId = db.orderId;
      payment.pType = L"PAY";
      payment.pMethod = method;
      payment.pTotalFee = kMost;
      payment.m_ullMask = PaymentCol::kAll & ~PaymentCol::id;
      ASSERT_EQ(0u, data.AddPayment(payment));
    }
  }

  // The template's bill of the order, drawn on its roll at dpi; the cells that did not fit.
  std::vector<Misfit> Misfits(const CPrintTemplate& record, int dpi) {
    CPrintOrderBill bill;
    CPrintKitchenBill kitchen;
    CPrintOrderBill* object = &bill;
    UINT orderId = db.orderId;
    if (record.ptType == L"KITCHEN_BILL") {
      CUIntArray lines;
      for (UINT id : {db.kungPaoLine, db.peanutLine, db.colaLine, db.wineLine, db.mealLine}) lines.Add(id);
      kitchen.SetOrderProducts(lines);
      kitchen.SetKitchen(L"热菜");
      object = &kitchen;
    } else if (record.ptType == L"RECHARGE_BILL") {
      orderId = db.rechargeOrderId;
    }
    pelkprint::NameOrder(*object, orderId);
    pelkprint::ApplyPrintTemplate(*object, record);
    object->SetRemark(L"少放辣");
    const int width = static_cast<int>(record.ptPageWidth * dpi / 25.4);
    const int height = static_cast<int>(record.ptPageHeight * dpi / 25.4);
    print_test::ImagePage page(width, height * 2, dpi);
    std::vector<Misfit> misfits;
    PrintWatchCells(&NoteMisfit, &misfits);
    CSize size;
    object->OnDraw(nullptr, page.dc(), CRect(0, 0, width, height), size);
    PrintWatchCells(nullptr, nullptr);
    return misfits;
  }

  PrintFixture db;
};

TEST_F(DemoTemplatesTest, EveryCellOfEveryTemplateFitsItsRoll) {
  const std::vector<DemoTemplate> templates = DemoTemplates();
  // The pay bill, the recharge bill and the kitchens' tickets.
  ASSERT_GE(templates.size(), 3u);
  for (const DemoTemplate& t : templates) {
    ASSERT_FALSE(t.record.ptTemplate.IsEmpty()) << t.where;
    // A thermal roll's 203 dpi and the PDF's finer grid: the cells fit at both.
    for (int dpi : {203, 300}) {
      for (const Misfit& m : Misfits(t.record, dpi))
        ADD_FAILURE() << t.where << " at " << dpi << " dpi: \"" << win::ToUtf8(m.text) << "\" needs "
                      << m.needed << " px in " << m.room;
    }
  }
}

}  // namespace
