/*
 * Defines the table that gives each key of the update state file its section, name, value type and
 * default. Code names a row by its UPC_ constant, so the order here is part of the contract.
 */
#include "update/upc_ini.h"

namespace upc {

// Row order must match the enum: UPC_SYS_TPS is 8, so tps is the ninth row. Insert a key at the
// same place in both. Among the text rows, updateByInstaller and isExecMain have no text default
// and use 1 and 0.
const INI_ITEM UPC_INI[UPC_INI_COUNT] = {
    {L"sys", L"buildNumber", INI_TYPE_INT, 1, nullptr, 0, 0, 99999999},
    {L"sys", L"version", INI_TYPE_TEXT, 1, L"", 0, 0, 99999999},
    {L"sys", L"updateByInstaller", INI_TYPE_TEXT, 1, nullptr, 1, 0, 1},
    {L"sys", L"isup", INI_TYPE_INT, 1, nullptr, 0, 0, 99999999},
    {L"sys", L"appn", INI_TYPE_TEXT, 1, L"", 0, 0, 1},
    {L"sys", L"isExecMain", INI_TYPE_TEXT, 1, nullptr, 0, 0, 1},
    {L"sys", L"main", INI_TYPE_TEXT, 1, L"", 0, 0, 1},
    {L"sys", L"param", INI_TYPE_TEXT, 1, L"", 0, 0, 1},
    {L"sys", L"tps", INI_TYPE_INT, 1, nullptr, 0, 0, 65535},
    {L"sys", L"files", INI_TYPE_INT, 1, nullptr, 0, 0, 65535},
    {L"sys", L"execs", INI_TYPE_INT, 1, nullptr, 0, 0, 65535},
    {L"latest", L"updateurl", INI_TYPE_TEXT, 1, L"", 0, 0, 99999999},
    {L"latest", L"buildNumber", INI_TYPE_INT, 1, nullptr, 0, 0, 99999999},
    {L"latest", L"version", INI_TYPE_TEXT, 1, L"", 0, 0, 200},
    {L"latest", L"date", INI_TYPE_TEXT, 1, L"", 0, 0, 200},
    {L"install", L"url", INI_TYPE_TEXT, 1, L"", 0, 0, 200},
    {L"install", L"filename", INI_TYPE_TEXT, 1, L"", 0, 0, 200},
    {L"install", L"path", INI_TYPE_TEXT, 1, L"", 0, 0, 200},
    {L"install", L"isDownload", INI_TYPE_BOOL, 1, nullptr, 0, 0, 99999999},
    {L"install", L"sha256", INI_TYPE_TEXT, 1, L"", 0, 0, 64},
};

}  // namespace upc
