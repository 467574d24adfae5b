#include "core/base/textarena.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace velmora {
namespace {

// Chunks start on a huge page boundary, so the system may back them with huge pages: reading a
// large catalogue then touches far fewer pages.
constexpr std::size_t kHugePage = std::size_t{2} << 20;

char* newChunk(std::size_t size) {
  const std::size_t rounded = (size + kHugePage - 1) / kHugePage * kHugePage;
  void* memory = std::aligned_alloc(kHugePage, rounded);
  if (memory != nullptr) {
    // Only advice: without huge pages the chunk works the same.
    (void)::madvise(memory, rounded, MADV_HUGEPAGE);
  }
  return static_cast<char*>(memory);
}

}  // namespace

void TextArena::Free::operator()(char* chunk) const {
  std::free(chunk);
}

char* TextArena::allocate(std::size_t blockSize) {
  const std::size_t size = (blockSize + 1) & ~std::size_t{1};
  if (size > left_) {
    // A text too large for a shared chunk gets one of its own; the current chunk stays open.
    const bool own = size > kChunkSize / 4;
    const std::size_t chunkSize = own ? size : kChunkSize;
    char* chunk = newChunk(chunkSize);
    if (chunk == nullptr) {
      return nullptr;
    }
    try {
      chunks_.emplace_back(chunk);
    } catch (const std::bad_alloc&) {
      std::free(chunk);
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
