// A task class's kind (protocol, type key, direction) holds whichever way the
// object was made and after Init, and a subclass's kind wins over its base's.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "sync/catalogue/category_tasks.h"
#include "sync/catalogue/price_stock_tasks.h"
#include "sync/master/cashier_tasks.h"
#include "sync/master/room_tasks.h"

namespace pelk::synctest {
namespace {

struct KindCase {
  const char* name;
  LPCWSTR kind;
  int isSend;
  // The task made each way: 0 default, 1 with arguments, 2 a copy, 3 from a row.
  std::function<std::unique_ptr<CSyncTask>(int way, const CTransfer& row)> make;
};

template <class T, class... Args>
KindCase Case(const char* name, LPCWSTR kind, int isSend, Args... args) {
  return {name, kind, isSend, [=](int way, const CTransfer& row) -> std::unique_ptr<CSyncTask> {
            switch (way) {
              case 0: return std::make_unique<T>();
              case 1: return std::make_unique<T>(args...);
              case 2: {
                T original(args...);
                return std::make_unique<T>(original);
              }
              default: return std::make_unique<T>(row);
            }
          }};
}

class TaskKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(TaskKindTest, EveryWayOfMakingAndInitKeepTheKind) {
  const KindCase& c = GetParam();
  CTransfer row;
  row.ftProtocol = L"FTP";
  row.ftKind = L"Other";
  row.ftIsSend = 1 - c.isSend;
  for (int way = 0; way < 4; ++way) {
    SCOPED_TRACE(way);
    std::unique_ptr<CSyncTask> task = c.make(way, row);
    EXPECT_EQ(task->ftProtocol, CString(L"HTTP"));
    EXPECT_EQ(task->ftKind, CString(c.kind));
    EXPECT_EQ(task->ftIsSend, c.isSend);
    task->ftProtocol = L"FTP";
    task->ftKind = L"Other";
    task->ftIsSend = 1 - c.isSend;
    task->Init();
    EXPECT_EQ(task->ftProtocol, CString(L"HTTP"));
    EXPECT_EQ(task->ftKind, CString(c.kind));
    EXPECT_EQ(task->ftIsSend, c.isSend);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TaskKindTest,
    ::testing::Values(Case<CCashierTask>("Base", L"SyncGetCashier", 0, 1u, 2u, 3u, 0ull),
                      // The subclass states no protocol: the base's holds.
                      Case<CAddCashierTask>("Subclass", L"SyncAddCashier", 1, 1u, 2u, 3u),
                      Case<CListRoomTask>("PagedList", L"SyncListRoom", 0, 1u, 2u, 3u),
                      Case<CListCategoryTask>("SharedKey", L"SyncListProduct", 0, 1u, 2u),
                      Case<CGetPriceAndStockTask>("OwnInit", L"GetPriceAndStock", 0, 1u, 2u, 3u, 4u, L"r")),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelk::synctest
