// The work and download folders and "qvft.xml": its "config" element (download
// folder, running limit) and its "tasks" element (the unfinished tasks).
#include <stdlib.h>

#include <utility>
#include <vector>

#include "runtime/zul_sys.h"
#include "transfer/qvft/qvft_control.h"
#include "transfer/qvft/qvft_log.h"
#include "transfer/qvft/qvft_paths.h"
#include "transfer/qvft/qvft_task.h"
#include "transfer/qvft/qvft_xml.h"

namespace {

constexpr const char* kClass = "CFileManager";

// What the library keeps in "qvft.xml".
struct ConfigFile {
  // The has flags tell an absent element from one whose attribute is empty, so a file that is read
  // and written back gains no elements by itself.
  bool hasConfig = false;
  bool hasDownload = false;
  std::string downloadPath;
  bool hasTask = false;
  std::string max;
  bool hasTasks = false;
  std::vector<std::pair<std::string, std::string>> tasks;  // guid, path
};

// FindElem searches forward from the current position among siblings, so the position is reset
// before each search that must not depend on element order.
ConfigFile ReadConfigFile(const std::string& path) {
  ConfigFile file;
  CMarkupA doc;
  QvftReadTopLevel(path, doc);  // a file that cannot be parsed has no elements
  if (doc.FindElem("config")) {
    file.hasConfig = true;
    doc.IntoElem();
    if (doc.FindElem("download")) {
      file.hasDownload = true;
      file.downloadPath = doc.GetAttrib("path");
    }
    // Lets "task" be found even when it stands before "download".
    doc.ResetMainPos();
    if (doc.FindElem("task")) {
      file.hasTask = true;
      file.max = doc.GetAttrib("max");
    }
    // Back at the level of "config", the reset that follows lets "tasks" stand before or after it.
    doc.OutOfElem();
  }
  doc.ResetMainPos();
  if (doc.FindElem("tasks")) {
    file.hasTasks = true;
    // Each call moves to the next "task" child, so entries keep their file order and duplicates
    // are kept as well.
    while (doc.FindChildElem("task"))
      file.tasks.emplace_back(doc.GetChildAttrib("guid"), doc.GetChildAttrib("path"));
  }
  return file;
}

// Owner-only: the task files it names hold FTP passwords, and so may it one day.
bool WriteConfigFile(const std::string& path, const ConfigFile& file) {
  CMarkupA doc;
  QvftNewTopLevel(doc);
  // Only flagged elements are written. Whatever ConfigFile has no field for is lost when a file is
  // read and written back.
  if (file.hasConfig) {
    doc.AddElem("config");
    if (file.hasDownload) {
      doc.AddChildElem("download");
      doc.SetChildAttrib("path", file.downloadPath.c_str());
    }
    if (file.hasTask) {
      doc.AddChildElem("task");
      doc.SetChildAttrib("max", file.max.c_str());
    }
  }
  if (file.hasTasks) {
    doc.AddElem("tasks");
    for (const auto& [guid, folder] : file.tasks) {
      doc.AddChildElem("task");
      doc.SetChildAttrib("guid", guid.c_str());
      doc.SetChildAttrib("path", folder.c_str());
    }
  }
  return QvftWriteFilePrivate(path, QvftTopLevelText(doc));
}

}  // namespace

std::string CFileManager::DownloadFolder() const {
  std::lock_guard<std::mutex> guard(m_pathMutex);
  return m_strDownloadFolder;
}

std::string CFileManager::ConfigPath() const {
  std::lock_guard<std::mutex> guard(m_pathMutex);
  return m_strConfigFile;
}

