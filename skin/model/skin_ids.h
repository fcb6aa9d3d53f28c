// The run-time object id space of a skin set: ids 1 to 0xFFFF for objects made
// at run time (images of bare file names, element clones). An id is reused only
// after its object is gone, and never touches the document counter, so
// run-time objects cannot take the id of a document object.
#pragma once

#include <vector>

#include "platform/win/types.h"

class QvsRuntimeIds {
 public:
  // 0 when every id is in use.
  DWORD Acquire();
  void Release(DWORD id);
  size_t InUse() const { return m_inUse; }

 private:
  std::vector<DWORD> m_free;
  DWORD m_next = 1;
  size_t m_inUse = 0;
};
