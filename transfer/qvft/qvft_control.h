// The library's one manager: the task map and its three lists, the control
// thread that starts, stops and deletes tasks on request, "qvft.xml", the
// folders, the HTTP proxy, the defaults of new tasks and the cloud settings.
#pragma once

#include <stdint.h>

#include <atomic>
#include <list>
#include <mutex>
#include <string>
#include <thread>

#include "runtime/zul_hash_table.h"
#include "runtime/zul_lock.h"
#include "runtime/zul_queue.h"

class CFileTransferTask;
class CFileProtocol;

// Control message kinds.
enum : uint32_t {
  FCM_EXIT = 1,
  FCM_CHECK_START_NEXT_TASK = 2,
  FCM_START_TASK = 3,
  FCM_STOP_TASK = 4,
  FCM_DELETE_TASK = 5,
  FCM_STOP_ALL_TASKS = 6,
};

// A control message: a kind, and for the task messages the task's id.
class CFCMsg {
 public:
  explicit CFCMsg(uint32_t kind) : m_nKind(kind) {}
  virtual ~CFCMsg() = default;
  // Writes the message into a block: false when it does not fit.
  virtual bool Write(CZulMsg& block) const;
  uint32_t m_nKind;
};

class CFCMFileTask : public CFCMsg {
 public:
  CFCMFileTask(uint32_t kind, const char* id) : CFCMsg(kind), m_strId(id != nullptr ? id : "") {}
  bool Write(CZulMsg& block) const override;
  std::string m_strId;
};

class CFileManager {
 public:
  static constexpr uint32_t kQueueBlocks = 1024;
  static constexpr uint32_t kBlockSize = 10240;
  static constexpr const char* kConfigName = "qvft.xml";

  // The process's manager, made on first use and never destroyed.
  static CFileManager* GetInstance();

  CFileManager();
  ~CFileManager();
  CFileManager(const CFileManager&) = delete;
  CFileManager& operator=(const CFileManager&) = delete;

  int Initialize(const char* workPath);
  int Cleanup();

  // Folders and configuration.
  uint32_t SetWorkPath(const char* folder);
  void SetDownloadDirPath(const char* folder);
  uint32_t LoadConfig();
  uint32_t SaveConfig();

  // Proxy.
  void SetProxy(int use, const char* host, int port);
  void SetProxyUser(const char* user, const char* password);
  void AutoGetProxy();
  void ApplyProxy(CFileProtocol* protocol) const;

  // Tasks: 0, 10 (refused) or 13 (no control block for the start request).
  uint32_t NewTask(const CFileTransferTask& task);
  uint32_t NewPelkTask(const CFileTransferTask& task);
  uint32_t CheckStartNextTask();
  uint32_t StartTask(const char* id);
  uint32_t StopTask(const char* id);
  uint32_t DeleteTask(const char* id);
  CFileTransferTask* CreateTaskByKind(const char* kind);
  std::string MakeUniqueFileName(const std::string& folder, const std::string& name) const;

  // Control thread.
  uint32_t StartControlThread();
  void StopControlThread();
  // 0, or 13 when no free block is left (or the message does not fit one).
  uint32_t SendCtrlMsg(const CFCMsg& message);

  // Cloud settings and token.
  void PelkSetApiBaseUrl(const char* url);
  void SetAccount(const char* account, const char* password);
  void SetAppid(const char* appid);
  uint32_t PelkGetAccessToken(std::string& token);
  uint32_t PelkUpdateAccessToken();
  std::string GetApiBaseUrl() const;

  // The folders and the configuration file: set through the exported
  // functions while the control thread may be reading them.
  std::string DownloadFolder() const;
  std::string ConfigPath() const;

  // Read by the tasks and the exported functions; written by the setters
  // before tasks are made.
  std::string m_strProgramFolder;
  int32_t m_nMaxRunning = 10;
  int m_bUseProxy = 0;
  std::string m_strProxyHost;
  uint16_t m_nProxyPort = 80;
  std::string m_strProxyUser;
  std::string m_strProxyPassword;
  // Set at any time (the updater sets its retries while the control thread loads saved tasks).
  std::atomic<uint32_t> m_nDefaultMaxRetry{3};
  std::atomic<uint32_t> m_nDefaultTimeout{60000};

  // For tests: the number of tasks in each list and whether an id is held.
  uint32_t GetListCount(uint32_t queueState);
  bool HoldsTask(const char* id);
  std::string GetAccessTokenForTest();

 private:
  using TaskList = std::list<CFileTransferTask*>;

  uint32_t AddTask(const CFileTransferTask& task, bool checkUrl);
  TaskList* ListOf(uint32_t queueState);
  void RemoveFromList(CFileTransferTask* task);
  CFileTransferTask* FindNoLock(const char* id) const;

  void CtrlRun();
  void CtrlCheckStartWaitQueueTasks();
  uint32_t CtrlStartFileTaskNoLock(CFileTransferTask* task);
  void OnCtrlMsgCheckStartNextTask(CZulMsg& block);
  void OnCtrlMsgStartTask(CZulMsg& block);
  void OnCtrlMsgStopTask(CZulMsg& block);
  void OnCtrlMsgDeleteTask(CZulMsg& block);
  void OnCtrlMsgStopAll(CZulMsg& block);
  void CtrlStopAllFileTasks();
  uint32_t CtrlSaveFileTasks();
  void CtrlDeleteAllFileTasks();
  void CtrlLoadFileTasks();

  uint32_t m_nStateFlags = 0;
  CZulLock m_lock;
  CZulHashTable<const char*, CFileTransferTask*> m_mapTasks;
  TaskList m_listManual;
  TaskList m_listWait;
  TaskList m_listRunning;
  std::thread m_ctrlThread;
  CZulMsgQueue m_queue;
  std::mutex m_queueMutex;  // Release and the senders' AllocMsg/PostMsg do not overlap

  // Cloud.
  mutable std::mutex m_pathMutex;  // guards the three folders below
  std::string m_strWorkFolder;
  std::string m_strDownloadFolder;
  std::string m_strConfigFile;
  mutable std::mutex m_cloudMutex;  // guards the settings and the held token
  std::string m_strApiBaseUrl;
  std::string m_strAppid;
  std::string m_strAccount;
  std::string m_strAccountPassword;
  std::string m_strAccessToken;
  int m_bRefreshToken = 1;
};
