// The memory draw elements come from: slots of every size keep their bytes
// while taken, freed ones are taken again without overlapping the others, and
// sizes past the slabs come from the heap.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "skin/elements/element_pool.h"

namespace {

struct Taken {
  size_t size;
  unsigned char* memory;
  unsigned char fill;
};

void Take(Taken* t, size_t size, unsigned char fill) {
  t->size = size;
  t->fill = fill;
  t->memory = static_cast<unsigned char*>(QvsElementAlloc(size));
  ASSERT_NE(t->memory, nullptr);
  std::memset(t->memory, fill, size);
}

TEST(ElementPoolTest, SlotsKeepTheirBytesWhileOthersAreTakenAndFreed) {
  const size_t sizes[] = {0, 1, 8, 16, 17, 480, 576, 1096, 2047, 2048, 2049, 5000};
  std::vector<Taken> taken;
  for (int round = 0; round < 120; ++round) {
    for (const size_t size : sizes) {
      taken.emplace_back();
      Take(&taken.back(), size, static_cast<unsigned char>(taken.size()));
    }
  }
  // Every other one freed and taken again, so slots are reused between live ones.
  for (size_t i = 0; i < taken.size(); i += 2) QvsElementFree(taken[i].memory, taken[i].size);
  for (size_t i = 0; i < taken.size(); i += 2) Take(&taken[i], taken[i].size, static_cast<unsigned char>(~i));
  for (const Taken& t : taken) {
    for (size_t b = 0; b < t.size; ++b) ASSERT_EQ(t.memory[b], t.fill) << "size " << t.size;
  }
  for (const Taken& t : taken) QvsElementFree(t.memory, t.size);
  QvsElementFree(nullptr, 16);
}

}  // namespace
