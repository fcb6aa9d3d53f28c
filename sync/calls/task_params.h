// A stored task's parameters in ftTaskData: one element "xml" with one child
// element per parameter. Values are written escaped, so a search key or a bar
// code such as "</key></xml>" reads back unchanged; plain values read as the
// rows of older versions were written.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/win/cstring.h"
#include "platform/win/types.h"

class CTaskParamWriter {
 public:
  void Add(LPCWSTR name, LPCWSTR value);
  void AddUint(LPCWSTR name, UINT value);
  void AddInt(LPCWSTR name, int value);
  void AddUint64(LPCWSTR name, ULONGLONG value);
  // "<xml>...</xml>" with the elements in the order they were added.
  CString GetText() const;

 private:
  std::vector<std::pair<CString, CString>> m_params;
};

// Reads the children of "xml" in the writer's order. A missing element logs
// its name with the task's row id (never the text, which may hold a secret)
// and makes Result() 30.
class CTaskParamReader {
 public:
  CTaskParamReader(LPCWSTR text, UINT taskId);

  bool Read(LPCWSTR name, CString& value);
  bool ReadUint(LPCWSTR name, UINT& value);
  bool ReadInt(LPCWSTR name, int& value);
  bool ReadUint64(LPCWSTR name, ULONGLONG& value);
  // 0 when the root and every element read were found, else RESULT_BAD_TASK_DATA.
  DWORD Result() const { return m_dwResult; }

 private:
  void Missing(LPCWSTR name);

  UINT m_nTaskId;
  DWORD m_dwResult = 0;
  std::vector<std::pair<CString, CString>> m_children;
  size_t m_nNext = 0;
};
