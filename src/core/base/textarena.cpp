#include "core/base/textarena.h"

#include <sys/mman.h>

#include <new>

namespace velmora {
namespace {

// Chunks come straight from the system in whole huge pages, and the system is asked to back them
// with huge pages: reading a large catalogue then touches far fewer pages.
constexpr std::size_t kHugePage = std::size_t{2} << 20;

}  // namespace

void TextArena::Unmap::operator()(char* chunk) const {
  ::munmap(chunk, size);
}

char* TextArena::allocate(std::size_t blockSize) {
  const std::size_t size = (blockSize + 1) & ~std::size_t{1};
  if (size > left_) {
    // A text too large for a shared chunk gets one of its own; the current chunk stays open.
    const bool own = size > kChunkSize / 4;
    const std::size_t chunkSize = own ? (size + kHugePage - 1) / kHugePage * kHugePage : kChunkSize;
    void* memory =
        ::mmap(nullptr, chunkSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
      return nullptr;
    }
    // Only advice: without huge pages the chunk works the same.
    (void)::madvise(memory, chunkSize, MADV_HUGEPAGE);
    auto* chunk = static_cast<char*>(memory);
    try {
      chunks_.emplace_back(chunk, Unmap{chunkSize});
    } catch (const std::bad_alloc&) {
      ::munmap(memory, chunkSize);
      return nullptr;
    }
    capacity_ += chunkSize;
    if (own) {
      return chunk;
    }
    next_ = chunk;
    left_ = chunkSize;
  }
  char* block = next_;
  next_ += size;
  left_ -= size;
  return block;
}

void TextArena::clear() {
  chunks_.clear();
  next_ = nullptr;
  left_ = 0;
  capacity_ = 0;
}

}  // namespace velmora