// A null or empty folder falls back to m_strProgramFolder, which Initialize fills before it calls
// this. The download folder starts as the work folder, and LoadConfig may then replace it with the
// stored one, so the load has to come last.
uint32_t CFileManager::SetWorkPath(const char* folder) {
  const char* kFn = "CFileManager::SetWorkPath";
  const char* chosen = folder != nullptr && *folder != '\0' ? folder : m_strProgramFolder.c_str();
  const std::string work = QvftTrimPath(chosen);
  QVFT_LOG('i', kClass, kFn, "work path=%s", work.c_str());
  QVFT_LOG('i', kClass, kFn, "download file path=%s", work.c_str());
  {
    // The scope ends before LoadConfig, which locks m_pathMutex again through ConfigPath.
    std::lock_guard<std::mutex> guard(m_pathMutex);
    m_strWorkFolder = work;
    m_strDownloadFolder = work;
    m_strConfigFile = work + "/" + kConfigName;
  }
  return LoadConfig();
}

// Changes the folder in memory only; it reaches the file with the next SaveConfig, for example in
// Cleanup.
void CFileManager::SetDownloadDirPath(const char* folder) {
  const std::string download = QvftTrimPath(folder);
  {
    std::lock_guard<std::mutex> guard(m_pathMutex);
    m_strDownloadFolder = download;
  }
  QVFT_LOG('i', kClass, "CFileManager::SetDownloadDirPath", "set download path=%s", download.c_str());
}

// A missing file is created from the current values. A file that lacks an element, or cannot be
// parsed, leaves the matching values as they are and still returns 0.
uint32_t CFileManager::LoadConfig() {
  const char* kFn = "CFileManager::LoadConfig";
  const std::string config = ConfigPath();
  QVFT_LOG('i', kClass, kFn, "config file=%s", config.c_str());
  if (!zul_file_exists(config.c_str())) {
    QVFT_LOG('i', kClass, kFn, "initialize new config file:%s", config.c_str());
    return SaveConfig();
  }
  const ConfigFile file = ReadConfigFile(config);
  if (file.hasConfig) {
    if (file.hasDownload) {
      {
        std::lock_guard<std::mutex> guard(m_pathMutex);
        m_strDownloadFolder = file.downloadPath;
      }
      QVFT_LOG('i', kClass, kFn, "download path=%s", file.downloadPath.c_str());
    }
    if (file.hasTask) {
      // An empty attribute means 10. Text without a leading number becomes 0, and with a limit of
      // 0 or less no waiting task is started.
      m_nMaxRunning = file.max.empty() ? 10 : static_cast<int32_t>(strtol(file.max.c_str(), nullptr, 10));
      QVFT_LOG('i', kClass, kFn, "max running task count=%d", m_nMaxRunning);
    }
  }
  return 0;
}

// Reads the file before writing it, so that the "tasks" entries that CtrlSaveFileTasks stored
// survive a change of settings.
uint32_t CFileManager::SaveConfig() {
  const char* kFn = "CFileManager::SaveConfig";
  const std::string config = ConfigPath();
  QVFT_LOG('i', kClass, kFn, "config file=%s", config.c_str());
  ConfigFile file = ReadConfigFile(config);
  // Without a "config" element the document starts afresh.
  if (!file.hasConfig) file = ConfigFile();
  file.hasConfig = file.hasDownload = file.hasTask = true;
  file.downloadPath = DownloadFolder();
  file.max = std::to_string(m_nMaxRunning);
  if (!WriteConfigFile(config, file)) {
    QVFT_LOG('e', kClass, kFn, "fail save config file: %s", config.c_str());
    return WQ_E_WRITE;
  }
  return 0;
}

// Rebuilds the task list from the map and keeps the "config" element as read. CtrlRun calls it
// after stopping the transfers and before deleting the tasks, as it needs the objects alive.
uint32_t CFileManager::CtrlSaveFileTasks() {
  const char* kFn = "CFileManager::CtrlSaveFileTasks";
  const std::string config = ConfigPath();
  ConfigFile file = ReadConfigFile(config);
  file.hasTasks = true;
  file.tasks.clear();
  {
    m_lock.LockWrite2(kFn);
    ZUL_POSITION pos = ZUL_START_POSITION;
    const char* key = nullptr;
    CFileTransferTask* task = nullptr;
    while (m_mapTasks.Iterate(pos, key, task)) {
      // A finished task gets neither a new task file nor an entry, so it is not loaded at the next
      // start.
      if (task->m_nTransferState == CFileTransferTask::kDone) continue;
      task->SaveTaskFile();
      file.tasks.emplace_back(task->m_strGuid, task->m_strFolderPath);
    }
    m_lock.Unlock();
  }
  // The lock is already released: file holds copies of the guids and folders, so no task is
  // touched while writing.
  if (!WriteConfigFile(config, file)) {
    QVFT_LOG('e', kClass, kFn, "fail save config file: %s", config.c_str());
    return WQ_E_WRITE;
  }
  return 0;
}

