#include "core/listview/hledani.h"

#include <algorithm>

#include "core/listview/recordguard.h"
#include "core/listview/searchmark.h"

namespace velmora {
namespace {

constexpr std::size_t kPrefetchDistance = 4;

// The record's searched text fields, which lie together in the record.
void prefetchFields(const TNMediaItem* record) {
  if (record != nullptr) {
    __builtin_prefetch(&record->Nazev);
    __builtin_prefetch(&record->Umisteni);
  }
}

// The texts themselves: a record's texts lie one after another, the long ones last.
void prefetchTexts(const TNMediaItem* record) {
  if (record != nullptr) {
    __builtin_prefetch(record->Nazev.c_str());
    __builtin_prefetch(record->Poznamka.c_str());
    __builtin_prefetch(record->Popis.c_str());
  }
}

}  // namespace

THledani::THledani(SearchRequest& request, RecordGuard& guard, RecordSource records,
                   Callbacks callbacks)
    : request_(request),
      guard_(guard),
      records_(std::move(records)),
      callbacks_(std::move(callbacks)) {}

THledani::~THledani() {
  close();
}

bool THledani::start() {
  if (running()) {
    return false;
  }
  if (thread_.joinable()) {
    thread_.join();
  }
  if (closing_.load()) {
    return false;
  }
  ended_ = false;
  thread_ = std::thread([this] { run(); });
  return true;
}

void THledani::close() {
  closing_ = true;
  request_.wake();
  if (thread_.joinable()) {
    thread_.join();
  }
}

bool THledani::restartIfNeeded() {
  if (running() || closing_.load() || !request_.restartNeeded()) {
    return false;
  }
  request_.takeRestartNeeded();
  return start();
}

std::int32_t THledani::markHits(RecordSpan records, std::size_t from, std::size_t to,
                                const SearchRequest::Job& job) {
  std::int32_t hits = 0;
  const FoldedNeedle needle(job.phrase);
  const std::size_t end = std::min(to, records.size());
  for (std::size_t i = from; i < end; ++i) {
    // Records and their texts lie apart in memory: asking early for the record some places on,
    // and for the texts of one nearer, hides the waits behind the work on this one.
    if (i + 2 * kPrefetchDistance < end) {
      prefetchFields(records[i + 2 * kPrefetchDistance].get());
    }
    if (i + kPrefetchDistance < end) {
      prefetchTexts(records[i + kPrefetchDistance].get());
    }
    TNMediaItem* record = records[i].get();
    if (record == nullptr) {
      continue;
    }
    const bool hit = record->containsText(needle, job.fieldChoice);
    setSearchMark(*record, hit);
    hits += hit ? 1 : 0;
  }
  return hits;
}

void THledani::run() {
  try {
    while (!closing_.load()) {
      request_.waitForRequest(kPollInterval, closing_);
      if (closing_.load()) {
        break;
      }
      const std::optional<SearchRequest::Job> job = request_.begin();
      if (!job) {
        continue;
      }
      if (!walk(*job)) {
        break;
      }
      if (request_.finish() && callbacks_.completed) {
        callbacks_.completed();
      }
    }
  } catch (...) {
    // Whatever went wrong, the worker ends; the clock timer starts a new one.
    request_.fail();
    try {
      if (callbacks_.failed) {
        callbacks_.failed();
      }
    } catch (...) {
      // Nothing more can be told from here.
    }
  }
  ended_ = true;
}

bool THledani::walk(const SearchRequest::Job& job) {
  const RecordGuard::Walk walking(guard_);
  RecordSpan records;
  {
    const auto lock = walking.chunk();
    records = records_ ? records_() : RecordSpan{};
  }
  const auto count = static_cast<std::int32_t>(records.size());
  if (callbacks_.started) {
    callbacks_.started(count);
  }
  for (std::size_t from = 0; from < records.size(); from += kChunk) {
    if (closing_.load()) {
      return false;
    }
    const std::size_t to = std::min(records.size(), from + kChunk);
    {
      const auto lock = walking.chunk();
      markHits(records, from, to, job);
    }
    if (callbacks_.progress) {
      callbacks_.progress(static_cast<std::int32_t>(to));
    }
  }
  return true;
}

}  // namespace velmora
