/*
 * Sets up the managers a transfer test needs and takes them down in reverse order. Data is opened
 * first and the transfer manager comes last, since it works on the others. The recorder copies
 * arriving events under a mutex, because they come in on another thread than the test's. Row and
 * CountStatus go through Rows, which reads the table anew at each call, so a test can poll them
 * while tasks run.
 */
#include "transfer/tests/transfer_test_env.h"

#include <gtest/gtest.h>

namespace pelk::transfertest {

DWORD CNoticeRecorder::ReceiveEvent(CEventData* pEvent) {
  Notice notice{pEvent->GetEventId(), static_cast<int>(pEvent->GetParamLONG(0)),
                std::wstring(static_cast<LPCWSTR>(pEvent->GetParamBSTRAsCString(1))),
                static_cast<int>(pEvent->GetParamLONG(2)), static_cast<int>(pEvent->GetParamLONG(3))};
  {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_notices.push_back(notice);
  }
  // The receiver owns the event, so what the notice needs is copied out before this.
  delete pEvent;
  return 0;
}

std::vector<Notice> CNoticeRecorder::Take() {
  std::lock_guard<std::mutex> guard(m_mutex);
  // Moving out leaves the list empty, so a second call returns just the notices that came after
  // the first.
  return std::move(m_notices);
}

size_t CNoticeRecorder::Count() {
  std::lock_guard<std::mutex> guard(m_mutex);
  return m_notices.size();
}

TransferEnv::TransferEnv(pelk::datatest::Backend backend) {
  if (backend == pelk::datatest::kMysql) pelk::datatest::ClearMysqlDatabase();
  EXPECT_EQ(data_.Open(backend), 0u);
  files_ = std::make_unique<CFileManager>();
  events_ = std::make_unique<CEventManager>();
  EXPECT_EQ(events_->Initialize(), 0u);
  EXPECT_EQ(events_->Startup(), 0u);
  recorder_ = std::make_unique<CNoticeRecorder>();
  recorder_->Initialize();
  manager_ = std::make_unique<CTransferManager>();
  EXPECT_EQ(manager_->Initialize(), 0u);
  EXPECT_EQ(manager_->Startup(), 0u);
}

TransferEnv::~TransferEnv() {
  StopManager();
  events_->Shutdown();
  events_->Cleanup();
  events_.reset();
  recorder_.reset();
  files_.reset();
}

void TransferEnv::StopManager() {
  // Makes a second call harmless: a test may stop the manager itself before RestartManager or the
  // destructor does.
  if (!manager_) return;
  manager_->Shutdown();
  manager_->Cleanup();
  manager_.reset();
}

void TransferEnv::RestartManager() {
  StopManager();
  manager_ = std::make_unique<CTransferManager>();
  EXPECT_EQ(manager_->Initialize(), 0u);
  EXPECT_EQ(manager_->Startup(), 0u);
}

std::vector<CTransfer> TransferEnv::Rows() {
  std::vector<CTransfer> rows;
  CTransfer filter;
  filter.m_ullMask = TransferCol::kAll;
  CDBSmartQuery* query = Data().StartGetTransfer(filter, 0, 0, nullptr, TransferCol::id, 1);
  if (!query) return rows;
  CTransfer row;
  row.m_ullMask = TransferCol::kAll;
  while (Data().GetNextTransfer(query, row)) rows.push_back(row);
  Data().EndQuery(query);
  return rows;
}

CTransfer TransferEnv::Row(UINT id) {
  for (const CTransfer& row : Rows())
    if (row.id == id) return row;
  // An unknown id gives a blank record, not an error.
  return CTransfer();
}

int TransferEnv::CountStatus(const wchar_t* status) {
  int count = 0;
  for (const CTransfer& row : Rows()) count += row.ftStatus == status ? 1 : 0;
  return count;
}

}  // namespace pelk::transfertest
