// The schema texts are kept in SQLite's spelling, as every existing local
// database was made; a MySQL server gets the same definitions in its own.
#pragma once

#include "data/data_manager.h"
#include "platform/win/cstring.h"

// The text for the dialect: SQLite's unchanged, MySQL's with its spelling of
// the auto-increment key and of the type names SQLite lets pass.
CString PelkDialectSql(LPCTSTR sqliteText, PELK_DB_DIALECT dialect);

// A CREATE TABLE of the schema for the dialect. On MySQL the table is made
// utf8mb4 whatever the database's default: a latin1 or gbk table refuses
// Chinese text.
CString PelkCreateTableSql(LPCTSTR sqliteCreate, PELK_DB_DIALECT dialect);
