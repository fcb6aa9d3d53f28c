// The clock the records read for their creation and update times.
#pragma once

#include <ctime>

// Now, in seconds since the epoch, as the datetime columns hold it.
inline long long PelkRecordNow() { return static_cast<long long>(std::time(nullptr)); }
