// One module's log file: appends lines, rotates by size into "_bakNN" backups.
#pragma once

#include <string>

#include "runtime/zul_sys.h"

class CZulLogFile {
 public:
  explicit CZulLogFile(const std::string& module);
  ~CZulLogFile();
  CZulLogFile(const CZulLogFile&) = delete;
  CZulLogFile& operator=(const CZulLogFile&) = delete;

  bool IsValid() const { return sem_ != nullptr; }
  // The line's length, or 0 when it was not written.
  int Write(const std::string& line, int level);

  const std::string& GetFolder() const { return folder_; }
  const std::string& GetFileName() const { return file_name_; }

 private:
  void InitPath();
  void Rotate(const std::string& current);
  void DeleteOldBackups();
  std::string BackupName(int n) const;

  std::string module_;
  int backup_count_ = 10;
  int level_ = 30;
  int size_limit_ = 10;  // in units of 1,024,000 bytes
  zul_sem_t sem_ = nullptr;
  std::string folder_;  // ends in '/'
  std::string file_name_;
};
