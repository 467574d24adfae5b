#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// The few things the storage asks of a SQL engine: statements with parameters, rows back,
// transactions. The statements are the same text for every engine: parameters are written $1,
// $2, … and only SQL that SQLite and PostgreSQL both read is used.
namespace velmora::service {

// Bytes that are no text (a chunk of a release file).
struct Blob {
  std::string bytes;
};

using SqlValue = std::variant<std::nullptr_t, std::int64_t, std::string, Blob>;

class SqlRow {
 public:
  explicit SqlRow(std::vector<SqlValue> values) : values_(std::move(values)) {}
  [[nodiscard]] std::int64_t integer(std::size_t column) const;
  // Text or blob bytes; empty for NULL.
  [[nodiscard]] const std::string& text(std::size_t column) const;
  [[nodiscard]] bool isNull(std::size_t column) const;

 private:
  std::vector<SqlValue> values_;
};

class SqlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One connection to the database. Used by one thread at a time (the pool hands it out).
class SqlConnection {
 public:
  virtual ~SqlConnection() = default;

  // Runs one statement; the text is prepared once per connection and kept. Throws SqlError.
  virtual std::vector<SqlRow> query(std::string_view sql, std::span<const SqlValue> params) = 0;
  std::vector<SqlRow> query(std::string_view sql, std::initializer_list<SqlValue> params = {}) {
    return query(sql, std::span<const SqlValue>(params.begin(), params.size()));
  }
  // Rows the last statement inserted, changed or deleted.
  [[nodiscard]] virtual std::int64_t changes() const = 0;

  // A transaction that writes: SQLite takes its write lock at once, so two writers never
  // deadlock upgrading a read.
  virtual void begin() = 0;
  virtual void commit() = 0;
  virtual void rollback() = 0;

  // "sqlite" or "postgresql".
  [[nodiscard]] virtual std::string_view engine() const = 0;
};

// Connections for the threads that serve requests: each call takes one and gives it back.
class ConnectionPool {
 public:
  using Factory = std::function<std::unique_ptr<SqlConnection>()>;

  ConnectionPool(Factory factory, std::size_t size);

  class Lease {
   public:
    Lease(ConnectionPool& pool, std::unique_ptr<SqlConnection> connection)
        : pool_(&pool), connection_(std::move(connection)) {}
    Lease(Lease&& other) noexcept
        : pool_(std::exchange(other.pool_, nullptr)), connection_(std::move(other.connection_)) {}
    Lease& operator=(Lease&&) = delete;
    ~Lease();
    SqlConnection& operator*() const { return *connection_; }
    SqlConnection* operator->() const { return connection_.get(); }

   private:
    ConnectionPool* pool_;
    std::unique_ptr<SqlConnection> connection_;
  };

  // Waits until a connection is free; makes one when fewer than size exist.
  Lease take();

 private:
  void giveBack(std::unique_ptr<SqlConnection> connection);

  Factory factory_;
  std::size_t size_;
  std::size_t made_ = 0;
  std::mutex mutex_;
  std::condition_variable freed_;
  std::vector<std::unique_ptr<SqlConnection>> idle_;
};

// A write transaction that rolls back unless committed.
class Transaction {
 public:
  explicit Transaction(SqlConnection& connection) : connection_(connection) { connection_.begin(); }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  ~Transaction();
  void commit();

 private:
  SqlConnection& connection_;
  bool done_ = false;
};

}  // namespace velmora::service
