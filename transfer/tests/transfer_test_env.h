// A program folder with a SQLite database, the file, event and transfer
// managers started on it, and a recorder of the notifications tasks post.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "data/tests/data_test_env.h"
#include "foundation/framework/event_manager.h"
#include "foundation/framework/file_manager.h"
#include "transfer/transfer_manager.h"

namespace pelk::transfertest {

// One notification as a notify target receives it.
struct Notice {
  DWORD eventId;
  int kind;  // E_TRANSFER_TASK_EVENT
  std::wstring guid;
  int data1;
  int data2;
};

// A manager that records every event of its kind on the dispatch thread.
class CNoticeRecorder : public CManager {
 public:
  DWORD ReceiveEvent(CEventData* pEvent) override;
  std::vector<Notice> Take();
  size_t Count();

 private:
  std::mutex m_mutex;
  std::vector<Notice> m_notices;
};

class TransferEnv {
 public:
  explicit TransferEnv(pelk::datatest::Backend backend = pelk::datatest::kSqlite);
  ~TransferEnv();

  CDataManager& Data() { return data_.Data(); }
  CTransferManager& Manager() { return *manager_; }
  pelk::datatest::DataEnv& DataEnv() { return data_; }
  const pelk::testing::TempProgramFolder& Folder() const { return data_.Folder(); }
  DWORD NoticeKind() const { return recorder_->GetEventKind(); }
  CNoticeRecorder& Notices() { return *recorder_; }

  // Shuts the transfer manager down and makes a new one, as a restart of the program does.
  void RestartManager();
  void StopManager();

  // Every stored row, by id.
  std::vector<CTransfer> Rows();
  CTransfer Row(UINT id);
  int CountStatus(const wchar_t* status);

 private:
  pelk::datatest::DataEnv data_;
  std::unique_ptr<CFileManager> files_;
  std::unique_ptr<CEventManager> events_;
  std::unique_ptr<CNoticeRecorder> recorder_;
  std::unique_ptr<CTransferManager> manager_;
};

}  // namespace pelk::transfertest
