/*
 * Keeps the registered writer in one atomic pointer; Set's release store pairs with Get's acquire
 * load, so a reader sees everything written before registration.
 */
#include "data/order_book.h"

#include <atomic>

namespace {

std::atomic<IOrderBook*> g_book{nullptr};

}  // namespace

IOrderBook* IOrderBook::Get() { return g_book.load(std::memory_order_acquire); }

void IOrderBook::Set(IOrderBook* book) { g_book.store(book, std::memory_order_release); }
