// Memory of draw elements: slabs of one size each (element_pool.cpp).
#pragma once

#include <cstddef>

// Null when memory runs out.
void* QvsElementAlloc(size_t size) noexcept;
// `size` is the one the memory was taken with.
void QvsElementFree(void* pointer, size_t size) noexcept;
