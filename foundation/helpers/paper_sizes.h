// The standard paper sizes that print templates name by paper code.
#pragma once

#include "platform/win/types.h"

typedef struct tagPRINT_PAGE_SIZE {
  int nPaperCode;    // the DEVMODE paper-size number
  LPCWSTR lpszName;  // shown to the user
  int nWidth;        // millimetres, portrait
  int nHeight;       // millimetres
} PRINT_PAGE_SIZE, *LPPRINT_PAGE_SIZE;

// 32 sizes, then an end row with code -1 and no name.
extern const PRINT_PAGE_SIZE garStandardPageSize[];

// Paper width and height in millimetres.
typedef struct tagPELK_PAGE_MM {
  LONG cx;
  LONG cy;
} PELK_PAGE_MM;

// 1 and the size when the code is in the table; 0 (size untouched) otherwise.
int PelkGetStandardPageSize(int paperCode, PELK_PAGE_MM* size);
