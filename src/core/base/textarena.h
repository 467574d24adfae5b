#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace velmora {

// Where the texts of a catalogue file go when it is read: large blocks holding many texts one
// after another, instead of one allocation per text (a catalogue holds millions of them). A text
// in the arena is never changed or freed on its own; a TNString that changes takes a copy of its
// own first. The arena must outlive every string that refers to it.
class TextArena {
 public:
  TextArena() = default;
  TextArena(TextArena&&) noexcept = default;
  TextArena& operator=(TextArena&&) noexcept = default;
  TextArena(const TextArena&) = delete;
  TextArena& operator=(const TextArena&) = delete;
  ~TextArena() = default;

  // Room for the block of a text of length bytes (see TNString), aligned to 2; nullptr when
  // memory runs out.
  [[nodiscard]] char* allocate(std::size_t blockSize);

  // Frees every block. Only when no string refers to the arena any more.
  void clear();
  // Bytes taken from the system (pages never written to take no memory).
  [[nodiscard]] std::size_t capacity() const { return capacity_; }

 private:
  struct Unmap {
    std::size_t size = 0;
    void operator()(char* chunk) const;
  };
  using Chunk = std::unique_ptr<char, Unmap>;

  static constexpr std::size_t kChunkSize = std::size_t{4} << 20;

  std::vector<Chunk> chunks_;
  char* next_ = nullptr;
  std::size_t left_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace velmora
