// The helper kit's table of MIME types and file extensions (extension without
// its dot), ended by a row of nulls.
#pragma once

struct QVMimeRow {
  const wchar_t* mimeType;
  const wchar_t* extension;
};

extern const QVMimeRow kQVMimeTable[];
extern const int kQVMimeTableRows;
