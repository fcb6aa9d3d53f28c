// The file a received chat carries inside it, saved in the download folder.
// The peer names the file: only a safe base name is used, made free in the
// folder, and the file is created inside the folder only, never through a
// link and never over a file that is there.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "platform/win/cstring.h"
#include "platform/win/types.h"

struct ECIM_EMBEDDED_FILE {
  CString name;        // the created file's name in the folder; empty when none was created
  size_t written = 0;  // bytes written into it
  bool whole = false;  // every announced byte written and the file closed cleanly
};

// Saves `announced` bytes of which `held` are at `data` (the record never
// holds more than it has room for) under the safe form of `peerName` in
// `folder`. RESULT_OK when written whole; RESULT_INVALID_PARAM when no safe
// name is left; RESULT_FILE_ERROR when the file cannot be created or not
// every byte was written (a created file keeps what was written).
DWORD EcimSaveEmbeddedFile(const CString& folder, const CString& peerName, const uint8_t* data, size_t held,
                           size_t announced, ECIM_EMBEDDED_FILE& result);

// Removes a file that EcimSaveEmbeddedFile created in `folder` (by its name).
void EcimRemoveEmbeddedFile(const CString& folder, const CString& name);
