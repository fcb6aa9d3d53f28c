// Names people read (products, tables, members) sort as the program's locale
// collates them, Chinese by pinyin with letters and digits first, the order
// the window layer's lists give. Every SQLite connection has this collation.
#pragma once

#define QVDB_NAME_COLLATION "pinyin"
#define QVDB_NAME_COLLATION_W L"pinyin"
