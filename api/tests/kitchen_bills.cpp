/*
 * Gathers what a route leaves behind after its reply, polling for up to ten seconds. Listener
 * calls are drained from the shop's recorder, while kitchen bills are loaded back from the print
 * files in the data folder's temp directory. Neither wait reports a timeout, so a caller notices
 * one only by a result shorter than the count it asked for.
 */
#include "api/tests/kitchen_bills.h"

#include <filesystem>

#include "platform/win/codepage.h"
#include "printing/print_kitchen_bill.h"
#include "printing/print_manager.h"
#include "testing/file_helpers.h"
#include "testing/wait.h"

namespace pelk::apitest {

std::vector<ChangeCall> AwaitCalls(ApiShop& shop, size_t count) {
  std::vector<ChangeCall> calls;
  pelk::testing::WaitUntil(
      [&] {
        for (const ChangeCall& call : shop.Listener().Take()) calls.push_back(call);
        return calls.size() >= count;
      },
      10000);
  return calls;
}

std::vector<KitchenBill> TakeBills(ApiShop& shop, size_t count) {
  const std::string temp = shop.Env().Data().Folder().NativePath("temp");
  auto printFiles = [&] {
    std::vector<std::string> paths;
    for (const std::string& name : pelk::testing::ListFiles(temp))
      if (name.ends_with(".pelkprint")) paths.push_back(temp + "/" + name);
    return paths;
  };
  // With a count of 0 this holds at once; the folder is then listed again, so files beyond count
  // are taken too.
  pelk::testing::WaitUntil([&] { return printFiles().size() >= count; }, 10000);
  std::vector<KitchenBill> bills;
  for (const std::string& path : printFiles()) {
    CPrintObject* object = shop.Printing().LoadFile(win::FromUtf8(path).c_str());
    if (CPrintKitchenBill* bill = DYNAMIC_DOWNCAST(CPrintKitchenBill, object)) {
      KitchenBill taken;
      taken.device = bill->GetPrinter();
      const CUIntArray& lines = bill->GetOrderProducts();
      for (INT_PTR i = 0; i < lines.GetSize(); ++i) taken.lines.insert(lines[i]);
      taken.remark = bill->GetRemark() ? bill->GetRemark() : L"";
      bills.push_back(taken);
    }
    delete object;
    std::filesystem::remove(path);
  }
  return bills;
}

}  // namespace pelk::apitest
