// A till ready to sell, for the tests of the order and pay views: a started
// TillEnv with a configured workstation (clerk "clerk" / "E01", password
// "1234"), a small catalogue with bar codes and stock, one member and a
// second employee who can be named as a waiter; readers of what the sale
// wrote; and planted write failures.
//
//   product     code  bar code        price  salable stock
//   cola        C01   6901234567890    300   50
//   kungPao     K01   6900000000001   2800   20
//   water       W01   6900000000002    200    1
//   soldOut     S01   6900000000003    500    0
//   oversold    N01   6900000000004    800   -1
//   member "M0001" 张三, mobile 13800000000, 320 points, balance 100.00
//   waiter "waiter" / "E02"
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "cashier/tests/support/till_env.h"
#include "data/records/customer.h"
#include "data/records/order.h"
#include "data/records/order_product.h"
#include "data/records/payment.h"
#include "data/records/product.h"

namespace cashier::tilltest {

struct SaleCatalogue {
  UINT cola = 0, kungPao = 0, water = 0, soldOut = 0, oversold = 0;
  UINT member = 0;
  UINT waiter = 0;
};

class SaleEnv {
 public:
  explicit SaleEnv(TillOptions options = {});
  ~SaleEnv();
  SaleEnv(const SaleEnv&) = delete;
  SaleEnv& operator=(const SaleEnv&) = delete;

  TillEnv& Till() { return till_; }
  CDataManager& Data() { return till_.Data(); }
  const TillEnv::Workstation& Station() const { return w_; }
  const SaleCatalogue& Catalogue() const { return c_; }
  // False (with the test failed) when the till did not start or a seed failed.
  bool Ready() const { return ready_; }

  // Seeds more rows; each returns the new id.
  UINT AddProduct(LPCWSTR name, LPCWSTR code, LPCWSTR barcode, UINT price, int salable);
  UINT AddMember(LPCWSTR number, LPCWSTR display, LPCWSTR mobile, int points, int amount);
  // A selectable attribute of the product with its options (name, price in fen).
  UINT AddAttribute(UINT pid, LPCWSTR name, LPCWSTR display,
                    const std::vector<std::pair<LPCWSTR, int>>& options);

  // Readers of what is stored (a test failure and an empty record when missing).
  COrder ReadOrder(UINT oid);
  std::vector<COrderProduct> ReadLines(UINT oid);
  CProduct ReadProduct(UINT pid);
  int SalableStock(UINT pid) { return ReadProduct(pid).pSalableStock; }
  std::vector<CPayment> ReadPayments(UINT oid);
  LONG CountRows(LPCWSTR table);

  // The clerk holds a cloud token ("T-CLERK"), as after a log-in at the cloud.
  DWORD GiveClerkCloudToken();

  // Makes every `op` ("INSERT", "UPDATE" or "DELETE") on the table fail, as
  // a full disk or a lost server would, until RemoveFailures; with when (a
  // condition on NEW or OLD) only the writes it holds for.
  void PlantFailure(LPCWSTR table, LPCWSTR op, LPCWSTR when = L"");
  void RemoveFailures();

 private:
  TillEnv till_;
  TillEnv::Workstation w_{};
  SaleCatalogue c_{};
  bool ready_ = false;
  std::vector<std::wstring> triggers_;
};

}  // namespace cashier::tilltest
