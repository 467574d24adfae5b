#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <thread>

#include "core/catalogue/recordspan.h"
#include "core/listview/searchrequest.h"

namespace velmora {

class RecordGuard;

// The search worker: a thread that looks for a request at least every 100 ms for the life of
// the program, walks the records in catalogue order and sets each record's hit mark. It never
// touches a window: it reports through callbacks, called on the worker thread, that the user
// interface posts to its own thread. A callback must not wait for the user-interface thread
// (that thread may be waiting for the walk to end).
class THledani {
 public:
  struct Callbacks {
    std::function<void(std::int32_t recordCount)> started;  // show the bar, range 0..count
    std::function<void(std::int32_t position)> progress;    // records done so far
    // The result is present: flag the search tab, show it and focus the list.
    std::function<void()> completed;
    // The worker failed and has ended; hide the bar. The clock timer calls restartIfNeeded.
    std::function<void()> failed;
  };
  // The catalogue's records; called under the guard when a walk starts.
  using RecordSource = std::function<RecordSpan()>;

  static constexpr std::chrono::milliseconds kPollInterval{100};
  // Records searched per hold of the guard, and between two progress reports.
  static constexpr std::size_t kChunk = 1024;

  THledani(SearchRequest& request, RecordGuard& guard, RecordSource records, Callbacks callbacks);
  ~THledani();
  THledani(const THledani&) = delete;
  THledani& operator=(const THledani&) = delete;

  // Starts the worker thread unless one runs. False when one was already running.
  bool start();
  // Sets the closing flag and waits for the thread to end. A running walk stops at the next
  // chunk; its result is not published.
  void close();
  // The clock timer: when the worker ended after a failure, starts one replacement and clears
  // restart needed. True when it started one.
  bool restartIfNeeded();
  // Whether a worker thread is alive.
  [[nodiscard]] bool running() const { return thread_.joinable() && !ended_.load(); }

  // Sets the hit mark of every record in [from, to) for the job; returns the hits. The worker
  // calls it chunk by chunk under the guard.
  static std::int32_t markHits(RecordSpan records, std::size_t from, std::size_t to,
                               const SearchRequest::Job& job);

 private:
  void run();
  // False when the walk stopped because the program is closing.
  bool walk(const SearchRequest::Job& job);

  SearchRequest& request_;
  RecordGuard& guard_;
  RecordSource records_;
  Callbacks callbacks_;
  std::atomic<bool> closing_{false};
  std::atomic<bool> ended_{false};
  std::thread thread_;
};

}  // namespace velmora
