// A stored task's parameters in ftTaskData: one element "xml" with one child
// element per parameter. Values are written escaped, so a search key or a bar
// code such as "</key></xml>" reads back unchanged; plain values read as the
// rows of older versions were written.
//
// A task class keeps its parameters in one struct, m_params, whose members are
// named after their elements, and states their stored order once in a list:
//
//   #define PELK_ROOM_TASK_PARAMS(PARAM) PARAM(sid, PARAM_KEPT)
//
// DECLARE_TASK_PARAMS() in the class and IMPLEMENT_TASK_PARAMS(class, list)
// beside it give the class its SaveTaskData and LoadTaskData from the list;
// the class's copy is the default one.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/win/cstring.h"
#include "platform/win/types.h"

// How one parameter is kept in the row.
enum E_TASK_PARAM {
  PARAM_KEPT,      // written, and required when read
  PARAM_OPTIONAL,  // written; rows of older versions may lack it, which is logged
                   // and keeps the struct's value
  PARAM_SECRET,    // written empty (a password or pay code never rests in a row); read
};

class CTaskParamWriter {
 public:
  void Add(LPCWSTR name, LPCWSTR value);
  void Add(LPCWSTR name, const CString& value) { Add(name, value.GetString()); }
  void Add(LPCWSTR name, UINT value);
  void Add(LPCWSTR name, int value);
  void Add(LPCWSTR name, ULONGLONG value);
  void Add(LPCWSTR name, const CString& value, E_TASK_PARAM how) {
    Add(name, how == PARAM_SECRET ? L"" : value.GetString());
  }
  template <class T>
  void Add(LPCWSTR name, T value, E_TASK_PARAM) {
    Add(name, value);
  }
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
  bool Read(LPCWSTR name, UINT& value);
  bool Read(LPCWSTR name, int& value);
  bool Read(LPCWSTR name, ULONGLONG& value);
  // A PARAM_OPTIONAL element is looked for among all children and its
  // absence leaves Result() as it was.
  template <class T>
  bool Read(LPCWSTR name, T& value, E_TASK_PARAM how) {
    if (how != PARAM_OPTIONAL) return Read(name, value);
    if (m_dwResult != 0) return false;
    const size_t next = m_nNext;
    m_nNext = 0;
    const bool found = Read(name, value);
    if (!found) {
      m_dwResult = 0;
      m_nNext = next;
    }
    return found;
  }
  // 0 when the root and every element read were found, else RESULT_BAD_TASK_DATA.
  DWORD Result() const { return m_dwResult; }

 private:
  void Missing(LPCWSTR name);

  UINT m_nTaskId;
  DWORD m_dwResult = 0;
  std::vector<std::pair<CString, CString>> m_children;
  size_t m_nNext = 0;
};

// The generators a parameter list is called with.
#define PELK_TASK_PARAM_WRITE(name, how) writer.Add(L"" #name, m_params.name, how);
#define PELK_TASK_PARAM_READ(name, how) reader.Read(L"" #name, m_params.name, how);

#define DECLARE_TASK_PARAMS()     \
  DWORD SaveTaskData() override; \
  DWORD LoadTaskData() override;

// SaveTaskData writes m_params by the list; LoadTaskData reads it and hands
// the result to OnParamsLoaded.
#define IMPLEMENT_TASK_PARAMS(class_name, LIST) \
  DWORD class_name::SaveTaskData() {            \
    CTaskParamWriter writer;                    \
    LIST(PELK_TASK_PARAM_WRITE)                 \
    ftTaskData = writer.GetText();              \
    return 0;                                   \
  }                                             \
  DWORD class_name::LoadTaskData() {            \
    CTaskParamReader reader(ftTaskData, id);    \
    LIST(PELK_TASK_PARAM_READ)                  \
    return OnParamsLoaded(reader.Result());     \
  }
