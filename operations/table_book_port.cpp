/*
 * Holds the process-wide table book pointer, published with release and read with acquire, without
 * owning it.
 */
#include "operations/table_book_port.h"

#include <atomic>

namespace {

std::atomic<ITableBook*> g_tables{nullptr};

}  // namespace

ITableBook* ITableBook::Get() { return g_tables.load(std::memory_order_acquire); }

void ITableBook::Set(ITableBook* book) { g_tables.store(book, std::memory_order_release); }
