// Helper kit: hexadecimal text and bytes, colours from hexadecimal text.
#pragma once

#include "platform/win/types.h"

// 0-15 for 0-9, A-F, a-f; -1 for any other character.
int QVHexCharToInt(WCHAR ch);

// Decodes hexadecimal text (length 0: up to the terminator) into buffer, the bytes
// right-aligned (an odd first digit gets a byte of its own). Returns the index of
// the first byte written; an empty text gives size. A text longer than the buffer
// fills it from index 0 with its first digits.
int QVHexStrToBinary(LPCWSTR text, int length, BYTE* buffer, int size);

// Two lower-case hexadecimal digits per byte, at most (size - 1) / 2 bytes; the
// buffer is always terminated.
LPSTR QVBinaryToHexStr(const BYTE* bytes, int count, LPSTR buffer, int size);

// Value of up to 8 hexadecimal digits, first digits highest.
DWORD QVHexCharToDword(LPCWSTR text, int length);

// RRGGBB or AARRGGBB as a Windows colour value (red in the low byte; alpha dropped).
DWORD QVStringToColor(LPCWSTR text);

// Case-insensitive comparison of the bytes' hexadecimal text with text over at most
// maxCount characters (-1 when memory runs out).
int QVCompareBinaryAndHexStr(const BYTE* bytes, int count, LPCSTR text, int maxCount);

// "%02x" per byte with a line feed after every full line of bytesPerLine bytes,
// writing at most size characters including the terminator. Returns the number of
// characters written.
int QVFormatBinaryW(LPWSTR buffer, int size, const BYTE* bytes, int count, int bytesPerLine);
int QVFormatBinaryA(LPSTR buffer, int size, const BYTE* bytes, int count, int bytesPerLine);
