/*
 * Lists the database schema as numbered migrations and applies those a database has not yet
 * recorded. Each Migration pairs a version, a description and its statements. migrate first makes
 * sure the bookkeeping table schema_migrations exists, then runs each migration in its own
 * transaction, skipping versions already recorded and otherwise executing its statements and
 * recording its version with the current time. Afterwards it refuses a database whose highest
 * recorded version is above the last one listed. migrations() hands out the same list read-only.
 */
#include "storage/migrations.h"

#include <ctime>
#include <string>

namespace velmora::service {
namespace {

// Texts are UTF-8; times are seconds since 1970; yes/no are 0 and 1. Identifiers that a client
// sees are random (unguessable) numbers the service draws, so no engine's sequence is needed.
constexpr std::string_view kFirstSchema[] = {
    R"(CREATE TABLE installations (
         id INTEGER PRIMARY KEY,
         first_seen BIGINT NOT NULL,
         last_seen BIGINT NOT NULL,
         app_id INTEGER NOT NULL,
         prefix TEXT NOT NULL,
         version INTEGER NOT NULL))",
    "CREATE INDEX installations_last_seen ON installations (last_seen)",

    R"(CREATE TABLE news (
         id INTEGER PRIMARY KEY,
         published BIGINT NOT NULL,
         title TEXT NOT NULL,
         body TEXT NOT NULL,
         link TEXT NOT NULL,
         withdrawn INTEGER NOT NULL DEFAULT 0))",

    R"(CREATE TABLE releases (
         version INTEGER PRIMARY KEY,
         published BIGINT NOT NULL,
         file_list TEXT NOT NULL,
         folder_list TEXT NOT NULL,
         withdrawn INTEGER NOT NULL DEFAULT 0))",
    R"(CREATE TABLE release_files (
         version INTEGER NOT NULL REFERENCES releases (version),
         name TEXT NOT NULL,
         folder TEXT NOT NULL,
         size BIGINT NOT NULL,
         sha256 TEXT NOT NULL,
         PRIMARY KEY (version, name)))",
    R"(CREATE TABLE release_chunks (
         version INTEGER NOT NULL,
         name TEXT NOT NULL,
         seq INTEGER NOT NULL,
         data BYTEA NOT NULL,
         PRIMARY KEY (version, name, seq),
         FOREIGN KEY (version, name) REFERENCES release_files (version, name)))",

    // The shared titles a fill finds; the fields are the answer items of the record (UTF-8).
    R"(CREATE TABLE titles (
         id INTEGER PRIMARY KEY,
         kind INTEGER NOT NULL,
         approved INTEGER NOT NULL DEFAULT 0,
         nazev TEXT NOT NULL,
         puvodni_nazev TEXT NOT NULL,
         interpret TEXT NOT NULL,
         title_key TEXT NOT NULL,
         fields TEXT NOT NULL,
         created BIGINT NOT NULL,
         updated BIGINT NOT NULL))",
    "CREATE INDEX titles_key ON titles (kind, title_key)",
    // The folded words of each title's three looked-up fields (1 title, 2 original, 3 performer).
    R"(CREATE TABLE title_words (
         word TEXT NOT NULL,
         kind INTEGER NOT NULL,
         field INTEGER NOT NULL,
         title_id INTEGER NOT NULL REFERENCES titles (id) ON DELETE CASCADE,
         PRIMARY KEY (word, kind, field, title_id)))",
    "CREATE INDEX title_words_title ON title_words (title_id)",
    // What each installation sent: its IDZaznamu is the submission's id.
    R"(CREATE TABLE submissions (
         id INTEGER PRIMARY KEY,
         installation_id INTEGER NOT NULL REFERENCES installations (id),
         title_id INTEGER REFERENCES titles (id) ON DELETE SET NULL,
         kind INTEGER NOT NULL,
         nazev TEXT NOT NULL,
         puvodni_nazev TEXT NOT NULL,
         interpret TEXT NOT NULL,
         fields TEXT NOT NULL,
         state TEXT NOT NULL,
         received BIGINT NOT NULL,
         updated BIGINT NOT NULL))",
    "CREATE INDEX submissions_title ON submissions (title_id)",
    "CREATE INDEX submissions_state ON submissions (state, received)",

    R"(CREATE TABLE wanted_titles (
         kind INTEGER NOT NULL,
         title_key TEXT NOT NULL,
         nazev TEXT NOT NULL,
         puvodni_nazev TEXT NOT NULL,
         interpret TEXT NOT NULL,
         requests BIGINT NOT NULL,
         first_asked BIGINT NOT NULL,
         last_asked BIGINT NOT NULL,
         PRIMARY KEY (kind, title_key)))",

    R"(CREATE TABLE recommendations (
         id INTEGER PRIMARY KEY,
         installation_id INTEGER NOT NULL,
         sender TEXT NOT NULL,
         recipient TEXT NOT NULL,
         body TEXT NOT NULL,
         queued BIGINT NOT NULL,
         state TEXT NOT NULL,
         attempts INTEGER NOT NULL DEFAULT 0,
         claimed BIGINT NOT NULL DEFAULT 0))",
    "CREATE INDEX recommendations_state ON recommendations (state, queued)",

    // Rate limits: requests per subject in one window, shared by every process.
    R"(CREATE TABLE rate_counters (
         bucket TEXT NOT NULL,
         subject TEXT NOT NULL,
         window_start BIGINT NOT NULL,
         hits BIGINT NOT NULL,
         PRIMARY KEY (bucket, subject, window_start)))",
    "CREATE INDEX rate_counters_window ON rate_counters (window_start)",

    // Counters of the statistics by day (days since 1970).
    R"(CREATE TABLE daily_counts (
         day BIGINT NOT NULL,
         name TEXT NOT NULL,
         hits BIGINT NOT NULL,
         PRIMARY KEY (day, name)))",
};

