// The command target makes a new plot area, with a raster of 1.4 MiB, for
// every input. AddressSanitizer's allocator takes a block that large from the
// system in fresh pages each time, and touching those pages first costs more
// than most runs' drawing. So this program keeps a large block that is freed
// and hands it out again for the next request of the same size. While kept,
// the block is poisoned: a use after its release is still reported, and the
// guard zones the allocator placed around it stay.
#include <malloc.h>
#include <sanitizer/asan_interface.h>

#include <cstdlib>
#include <new>
#include <utility>

namespace {

constexpr std::size_t kLargeBlock = std::size_t{1} << 20;

// Freed large blocks, one per size; a run needs only a few.
struct Kept {
  void* block = nullptr;
  std::size_t size = 0;
};
Kept kept[4];

void* TakeKept(std::size_t size) {
  for (Kept& k : kept) {
    if (k.block != nullptr && k.size == size) {
      ASAN_UNPOISON_MEMORY_REGION(k.block, size);
      return std::exchange(k.block, nullptr);
    }
  }
  return nullptr;
}

bool Keep(void* block) {
  const std::size_t size = malloc_usable_size(block);
  if (size < kLargeBlock) return false;
  for (Kept& k : kept) {
    if (k.block == nullptr) {
      ASAN_POISON_MEMORY_REGION(block, size);
      k = {block, size};
      return true;
    }
  }
  return false;
}

}  // namespace

// The plain operators and their nothrow forms, which one delete frees: the
// array and aligned forms stay AddressSanitizer's own, each with its delete.
void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
  if (size >= kLargeBlock) {
    if (void* block = TakeKept(size)) return block;
  }
  return std::malloc(size == 0 ? 1 : size);
}

void* operator new(std::size_t size) {
  if (void* block = operator new(size, std::nothrow)) return block;
  throw std::bad_alloc();
}

void operator delete(void* block) noexcept {
  if (block != nullptr && !Keep(block)) std::free(block);
}

void operator delete(void* block, std::size_t /*size*/) noexcept { operator delete(block); }

void operator delete(void* block, const std::nothrow_t& /*tag*/) noexcept { operator delete(block); }
