// What a sale of cola x1 (3.00) and Kung Pao chicken x1 (28.00) paid with
// 50.00 cash must have shown, stored and printed; shared by the sale's runs
// on the headless and the X screen.
#pragma once

#include <string>

#include "cashier/tests/support/e2e_sale_flow.h"
#include "cashier/tests/support/sale_env.h"
#include "cashier/tests/support/sale_printing.h"

namespace cashier::tilltest {

inline SalePlan TwoProductPlan(SaleEnv& sale, const std::string& shots) {
  SalePlan plan;
  plan.firstCode = "6901234567890";
  plan.firstProduct = sale.Catalogue().cola;
  plan.secondCode = "6900000000001";
  plan.secondProduct = sale.Catalogue().kungPao;
  plan.received = L"50";
  plan.shotPrefix = shots;
  return plan;
}

constexpr UINT kSaleTotal = 3100, kSaleReceived = 5000, kSaleChange = 1900;

void ExpectSaleShown(const MainScript& script, const SaleSeen& seen);
void ExpectSaleStored(SaleEnv& sale, const SalePlan& plan, const SaleSeen& seen);
void ExpectOneBill(const SalePrinting& printing, const SaleSeen& seen);

}  // namespace cashier::tilltest