// Versions must ascend in this array, since migrate takes the last entry as the newest. A change
// to the schema goes into a new entry with a higher version: statements added to an applied entry
// never run on a database that has already recorded that version.
constexpr Migration kMigrations[] = {
    {1, "first schema", kFirstSchema},
};

}  // namespace

// A span over the static array; it stays valid for the whole program.
std::span<const Migration> migrations() {
  return kMigrations;
}

void migrate(SqlConnection& connection) {
  // IF NOT EXISTS lets this run on every start, on a new database and on one already set up.
  connection.query(
      "CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, "
      "description TEXT NOT NULL, applied BIGINT NOT NULL)");
  for (const Migration& migration : kMigrations) {
    // Recording the version shares the transaction with the statements, so a version is recorded
    // only when all of its statements succeeded, and commit is reached only then.
    Transaction transaction(connection);
    // Read inside the transaction: another process may have applied it meanwhile.
    if (!connection
             .query("SELECT version FROM schema_migrations WHERE version = $1",
                    {std::int64_t{migration.version}})
             .empty()) {
      // The transaction is left without a commit; nothing was written in it.
      continue;
    }
    for (const std::string_view statement : migration.statements) {
      connection.query(statement);
    }
    // Parameters are bound as $1 to $3: the version, the description and the time of applying in
    // seconds since 1970.
    connection.query(
        "INSERT INTO schema_migrations (version, description, applied) VALUES ($1, $2, $3)",
        {std::int64_t{migration.version}, std::string(migration.description),
         static_cast<std::int64_t>(std::time(nullptr))});
    transaction.commit();
  }
  // Checked after applying, so it sees the versions this process just recorded as well; with one
  // migration listed, a database whose table holds version 2 is refused here.
  const std::vector<SqlRow> newest = connection.query("SELECT MAX(version) FROM schema_migrations");
  if (!newest.empty() && newest[0].integer(0) > kMigrations[std::size(kMigrations) - 1].version) {
    // Thrown as SqlError so the caller treats it like any other database failure.
    throw SqlError("the database was made by a newer velmora-service (schema version " +
                   std::to_string(newest[0].integer(0)) + ")");
  }
}

}  // namespace velmora::service
