// The logging library's named instances (internal to qvlogu).
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "foundation/log/qvlog.h"

class CQVLogManager : public IQVLogManager {
 public:
  CQVLogManager(const std::wstring& name, const std::wstring& key);
  ~CQVLogManager() override;

  void SetName(LPCWSTR lpszName) override;
  void SetLevel(DWORD dwLevel) override;
  int Write(char chLevel, LPCWSTR lpszClass, const void* pObject, LPCWSTR lpszFunction, int nLine,
            LPCWSTR lpszText) override;
  void AddFilter(QVLOG_FILTER pfnFilter) override;
  void RemoveFilter(QVLOG_FILTER pfnFilter) override;

  // Whether a line of this level would pass the threshold (lets callers skip formatting).
  bool Accepts(char chLevel) const {
    return QVLogLevelNumber(chLevel) <= m_nLevel.load(std::memory_order_relaxed);
  }
  COCXLogCtl* GetWriter() { return &m_writer; }

 private:
  COCXLogCtl m_writer;
  std::atomic<int> m_nLevel{QVLOG_DEFAULT_THRESHOLD};
  std::wstring m_strName;
  std::wstring m_strKey;
  std::vector<QVLOG_FILTER> m_filters;
  CQVLock m_lock;  // guards the filters
};