// Runs on the control thread before its first message, so a request for a stored task already
// finds it in the map. Of two entries with one guid the first that loads wins. Nothing is started
// here; waiting tasks stay until the next start check.
void CFileManager::CtrlLoadFileTasks() {
  const char* kFn = "CFileManager::CtrlLoadFileTasks";
  const std::string config = ConfigPath();
  const ConfigFile file = ReadConfigFile(config);
  m_lock.LockWrite2(kFn);
  for (const auto& [guid, folder] : file.tasks) {
    if (guid.empty() || FindNoLock(guid.c_str()) != nullptr) continue;
    const std::string path = folder + "/" + guid + ".wqt";
    // The file is read twice: the scratch task only learns the kind, which decides the class, and
    // the object of that class then loads the file for itself.
    CFileTransferTask scratch(this);
    // A skipped entry is not in the map, so the next CtrlSaveFileTasks leaves it out of the file.
    if (scratch.LoadTaskFile(path.c_str()) != 0) continue;  // forgotten
    CFileTransferTask* task = CreateTaskByKind(scratch.m_strKind.c_str());
    task->LoadTaskFile(path.c_str());
    // The file names the task: a file that names another one is not this task's.
    if (task->m_strGuid != guid) {
      delete task;
      continue;
    }
    CFileTransferTask** slot = m_mapTasks.SetSlot(guid.c_str());
    if (slot == nullptr) {
      delete task;
      continue;
    }
    *slot = task;
    // The flag alone picks the list, whatever list the task was in when it was saved.
    task->m_nQueueState =
        (task->m_nFlags & WQ_FLAG_MANUAL) ? CFileTransferTask::kQueueManual : CFileTransferTask::kQueueWait;
    ListOf(task->m_nQueueState)->push_back(task);
  }
  m_lock.Unlock();
}

// Counts up from the digits that end the name until no such file exists. With "report7.txt" taken,
// base is "report", number is "7", and "report8.txt" is tried next; "a.txt" leads to "a1.txt", and
// an empty name to "1". The name is not reserved, only found free at that moment.
std::string CFileManager::MakeUniqueFileName(const std::string& folder, const std::string& name) const {
  QVFT_LOG('i', kClass, "CFileManager::MakeUniqueFileName", "folder=%s,origin name=%s", folder.c_str(),
           name.c_str());
  // A free name is returned whole; the cut to 260 bytes applies only when a new name has to be
  // built.
  if (!name.empty() && !zul_file_exists((folder + "/" + name).c_str())) return name;
  // The cut comes before the search for the dot, so a name whose extension lies beyond 260 bytes
  // continues without it.
  std::string cut = name.substr(0, 260);
  const size_t dot = cut.find_last_of('.');
  std::string base = dot == std::string::npos ? cut : cut.substr(0, dot);
  const std::string ext = dot == std::string::npos ? std::string() : cut.substr(dot);
  size_t digits = base.size();
  while (digits > 0 && base[digits - 1] >= '0' && base[digits - 1] <= '9') --digits;
  const std::string number = base.substr(digits);
  QVFT_LOG('i', kClass, "CFileManager::MakeUniqueFileName", "digit number=%s", number.c_str());
  // Leading zeros are not kept: "img007.jpg" is followed by "img8.jpg".
  long long n = number.empty() ? 0 : strtoll(number.c_str(), nullptr, 10);
  base.erase(digits);
  for (;;) {
    const std::string candidate = base + std::to_string(++n) + ext;
    if (!zul_file_exists((folder + "/" + candidate).c_str())) return candidate;
  }
}
