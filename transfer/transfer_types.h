// Small types of the transfer library: where a task reports its begin and
// end, and the registry row of a task class.
#pragma once

#include "platform/afx/object.h"
#include "platform/win/types.h"

// The first parameter of a task's notification event.
enum E_TRANSFER_TASK_EVENT { TRANSFER_TASK_EVENT_BEGIN = 1, TRANSFER_TASK_EVENT_END = 2 };

// A notify target: the event kind and id to post, and two data words.
class CTransferNotify {
 public:
  CTransferNotify() = default;
  CTransferNotify(DWORD dwKind, DWORD dwEvent, LONG lData1, LONG lData2)
      : m_dwKind(dwKind), m_dwEvent(dwEvent), m_lData1(lData1), m_lData2(lData2) {}

  DWORD m_dwKind = 0;
  DWORD m_dwEvent = 0;
  LONG m_lData1 = 0;
  LONG m_lData2 = 0;
};

// One registered task class: its type key (ftKind), display name and run-time
// class. The texts and the class are pointed to, not copied.
struct tagTRANSFER_TASK_INFO {
  LPCWSTR lpszKind;
  LPCWSTR lpszName;
  CRuntimeClass* pRuntimeClass;
};

class CTransferTaskInfo : public tagTRANSFER_TASK_INFO {
 public:
  CTransferTaskInfo() : tagTRANSFER_TASK_INFO{nullptr, nullptr, nullptr} {}
  CTransferTaskInfo(const tagTRANSFER_TASK_INFO& src) : tagTRANSFER_TASK_INFO(src) {}
  CTransferTaskInfo& operator=(const tagTRANSFER_TASK_INFO& src) {
    tagTRANSFER_TASK_INFO::operator=(src);
    return *this;
  }
};
