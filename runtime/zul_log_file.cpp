#include "runtime/zul_log_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>

#include "platform/win/codepage.h"
#include "platform/win/module.h"

namespace {

// Lines written by all module files of the process; every 50th line looks at
// the size of its file.
std::atomic<int> g_write_counter{0};

constexpr int kCheckEvery = 50;
constexpr long long kSizeUnit = 1024000;
constexpr int kSemaphoreWaitMs = 1000;

}  // namespace

// The C library's character-type locale is left as the host set it: names and
// lines here are bytes, and switching the locale of a running process would
// race other threads' wide-character case rules.
CZulLogFile::CZulLogFile(const std::string& module) : module_(module), file_name_(module) {
  if (zul_sem_create(&sem_, 0) != 0) sem_ = nullptr;
  InitPath();
}

CZulLogFile::~CZulLogFile() {
  if (sem_ != nullptr) zul_sem_close(sem_);
}

void CZulLogFile::InitPath() {
  if (file_name_.empty()) {
    std::string program = win::ToUtf8(win::GetProgramFile());
    size_t slash = program.find_last_of('/');
    file_name_ = slash == std::string::npos ? program : program.substr(slash + 1);
  }
  if (folder_.empty()) folder_ = win::ToUtf8(win::GetProgramFolder());
  if (folder_.empty() || folder_.back() != '/') folder_ += '/';
}

std::string CZulLogFile::BackupName(int n) const {
  char suffix[16];
  snprintf(suffix, sizeof(suffix), "_bak%02d.log", n);
  return folder_ + file_name_ + suffix;
}

int CZulLogFile::Write(const std::string& line, int level) {
  if (level > level_ || sem_ == nullptr) return 0;
  // A writer stuck for a second does not cost this line: it is written all the
  // same, and the semaphore it never had is not released.
  const int waited = zul_sem_wait(sem_, kSemaphoreWaitMs);
  if (waited < 0) return 0;
  const bool held = waited == 0;

  std::string current = folder_ + file_name_ + ".log";
  if (++g_write_counter >= kCheckEvery) {
    g_write_counter = 0;
    struct stat st;
    if (stat(current.c_str(), &st) == 0 && st.st_size > size_limit_ * kSizeUnit) Rotate(current);
  }

  // Log lines can carry customer data: the file is the owner's alone.
  const int fd = open(current.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  FILE* f = fd < 0 ? nullptr : fdopen(fd, "a");
  if (f == nullptr) {
    if (fd >= 0) close(fd);
    if (held) zul_sem_post(sem_);
    return 0;
  }
  const bool written = fwrite(line.data(), 1, line.size(), f) == line.size() && fputc('\n', f) != EOF;
  const bool closed = fclose(f) == 0;
  if (held) zul_sem_post(sem_);
  return written && closed ? static_cast<int>(line.size()) : 0;
}

// Backup n-1 moves to backup n, from the oldest down; backup 0 is the current file.
void CZulLogFile::Rotate(const std::string& current) {
  for (int n = backup_count_; n >= 1; --n) {
    std::string to = BackupName(n);
    remove(to.c_str());  // fails harmlessly when there is none
    std::string from = n == 1 ? current : BackupName(n - 1);
    rename(from.c_str(), to.c_str());
  }
  DeleteOldBackups();
}

// Removes backups left from a larger backup count.
void CZulLogFile::DeleteOldBackups() {
  DIR* dir = opendir(folder_.c_str());
  if (dir == nullptr) return;
  const std::string prefix = file_name_ + "_bak";
  while (struct dirent* e = readdir(dir)) {
    std::string name = e->d_name;
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    std::string path = folder_ + name;
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
    int number = 0;
    for (size_t i = prefix.size(); i < prefix.size() + 2 && i < name.size(); ++i) {
      if (name[i] < '0' || name[i] > '9') break;
      number = number * 10 + (name[i] - '0');
    }
    if (number > backup_count_) remove(path.c_str());
  }
  closedir(dir);
}
