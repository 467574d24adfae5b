#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "storage/sql.h"

struct sqlite3;
struct sqlite3_stmt;

namespace velmora::service {

// The embedded engine: one database file in the data folder, in WAL mode so that readers never
// wait for the writer; several connections (and several processes on one machine) share it.
class SqliteConnection final : public SqlConnection {
 public:
  // Opens (creating when missing) the file. Throws SqlError.
  explicit SqliteConnection(const std::filesystem::path& file);
  ~SqliteConnection() override;
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  std::vector<SqlRow> query(std::string_view sql, std::span<const SqlValue> params) override;
  using SqlConnection::query;
  [[nodiscard]] std::int64_t changes() const override;
  void begin() override;
  void commit() override;
  void rollback() override;
  [[nodiscard]] std::string_view engine() const override { return "sqlite"; }

 private:
  sqlite3_stmt* prepared(std::string_view sql);
  [[noreturn]] void fail(std::string_view what) const;

  sqlite3* db_ = nullptr;
  std::map<std::string, sqlite3_stmt*, std::less<>> statements_;
};

}  // namespace velmora::service
