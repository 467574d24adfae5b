#include "storage/sqliteconnection.h"

#include <sqlite3.h>

namespace velmora::service {

SqliteConnection::SqliteConnection(const std::filesystem::path& file) {
  // NOMUTEX leaves locking to the caller, since one thread uses a connection at a time; NOFOLLOW
  // refuses a path that is a symbolic link.
  const int opened = sqlite3_open_v2(
      file.c_str(), &db_,
      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
      nullptr);
  if (opened != SQLITE_OK) {
    // When the open fails before a handle exists, db_ is null and only the result code has a
    // message.
    const std::string why = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(opened);
    // A handle made by a failed open must still be closed; closing a null handle does nothing.
    sqlite3_close(db_);
    db_ = nullptr;
    throw SqlError("cannot open " + file.string() + ": " + why);
  }
  // Another process writing waits its turn instead of failing at once.
  sqlite3_busy_timeout(db_, 10000);
  // WAL: readers never wait for the writer. NORMAL: a commit is atomic and the file never
  // damaged; a power cut may lose the last commits before the next checkpoint.
  for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL",
                             "PRAGMA foreign_keys=ON", "PRAGMA trusted_schema=OFF"}) {
    if (sqlite3_exec(db_, pragma, nullptr, nullptr, nullptr) != SQLITE_OK) {
      fail(pragma);
    }
  }
}

SqliteConnection::~SqliteConnection() {
  // Statements are finalized before the close, since SQLite refuses to close a database that still
  // has statements open.
  for (auto& [sql, statement] : statements_) {
    sqlite3_finalize(statement);
  }
  sqlite3_close(db_);
}

void SqliteConnection::fail(std::string_view what) const {
  throw SqlError(std::string(what) + ": " + sqlite3_errmsg(db_));
}

sqlite3_stmt* SqliteConnection::prepared(std::string_view sql) {
  // The map's std::less<> comparator lets a string_view find a std::string key without building a
  // copy.
  if (const auto found = statements_.find(sql); found != statements_.end()) {
    return found->second;
  }
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                         &statement, nullptr) != SQLITE_OK) {
    fail(sql);
  }
  // The key is copied, so the cache does not depend on the caller's text staying alive.
  statements_.emplace(std::string(sql), statement);
  return statement;
}

std::vector<SqlRow> SqliteConnection::query(std::string_view sql,
                                            std::span<const SqlValue> params) {
  sqlite3_stmt* statement = prepared(sql);
  // Reset whatever happens below, so the statement is ready for its next use.
  struct Reset {
    sqlite3_stmt* statement;
    // This runs on every exit, including a throw from fail, so no statement is left half stepped.
    ~Reset() {
      sqlite3_reset(statement);
      // Clearing the bindings keeps a later call that skips a parameter from inheriting this
      // call's value or pointer.
      sqlite3_clear_bindings(statement);
    }
  } reset{statement};
  for (std::size_t i = 0; i < params.size(); ++i) {
    // Parameters are looked up by name, so a statement may use one number twice (as $8 for created
    // and updated) or leave some out.
    const std::string name = "$" + std::to_string(i + 1);
    const int index = sqlite3_bind_parameter_index(statement, name.c_str());
    if (index == 0) {
      continue;  // the statement does not use this one
    }
    int bound = SQLITE_OK;
    const SqlValue& value = params[i];
    if (std::holds_alternative<std::nullptr_t>(value)) {
      bound = sqlite3_bind_null(statement, index);
    } else if (const auto* number = std::get_if<std::int64_t>(&value)) {
      bound = sqlite3_bind_int64(statement, index, *number);
    } else if (const auto* text = std::get_if<std::string>(&value)) {
      // SQLITE_STATIC does not copy the bytes: params must stay alive until the reset, and they do
      // for the whole call.
      bound = sqlite3_bind_text64(statement, index, text->data(), text->size(), SQLITE_STATIC,
                                  SQLITE_UTF8);
    } else {
      const std::string& bytes = std::get<Blob>(value).bytes;
      bound = sqlite3_bind_blob64(statement, index, bytes.data(), bytes.size(), SQLITE_STATIC);
    }
    if (bound != SQLITE_OK) {
      fail(sql);
    }
  }
  std::vector<SqlRow> rows;
  for (;;) {
    const int step = sqlite3_step(statement);
    if (step == SQLITE_DONE) {
      break;
    }
    if (step != SQLITE_ROW) {
      fail(sql);
    }
    const int columns = sqlite3_column_count(statement);
    std::vector<SqlValue> values;
    values.reserve(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c) {
      switch (sqlite3_column_type(statement, c)) {
        case SQLITE_INTEGER:
          values.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(statement, c)));
          break;
        case SQLITE_NULL:
          values.emplace_back(nullptr);
          break;
        case SQLITE_BLOB: {
          // An empty blob comes back as a null pointer, read here as zero bytes.
          const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, c));
          const int size = sqlite3_column_bytes(statement, c);
          values.emplace_back(
              Blob{std::string(data == nullptr ? "" : data, static_cast<std::size_t>(size))});
          break;
        }
        // TEXT and FLOAT columns both land here, so a floating value comes back as its text.
        default: {
          const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
          const int size = sqlite3_column_bytes(statement, c);
          values.emplace_back(
              std::string(data == nullptr ? "" : data, static_cast<std::size_t>(size)));
          break;
        }
      }
    }
    rows.emplace_back(std::move(values));
  }
  return rows;
}

std::int64_t SqliteConnection::changes() const {
  return sqlite3_changes64(db_);
}

void SqliteConnection::begin() {
  // IMMEDIATE takes the write lock when the transaction begins, not at its first write.
  query("BEGIN IMMEDIATE");
}

void SqliteConnection::commit() {
  query("COMMIT");
}

void SqliteConnection::rollback() {
  query("ROLLBACK");
}

}  // namespace velmora::service
