/*
 * Reads typed values out of result rows, hands out pooled connections, and rolls back unfinished
 * transactions. ConnectionPool::take waits on a condition variable until an idle connection exists
 * or fewer than size have been made. The Lease it returns gives its connection back when
 * destroyed: giveBack queues it for reuse, or frees its slot when the connection is null. A
 * Transaction begins in its constructor and rolls back in its destructor unless commit has run.
 */
#include "storage/sql.h"

namespace velmora::service {

std::int64_t SqlRow::integer(std::size_t column) const {
  const SqlValue& value = values_.at(column);
  if (const auto* number = std::get_if<std::int64_t>(&value)) {
    return *number;
  }
  if (const auto* text = std::get_if<std::string>(&value)) {
    // std::stoll throws on text that is no number; empty text reads as 0.
    return text->empty() ? 0 : std::stoll(*text);
  }
  return 0;
}

const std::string& SqlRow::text(std::size_t column) const {
  static const std::string kEmpty;
  const SqlValue& value = values_.at(column);
  if (const auto* text = std::get_if<std::string>(&value)) {
    return *text;
  }
  if (const auto* blob = std::get_if<Blob>(&value)) {
    return blob->bytes;
  }
  return kEmpty;
}

bool SqlRow::isNull(std::size_t column) const {
  return std::holds_alternative<std::nullptr_t>(values_.at(column));
}

ConnectionPool::ConnectionPool(Factory factory, std::size_t size)
    : factory_(std::move(factory)), size_(size == 0 ? 1 : size) {}

ConnectionPool::Lease ConnectionPool::take() {
  std::unique_lock lock(mutex_);
  freed_.wait(lock, [this] { return !idle_.empty() || made_ < size_; });
  if (!idle_.empty()) {
    std::unique_ptr<SqlConnection> connection = std::move(idle_.back());
    idle_.pop_back();
    return Lease(*this, std::move(connection));
  }
  // The slot is counted before unlocking, so other takers see it while the factory runs outside
  // the lock; on failure it is handed back and a waiter woken.
  ++made_;
  lock.unlock();
  try {
    return Lease(*this, factory_());
  } catch (...) {
    lock.lock();
    --made_;
    freed_.notify_one();
    throw;
  }
}

void ConnectionPool::giveBack(std::unique_ptr<SqlConnection> connection) {
  {
    const std::lock_guard lock(mutex_);
    if (connection) {
      idle_.push_back(std::move(connection));
    } else {
      --made_;
    }
  }
  freed_.notify_one();
}

ConnectionPool::Lease::~Lease() {
  if (pool_ != nullptr) {
    pool_->giveBack(std::move(connection_));
  }
}

Transaction::~Transaction() {
  if (!done_) {
    try {
      connection_.rollback();
    } catch (...) {
      // The connection reports the failure on its next use.
    }
  }
}

void Transaction::commit() {
  connection_.commit();
  // done_ is set only after commit returns, so a commit that throws still leads to a rollback in
  // the destructor.
  done_ = true;
}

}  // namespace velmora::service
