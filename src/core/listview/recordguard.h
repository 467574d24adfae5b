#pragma once

#include <condition_variable>
#include <mutex>
#include <utility>

namespace velmora {

// Keeps the search worker and the user-interface thread apart on the catalogue's records.
//
// The worker walks the records in chunks, holding the guard's mutex for each chunk, and marks
// the walk as running from start to end. The user-interface thread:
//  - holds a StructureLock while it adds, removes or reorders records (or replaces the
//    catalogue): taking it waits until a running walk has finished, and no walk starts while it
//    is held;
//  - holds a ContentLock while it changes fields of a record that the search reads (the texts)
//    or copies a whole record: taking it waits at most for the chunk being searched.
// Reads on the user-interface thread need no lock: the worker writes nothing but the hit marks,
// and those are read through searchMark(). The two locks must not be nested.
class RecordGuard {
 public:
  class StructureLock {
   public:
    explicit StructureLock(std::unique_lock<std::mutex> lock) : lock_(std::move(lock)) {}

   private:
    std::unique_lock<std::mutex> lock_;
  };

  class ContentLock {
   public:
    explicit ContentLock(std::unique_lock<std::mutex> lock) : lock_(std::move(lock)) {}

   private:
    std::unique_lock<std::mutex> lock_;
  };

  // The worker's side: a walk lasts from begin to end; chunks are taken inside it.
  class Walk {
   public:
    explicit Walk(RecordGuard& guard);
    ~Walk();
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;
    // Hold the returned lock while reading one chunk of records and writing their marks.
    [[nodiscard]] std::unique_lock<std::mutex> chunk() const;

   private:
    RecordGuard& guard_;
  };

  [[nodiscard]] StructureLock lockStructure();
  [[nodiscard]] ContentLock lockContent();
  // Whether a walk is running now (it may end at any moment).
  [[nodiscard]] bool walking();

 private:
  std::mutex mutex_;
  std::condition_variable walkEnded_;
  bool walking_ = false;
};

}  // namespace velmora
