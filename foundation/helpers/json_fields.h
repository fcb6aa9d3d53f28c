// Reading typed fields out of JSON objects and writing them in. Member names are
// 8-bit texts; JSON strings are converted from and to codePage (65001 = UTF-8).
//
// Readers return 1 when the member was read, 0 otherwise (missing member, wrong
// kind, or a number that does not fit the output), and leave the output alone on 0.
// The "SetMask" forms OR bit into mask when they read the member.
#pragma once

#include <json/value.h>

#include "platform/win/codepage.h"
#include "platform/win/cstring.h"
#include "platform/win/systime.h"
#include "platform/win/types.h"

int JsonGetString(const Json::Value& value, LPCSTR name, CString& out, UINT codePage, BOOL nonEmpty);
int JsonGetString(const Json::Value& value, int index, CString& out, UINT codePage, BOOL nonEmpty);
// Numbers, booleans (1/0) and texts with a leading decimal number; null reads as 0.
int JsonGetInt(const Json::Value& value, LPCSTR name, int& out);
int JsonGetBool(const Json::Value& value, LPCSTR name, int& out);
int JsonGetLong(const Json::Value& value, LPCSTR name, int& out);
// The same for unsigned outputs; a negative number is not read.
int JsonGetTid(const Json::Value& value, LPCSTR name, DWORD& out);
int JsonGetUint(const Json::Value& value, LPCSTR name, DWORD& out);
int JsonGetUlong(const Json::Value& value, LPCSTR name, DWORD& out);
// A "yyyy-mm-dd hh:mm:ss" string (an unreadable one gives the time 0).
int JsonGetTime(const Json::Value& value, LPCSTR name, __time64_t& out, BOOL utc);
int JsonGetTimestamp(const Json::Value& value, LPCSTR name, INT64& out);
// A number in 64 bits, for amounts that may be past what 32 bits hold.
int JsonGetInt64(const Json::Value& value, LPCSTR name, INT64& out);

// Sets the bit when the string is read (and, with nonEmpty, not empty); returns 0 always.
int JsonGetStringSetMask(const Json::Value& value, LPCSTR name, CString& out, UINT codePage, BOOL nonEmpty,
                         ULONGLONG& mask, ULONGLONG bit);
int JsonGetIntSetMask(const Json::Value& value, LPCSTR name, int& out, ULONGLONG& mask, ULONGLONG bit);
int JsonGetBoolSetMask(const Json::Value& value, LPCSTR name, int& out, ULONGLONG& mask, ULONGLONG bit);
int JsonGetLongSetMask(const Json::Value& value, LPCSTR name, int& out, ULONGLONG& mask, ULONGLONG bit);
int JsonGetTidSetMask(const Json::Value& value, LPCSTR name, DWORD& out, ULONGLONG& mask, ULONGLONG bit);
int JsonGetUintSetMask(const Json::Value& value, LPCSTR name, DWORD& out, ULONGLONG& mask, ULONGLONG bit);
int JsonGetUlongSetMask(const Json::Value& value, LPCSTR name, DWORD& out, ULONGLONG& mask, ULONGLONG bit);
int JsonGetTimeSetMask(const Json::Value& value, LPCSTR name, __time64_t& out, BOOL utc, ULONGLONG& mask,
                       ULONGLONG bit);
int JsonGetTimestampSetMask(const Json::Value& value, LPCSTR name, INT64& out, ULONGLONG& mask,
                            ULONGLONG bit);

// Writers create or replace the member. A "bool" is written as the number 0 or 1.
void PelkSetJsonValue(Json::Value& value, LPCSTR name, LPCTSTR text, UINT codePage);
void PelkSetJsonValue(Json::Value& value, LPCSTR name, int number);
void PelkSetJsonValue(Json::Value& value, LPCSTR name, UINT number);
void PelkSetJsonBoolValue(Json::Value& value, LPCSTR name, int number);
// "%Y-%m-%d %H:%M:%S" of the time in UTC (utc set) or local time.
void PelkSetJsonDateTimeValue(Json::Value& value, LPCSTR name, __time64_t time, UINT codePage, BOOL utc);
