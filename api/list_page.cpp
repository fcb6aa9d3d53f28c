#include "api/list_page.h"

#include <climits>

API_PAGE ApiClampPage(int page, int size, int maxSize) {
  if (page < 1) page = 1;
  if (size < 1) size = 1;
  if (size > maxSize) size = maxSize;
  // Wide: a page number near INT_MAX must not overflow the offset.
  const long long offset = static_cast<long long>(page - 1) * size;
  return API_PAGE{page, size, offset > INT_MAX ? INT_MAX : static_cast<int>(offset)};
}
