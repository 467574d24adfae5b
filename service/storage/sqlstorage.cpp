/*
 * Implements Storage on SqlConnection. Each public method takes a pool connection for its whole
 * run, and methods that write several rows together wrap them in a Transaction. Titles stay
 * searchable through title_words, one row per folded word, field and title, which is rebuilt
 * whenever a title's fields change. Rows that need an unguessable id draw a random one, and the
 * insert is retried while changes() shows a collision. Submissions point at a title found or made
 * by its folded key, while release files are stored as fixed-size chunks and read back by byte
 * range.
 */
#include "storage/sqlstorage.h"

#include <sodium.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "storage/folding.h"
#include "storage/migrations.h"
#include "storage/sqliteconnection.h"

namespace velmora::service {
namespace {

constexpr std::int64_t kDay = 86400;

// A random identifier from 1 to 2^31 - 1: nobody can guess another's installation or record.
std::int64_t randomId() {
  // randombytes_uniform(n) returns 0 to n-1, so adding 1 gives 1 to 2^31-1: the id fits an int32
  // and is never 0, which callers read as "none".
  return static_cast<std::int64_t>(randombytes_uniform(0x7FFFFFFFU)) + 1;
}

// Widens an int32 so it binds as the int64_t alternative of SqlValue.
std::int64_t i64(std::int32_t value) {
  return value;
}

// The field numbers of title_words.
constexpr std::int64_t kFieldNazev = 1;
constexpr std::int64_t kFieldPuvodni = 2;
constexpr std::int64_t kFieldInterpret = 3;

void insertWords(SqlConnection& db, std::int64_t titleId, const TitleRecord& record) {
  const std::pair<std::int64_t, const std::string*> fields[] = {
      {kFieldNazev, &record.nazev},
      {kFieldPuvodni, &record.puvodniNazev},
      {kFieldInterpret, &record.interpret}};
  for (const auto& [field, text] : fields) {
    for (const std::string& word : foldedWords(*text)) {
      // The conflict clause stores a word that appears twice in one field only once, which
      // findTitle's word count depends on.
      db.query(
          "INSERT INTO title_words (word, kind, field, title_id) VALUES ($1, $2, $3, $4) "
          "ON CONFLICT (word, kind, field, title_id) DO NOTHING",
          {word, i64(record.kind), field, titleId});
    }
  }
}

// Gives the title the record's fields (and words).
void setTitleRecord(SqlConnection& db, std::int64_t titleId, const TitleRecord& record,
                    std::int64_t now) {
  // title_key is computed again from the new fields, so titleFor finds the title under its new
  // key.
  db.query(
      "UPDATE titles SET kind = $2, nazev = $3, puvodni_nazev = $4, interpret = $5, "
      "title_key = $6, fields = $7, updated = $8 WHERE id = $1",
      {titleId, i64(record.kind), record.nazev, record.puvodniNazev, record.interpret,
       titleKey(record.nazev, record.puvodniNazev, record.interpret), record.fields, now});
  // Old words are removed first, so the index holds only the words of the new fields.
  db.query("DELETE FROM title_words WHERE title_id = $1", {titleId});
  insertWords(db, titleId, record);
}

// The title of the record's kind and folded fields, made (not approved) when there is none.
std::int64_t titleFor(SqlConnection& db, const TitleRecord& record, std::int64_t now) {
  const std::string key = titleKey(record.nazev, record.puvodniNazev, record.interpret);
  // Among titles that share a key, an approved one wins, then the smallest id, so every caller
  // picks the same one.
  const std::vector<SqlRow> rows = db.query(
      "SELECT id FROM titles WHERE kind = $1 AND title_key = $2 ORDER BY approved DESC, id "
      "LIMIT 1",
      {i64(record.kind), key});
  if (!rows.empty()) {
    return rows[0].integer(0);
  }
  // The loop ends only when an insert with a fresh random id succeeds; changes() is 0 when that id
  // was taken already.
  for (;;) {
    const std::int64_t id = randomId();
    db.query(
        "INSERT INTO titles (id, kind, approved, nazev, puvodni_nazev, interpret, title_key, "
        "fields, created, updated) VALUES ($1, $2, 0, $3, $4, $5, $6, $7, $8, $8) "
        "ON CONFLICT (id) DO NOTHING",
        {id, i64(record.kind), record.nazev, record.puvodniNazev, record.interpret, key,
         record.fields, now});
    if (db.changes() == 1) {
      insertWords(db, id, record);
      return id;
    }
  }
}

// A title nobody approved and no live submission keeps is no title any more.
void dropIfOrphaned(SqlConnection& db, std::int64_t titleId) {
  // Rejected submissions do not keep a title alive; approved titles are never dropped here.
  db.query(
      "DELETE FROM titles WHERE id = $1 AND approved = 0 AND NOT EXISTS (SELECT 1 FROM "
      "submissions WHERE title_id = $1 AND state <> 'rejected')",
      {titleId});
}

// Reads five columns in a row starting at first: kind, nazev, puvodni_nazev, interpret, fields.
TitleRecord recordOf(const SqlRow& row, std::size_t first) {
  return {static_cast<std::int32_t>(row.integer(first)), row.text(first + 1), row.text(first + 2),
          row.text(first + 3), row.text(first + 4)};
}

News newsOf(const SqlRow& row) {
  return {static_cast<std::int32_t>(row.integer(0)),
          row.integer(1),
          row.text(2),
          row.text(3),
          row.text(4),
          row.integer(5) != 0};
}

std::vector<ReleaseFile> filesOf(SqlConnection& db, std::int64_t version) {
  std::vector<ReleaseFile> files;
  for (const SqlRow& row : db.query(
           "SELECT name, folder, size, sha256 FROM release_files WHERE version = $1 ORDER BY name",
           {version})) {
    files.push_back({row.text(0), row.text(1), row.integer(2), row.text(3)});
  }
  return files;
}

Release releaseOf(const SqlRow& row) {
  return {static_cast<std::int32_t>(row.integer(0)),
          row.integer(1),
          row.text(2),
          row.text(3),
          row.integer(4) != 0,
          {}};
}

// A query with no row gives 0, and so does a NULL value, since SqlRow::integer reads NULL as 0.
std::int64_t single(SqlConnection& db, std::string_view sql,
                    std::initializer_list<SqlValue> params) {
  const std::vector<SqlRow> rows = db.query(sql, params);
  return rows.empty() ? 0 : rows[0].integer(0);
}

}  // namespace

SqlStorage::SqlStorage(std::unique_ptr<ConnectionPool> pool) : pool_(std::move(pool)) {
  // randomId depends on libsodium, so it is started before any request can run; migrations run
  // once, on one connection, before the pool serves anyone.
  if (sodium_init() < 0) {
    throw SqlError("the random number generator cannot start");
  }
  const ConnectionPool::Lease db = pool_->take();
  migrate(*db);
}

Installation SqlStorage::visit(std::int32_t requestedId, std::int32_t appId,
                               const std::string& prefix, std::int32_t version, std::int64_t now) {
  const ConnectionPool::Lease db = pool_->take();
  // An id of 0 or less, or one the table does not know, gets a new installation below.
  if (requestedId > 0) {
    const std::vector<SqlRow> rows = db->query(
        "SELECT first_seen, last_seen, app_id, prefix, version FROM installations WHERE id = $1",
        {i64(requestedId)});
    if (!rows.empty()) {
      Installation seen{requestedId,        rows[0].integer(0),
                        rows[0].integer(1), static_cast<std::int32_t>(rows[0].integer(2)),
                        rows[0].text(3),    static_cast<std::int32_t>(rows[0].integer(4))};
      // A login a minute is enough for "last seen": most logins write nothing.
      if (seen.lastSeen < now - 60 || seen.lastSeen > now || seen.appId != appId ||
          seen.prefix != prefix || seen.version != version) {
        db->query(
            "UPDATE installations SET last_seen = $2, app_id = $3, prefix = $4, version = $5 "
            "WHERE id = $1",
            {i64(requestedId), now, i64(appId), prefix, i64(version)});
        seen.lastSeen = now;
        seen.appId = appId;
        seen.prefix = prefix;
        seen.version = version;
      }
      return seen;
    }
  }
  for (;;) {
    const std::int64_t id = randomId();
    db->query(
        "INSERT INTO installations (id, first_seen, last_seen, app_id, prefix, version) "
        "VALUES ($1, $2, $2, $3, $4, $5) ON CONFLICT (id) DO NOTHING",
        {id, now, i64(appId), prefix, i64(version)});
    if (db->changes() == 1) {
      return {static_cast<std::int32_t>(id), now, now, appId, prefix, version};
    }
  }
}

bool SqlStorage::installationKnown(std::int32_t id) {
  const ConnectionPool::Lease db = pool_->take();
  // A non-positive id returns false without a query.
  return id > 0 && !db->query("SELECT 1 FROM installations WHERE id = $1", {i64(id)}).empty();
}

bool SqlStorage::withinLimit(const RateLimit& limit, const std::string& subject, std::int64_t now) {
  const ConnectionPool::Lease db = pool_->take();
  // The window starts at now rounded down to a multiple of the limit's seconds: 60 seconds and now
  // 125 give 120. Fewer than 1 second counts as 1.
  const std::int64_t window = now - now % std::max<std::int64_t>(limit.seconds, 1);
  // One upsert both counts the hit and returns the new total, so concurrent callers never read the
  // same count.
  const std::vector<SqlRow> rows = db->query(
      "INSERT INTO rate_counters (bucket, subject, window_start, hits) VALUES ($1, $2, $3, 1) "
      "ON CONFLICT (bucket, subject, window_start) DO UPDATE SET hits = rate_counters.hits + 1 "
      "RETURNING hits",
      {std::string(limit.bucket), subject, window});
  // With a limit of 3, hits 1 to 3 pass and the fourth fails; refused hits are counted too.
  return !rows.empty() && rows[0].integer(0) <= limit.limit;
}

void SqlStorage::count(std::string_view name, std::int64_t now) {
  const ConnectionPool::Lease db = pool_->take();
  db->query(
      "INSERT INTO daily_counts (day, name, hits) VALUES ($1, $2, 1) "
      "ON CONFLICT (day, name) DO UPDATE SET hits = daily_counts.hits + 1",
      {now / kDay, std::string(name)});
}

std::optional<News> SqlStorage::newsAfter(std::int32_t seenId, std::int64_t seenTime) {
  const ConnectionPool::Lease db = pool_->take();
  // Returns the newest live item that is newer than the caller's by id or by publication time.
  const std::vector<SqlRow> rows = db->query(
      "SELECT id, published, title, body, link, withdrawn FROM news WHERE withdrawn = 0 AND "
      "(id > $1 OR published > $2) ORDER BY id DESC LIMIT 1",
      {i64(seenId), seenTime});
  if (rows.empty()) {
    return std::nullopt;
  }
  return newsOf(rows[0]);
}

News SqlStorage::publishNews(const std::string& title, const std::string& body,
                             const std::string& link, std::int64_t now) {
  const ConnectionPool::Lease db = pool_->take();
  Transaction transaction(*db);
  // An empty table gives 1. On SQLite the transaction holds the write lock from its start, so two
  // publishers cannot read the same maximum.
  const std::int64_t id = single(*db, "SELECT COALESCE(MAX(id), 0) + 1 FROM news", {});
  db->query(
      "INSERT INTO news (id, published, title, body, link, withdrawn) VALUES ($1, $2, $3, $4, "
      "$5, 0)",
      {id, now, title, body, link});
  transaction.commit();
  return {static_cast<std::int32_t>(id), now, title, body, link, false};
}

bool SqlStorage::withdrawNews(std::int32_t id) {
  const ConnectionPool::Lease db = pool_->take();
  db->query("UPDATE news SET withdrawn = 1 WHERE id = $1", {i64(id)});
  // True when a news item with this id exists.
  return db->changes() == 1;
}

std::vector<News> SqlStorage::listNews() {
  const ConnectionPool::Lease db = pool_->take();
  std::vector<News> news;
  for (const SqlRow& row :
       db->query("SELECT id, published, title, body, link, withdrawn FROM news ORDER BY id")) {
    news.push_back(newsOf(row));
  }
  return news;
}

std::optional<Release> SqlStorage::newestRelease() {
  const ConnectionPool::Lease db = pool_->take();
  const std::vector<SqlRow> rows = db->query(
      "SELECT version, published, file_list, folder_list, withdrawn FROM releases WHERE "
      "withdrawn = 0 ORDER BY version DESC LIMIT 1");
  if (rows.empty()) {
    return std::nullopt;
  }
  Release found = releaseOf(rows[0]);
  found.files = filesOf(*db, found.version);
  return found;
}

std::optional<std::int32_t> SqlStorage::newestVersion() {
  const ConnectionPool::Lease db = pool_->take();
  const std::vector<SqlRow> rows =
      db->query("SELECT MAX(version) FROM releases WHERE withdrawn = 0");
  if (rows.empty() || rows[0].isNull(0)) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(rows[0].integer(0));
}

std::optional<Release> SqlStorage::release(std::int32_t version) {
  const ConnectionPool::Lease db = pool_->take();
  const std::vector<SqlRow> rows = db->query(
      "SELECT version, published, file_list, folder_list, withdrawn FROM releases WHERE "
      "version = $1",
      {i64(version)});
  if (rows.empty()) {
    return std::nullopt;
  }
  Release found = releaseOf(rows[0]);
  found.files = filesOf(*db, found.version);
  return found;
}

std::optional<std::string> SqlStorage::releaseBytes(std::int32_t version, const std::string& name,
                                                    std::int64_t offset, std::int64_t length) {
  const ConnectionPool::Lease db = pool_->take();
  const std::vector<SqlRow> file = db->query(
      "SELECT f.size FROM release_files f JOIN releases r ON r.version = f.version WHERE "
      "f.version = $1 AND f.name = $2 AND r.withdrawn = 0",
      {i64(version), name});
  // Unknown or withdrawn files and negative ranges give nothing at all.
  if (file.empty() || offset < 0 || length < 0) {
    return std::nullopt;
  }
  const std::int64_t size = file[0].integer(0);
  // The range is clipped to the file. For example, size 300, offset 250 and length 100 give end
  // 300, and 50 bytes come back.
  const std::int64_t end = std::min(size, offset + length);
  std::string bytes;
  // An offset at or past the end gives an empty string, not nothing.
  if (offset >= end) {
    return bytes;
  }
  const std::vector<SqlRow> chunks = db->query(
      "SELECT seq, data FROM release_chunks WHERE version = $1 AND name = $2 AND seq >= $3 AND "
      "seq <= $4 ORDER BY seq",
      {i64(version), name, offset / kChunkBytes, (end - 1) / kChunkBytes});
  for (const SqlRow& chunk : chunks) {
    const std::int64_t chunkStart = chunk.integer(0) * kChunkBytes;
    const std::string& data = chunk.text(1);
    // from and to are positions inside this chunk, clipped to the wanted range.
    const std::int64_t from = std::max(offset, chunkStart) - chunkStart;
    const std::int64_t to =
        std::min<std::int64_t>(end, chunkStart + static_cast<std::int64_t>(data.size())) -
        chunkStart;
    if (to > from) {
      bytes.append(data, static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
    }
  }
  if (static_cast<std::int64_t>(bytes.size()) != end - offset) {
    return std::nullopt;  // a chunk is missing: never hand out a wrong file
  }
  return bytes;
}

bool SqlStorage::publishRelease(const Release& release, const std::vector<std::string>& contents,
                                std::int64_t now) {
  const ConnectionPool::Lease db = pool_->take();
  Transaction transaction(*db);
  // An existing version is left as it is; the transaction then rolls back with nothing written.
  if (!db->query("SELECT 1 FROM releases WHERE version = $1", {i64(release.version)}).empty()) {
    return false;
  }
  db->query(
      "INSERT INTO releases (version, published, file_list, folder_list, withdrawn) VALUES ($1, "
      "$2, $3, $4, 0)",
      {i64(release.version), now, release.fileList, release.folderList});
  for (std::size_t i = 0; i < release.files.size(); ++i) {
    const ReleaseFile& file = release.files[i];
    db->query(
        "INSERT INTO release_files (version, name, folder, size, sha256) VALUES ($1, $2, $3, $4, "
        "$5)",
        {i64(release.version), file.name, file.folder, file.size, file.sha256});
    // contents[i] holds the bytes of files[i]; .at throws when contents is shorter, and the whole
    // release rolls back.
    const std::string& bytes = contents.at(i);
    // Writes one row per kChunkBytes of the file, the last holding the rest. An empty file still
    // gets one empty chunk with seq 0.
    for (std::int64_t seq = 0;
         seq * kChunkBytes < static_cast<std::int64_t>(bytes.size()) || (seq == 0 && bytes.empty());
         ++seq) {
      db->query("INSERT INTO release_chunks (version, name, seq, data) VALUES ($1, $2, $3, $4)",
                {i64(release.version), file.name, seq,
                 Blob{bytes.substr(static_cast<std::size_t>(seq * kChunkBytes),
                                   static_cast<std::size_t>(kChunkBytes))}});
    }
  }
  transaction.commit();
  return true;
}

bool SqlStorage::withdrawRelease(std::int32_t version) {
  const ConnectionPool::Lease db = pool_->take();
  db->query("UPDATE releases SET withdrawn = 1 WHERE version = $1", {i64(version)});
  return db->changes() == 1;
}

std::vector<Release> SqlStorage::listReleases() {
  const ConnectionPool::Lease db = pool_->take();
  std::vector<Release> releases;
  for (const SqlRow& row : db->query("SELECT version, published, file_list, folder_list, "
                                     "withdrawn FROM releases ORDER BY version")) {
    releases.push_back(releaseOf(row));
    // One more query per release reads its files.
    releases.back().files = filesOf(*db, releases.back().version);
  }
  return releases;
}

std::optional<FoundTitle> SqlStorage::findTitle(const TitleQuery& query) {
  // A title found through several fields gathers the score of each.
  struct Candidate {
    bool approved = false;
    int score = 0;
    int bestWeight = 0;
    std::string matchedBy;
  };
  struct Field {
    std::int64_t number;
    int weight;
    std::string_view item;
    const std::string* text;
  };
  // A match in the title counts most, then the original title, then the performer; a whole
  // field matching (words in the same order) counts twice.
  const Field fields[] = {{kFieldNazev, 4, "Nazev", &query.nazev},
                          {kFieldPuvodni, 2, "PuvodniNazev", &query.puvodniNazev},
                          {kFieldInterpret, 1, "Interpret", &query.interpret}};
  // Caps the titles read for one field, approved ones first.
  constexpr std::size_t kMostCandidates = 500;
  const ConnectionPool::Lease db = pool_->take();
  std::map<std::int64_t, Candidate> candidates;
  for (const Field& field : fields) {
    std::vector<std::string> words = foldedWords(*field.text);
    // Duplicate words are dropped, because the HAVING clause compares the number of distinct words
    // matched with the number of words asked for.
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    if (words.empty()) {
      continue;
    }
    const std::string folded = foldedText(*field.text);
    // A title qualifies only when every query word is indexed in this field, since each word
    // matches at most one title_words row per title.
    std::string sql =
        "SELECT t.id, t.approved, t.nazev, t.puvodni_nazev, t.interpret FROM titles t WHERE "
        "t.id IN (SELECT title_id FROM title_words WHERE kind = $1 AND field = $2 AND word IN (";
    std::vector<SqlValue> params = {i64(query.kind), field.number};
    for (std::size_t i = 0; i < words.size(); ++i) {
      // Words are bound as parameters $3, $4 and so on after kind and field; only numbers go into
      // the SQL text.
      sql += (i == 0 ? "$" : ", $") + std::to_string(params.size() + 1);
      params.emplace_back(words[i]);
    }
    sql += ") GROUP BY title_id HAVING COUNT(*) = $" + std::to_string(params.size() + 1) +
           ") ORDER BY t.approved DESC, t.id LIMIT " + std::to_string(kMostCandidates);
    params.emplace_back(static_cast<std::int64_t>(words.size()));
    for (const SqlRow& row : db->query(sql, params)) {
      Candidate& candidate = candidates[row.integer(0)];
      candidate.approved = row.integer(1) != 0;
      // Field numbers 1 to 3 select columns 2 to 4: nazev, puvodni_nazev, interpret.
      const std::string& titleField = row.text(static_cast<std::size_t>(1 + field.number));
      // For example, a title whose nazev matches in full and whose interpret matches only word by
      // word scores 2 * 4 + 1 = 9.
      candidate.score += foldedText(titleField) == folded ? 2 * field.weight : field.weight;
      if (field.weight > candidate.bestWeight) {
        candidate.bestWeight = field.weight;
        candidate.matchedBy = field.item;
      }
    }
  }
  if (candidates.empty()) {
    return std::nullopt;
  }
  std::vector<std::pair<std::int64_t, const Candidate*>> ranked;
  ranked.reserve(candidates.size());
  for (const auto& [id, candidate] : candidates) {
    ranked.emplace_back(id, &candidate);
  }
  // The map gives id order, and stable_sort keeps it among equal scores once approved titles are
  // put first.
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
    if (a.second->score != b.second->score) {
      return a.second->score > b.second->score;
    }
    return a.second->approved && !b.second->approved;
  });
  // A negative position counts as 0; the position lets a caller step through the ranked titles one
  // by one.
  const auto position = static_cast<std::size_t>(std::max(query.position, 0));
  if (position >= ranked.size()) {
    return std::nullopt;
  }
  const std::int64_t id = ranked[position].first;
  const std::vector<SqlRow> rows = db->query(
      "SELECT kind, nazev, puvodni_nazev, interpret, fields FROM titles WHERE id = $1", {id});
  // The title may have been deleted since the search, and then nothing is found.
  if (rows.empty()) {
    return std::nullopt;
  }
  return FoundTitle{static_cast<std::int32_t>(id), ranked[position].second->approved,
                    ranked[position].second->matchedBy, recordOf(rows[0], 0),
                    static_cast<std::int32_t>(ranked.size())};
}

StoredSubmission SqlStorage::storeSubmission(std::int32_t installationId, std::int32_t recordId,
                                             const TitleRecord& record, std::int64_t now) {
  const ConnectionPool::Lease db = pool_->take();
  Transaction transaction(*db);
  // An update only happens when the record exists and belongs to this installation; any other id
  // makes a new submission.
  if (recordId > 0) {
    const std::vector<SqlRow> own =
        db->query("SELECT title_id FROM submissions WHERE id = $1 AND installation_id = $2",
                  {i64(recordId), i64(installationId)});
    if (!own.empty()) {
      const std::int64_t oldTitle = own[0].isNull(0) ? 0 : own[0].integer(0);
      // An edited submission goes back to pending.
      db->query(
          "UPDATE submissions SET kind = $2, nazev = $3, puvodni_nazev = $4, interpret = $5, "
          "fields = $6, state = 'pending', updated = $7 WHERE id = $1",
          {i64(recordId), i64(record.kind), record.nazev, record.puvodniNazev, record.interpret,
           record.fields, now});
      const std::int64_t title = titleFor(*db, record, now);
      // The submission is moved first, so it no longer keeps its old title alive when that title
      // is checked.
      if (title != oldTitle) {
        db->query("UPDATE submissions SET title_id = $2 WHERE id = $1", {i64(recordId), title});
        if (oldTitle != 0) {
          dropIfOrphaned(*db, oldTitle);
        }
      } else if (single(*db,
                        "SELECT COUNT(*) FROM titles t WHERE t.id = $1 AND t.approved = 0 AND "
                        "NOT EXISTS (SELECT 1 FROM submissions s WHERE s.title_id = t.id AND "
                        "s.id <> $2 AND s.state <> 'rejected')",
                        {title, i64(recordId)}) == 1) {
        // The title is this submission's alone and nobody approved it: it shows the news.
        setTitleRecord(*db, title, record, now);
      }
      transaction.commit();
      // false: an existing submission was changed, not made.
      return {recordId, false};
    }
  }
  const std::int64_t title = titleFor(*db, record, now);
  for (;;) {
    const std::int64_t id = randomId();
    db->query(
        "INSERT INTO submissions (id, installation_id, title_id, kind, nazev, puvodni_nazev, "
        "interpret, fields, state, received, updated) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, "
        "'pending', $9, $9) ON CONFLICT (id) DO NOTHING",
        {id, i64(installationId), title, i64(record.kind), record.nazev, record.puvodniNazev,
         record.interpret, record.fields, now});
    if (db->changes() == 1) {
      transaction.commit();
      // true: a new submission was made.
      return {static_cast<std::int32_t>(id), true};
    }
  }
}

void SqlStorage::addWanted(const TitleQuery& query, std::int64_t now) {
  const ConnectionPool::Lease db = pool_->take();
  // One row per kind and folded key: a repeated request raises the count and the last time, and
  // keeps the names first asked.
  db->query(
      "INSERT INTO wanted_titles (kind, title_key, nazev, puvodni_nazev, interpret, requests, "
      "first_asked, last_asked) VALUES ($1, $2, $3, $4, $5, 1, $6, $6) ON CONFLICT (kind, "
      "title_key) DO UPDATE SET requests = wanted_titles.requests + 1, last_asked = $6",
      {i64(query.kind), titleKey(query.nazev, query.puvodniNazev, query.interpret), query.nazev,
       query.puvodniNazev, query.interpret, now});
}

std::vector<Title> SqlStorage::listTitles(bool pendingOnly, std::int32_t limit) {
  const ConnectionPool::Lease db = pool_->take();
  std::vector<Title> titles;
  const std::string_view sql =
      pendingOnly
          ? "SELECT t.id, t.approved, t.kind, t.nazev, t.puvodni_nazev, t.interpret, t.fields, "
            "(SELECT COUNT(*) FROM submissions s WHERE s.title_id = t.id) FROM titles t WHERE "
            "t.approved = 0 OR EXISTS (SELECT 1 FROM submissions s WHERE s.title_id = t.id AND "
            "s.state = 'pending') ORDER BY t.updated DESC, t.id LIMIT $1"
          : "SELECT t.id, t.approved, t.kind, t.nazev, t.puvodni_nazev, t.interpret, t.fields, "
            "(SELECT COUNT(*) FROM submissions s WHERE s.title_id = t.id) FROM titles t ORDER BY "
            "t.updated DESC, t.id LIMIT $1";
  for (const SqlRow& row : db->query(sql, {i64(limit)})) {
    titles.push_back({static_cast<std::int32_t>(row.integer(0)), row.integer(1) != 0,
                      recordOf(row, 2), static_cast<std::int32_t>(row.integer(7))});
  }
  return titles;
}

std::vector<Submission> SqlStorage::listSubmissions(std::int32_t titleId) {
  const ConnectionPool::Lease db = pool_->take();
  const std::string_view columns =
      "SELECT id, installation_id, COALESCE(title_id, 0), state, received, kind, nazev, "
      "puvodni_nazev, interpret, fields FROM submissions ";
  const std::vector<SqlRow> rows =
      titleId > 0 ? db->query(std::string(columns) + "WHERE title_id = $1 ORDER BY received, id",
                              {i64(titleId)})
                  : db->query(std::string(columns) +
                              "WHERE state = 'pending' ORDER BY received, id LIMIT 1000");
  std::vector<Submission> submissions;
  for (const SqlRow& row : rows) {
    submissions.push_back(
        {static_cast<std::int32_t>(row.integer(0)), static_cast<std::int32_t>(row.integer(1)),
         static_cast<std::int32_t>(row.integer(2)), row.text(3), row.integer(4), recordOf(row, 5)});
  }
  return submissions;
}

bool SqlStorage::approveSubmission(std::int32_t submissionId, std::int64_t now) {
  const ConnectionPool::Lease db = pool_->take();
  Transaction transaction(*db);
  const std::vector<SqlRow> rows = db->query(
      "SELECT COALESCE(title_id, 0), kind, nazev, puvodni_nazev, interpret, fields FROM "
      "submissions WHERE id = $1",
      {i64(submissionId)});
  if (rows.empty()) {
    return false;
  }
  const TitleRecord record = recordOf(rows[0], 1);
  std::int64_t title = rows[0].integer(0);
  // A submission without a title gets one before the approval.
  if (title == 0) {
    title = titleFor(*db, record, now);
    db->query("UPDATE submissions SET title_id = $2 WHERE id = $1", {i64(submissionId), title});
  }
  // The title takes this submission's fields, even when it was approved before.
  setTitleRecord(*db, title, record, now);
  db->query("UPDATE titles SET approved = 1 WHERE id = $1", {title});
  db->query("UPDATE submissions SET state = 'approved', updated = $2 WHERE id = $1",
            {i64(submissionId), now});
  transaction.commit();
  return true;
}

bool SqlStorage::mergeTitles(std::int32_t fromTitleId, std::int32_t intoTitleId, std::int64_t now) {
  if (fromTitleId == intoTitleId) {
    return false;
  }
  const ConnectionPool::Lease db = pool_->take();
  Transaction transaction(*db);
  // The ids differ, so a count of 2 means both titles exist.
  if (single(*db, "SELECT COUNT(*) FROM titles WHERE id = $1 OR id = $2",
             {i64(fromTitleId), i64(intoTitleId)}) != 2) {
    return false;
  }
  db->query(
      "UPDATE submissions SET title_id = $2, state = CASE WHEN state = 'rejected' THEN state "
      "ELSE 'merged' END, updated = $3 WHERE title_id = $1",
      {i64(fromTitleId), i64(intoTitleId), now});
  db->query("DELETE FROM titles WHERE id = $1", {i64(fromTitleId)});
  db->query("UPDATE titles SET updated = $2 WHERE id = $1", {i64(intoTitleId), now});
  transaction.commit();
  return true;
}

bool SqlStorage::rejectSubmission(std::int32_t submissionId, std::int64_t now) {
  const ConnectionPool::Lease db = pool_->take();
  Transaction transaction(*db);
  const std::vector<SqlRow> rows =
      db->query("SELECT COALESCE(title_id, 0) FROM submissions WHERE id = $1", {i64(submissionId)});
  if (rows.empty()) {
    return false;
  }
  db->query("UPDATE submissions SET state = 'rejected', updated = $2 WHERE id = $1",
            {i64(submissionId), now});
  // A submission with a title may have been the last live one keeping it.
  if (rows[0].integer(0) != 0) {
    dropIfOrphaned(*db, rows[0].integer(0));
  }
  transaction.commit();
  return true;
}

std::vector<WantedTitle> SqlStorage::listWanted(std::int32_t limit) {
  const ConnectionPool::Lease db = pool_->take();
  std::vector<WantedTitle> wanted;
  for (const SqlRow& row :
       db->query("SELECT kind, nazev, puvodni_nazev, interpret, requests, last_asked FROM "
                 "wanted_titles ORDER BY requests DESC, last_asked DESC LIMIT $1",
                 {i64(limit)})) {
    wanted.push_back({static_cast<std::int32_t>(row.integer(0)), row.text(1), row.text(2),
                      row.text(3), row.integer(4), row.integer(5)});
  }
  return wanted;
}

void SqlStorage::queueRecommendation(const Recommendation& recommendation) {
  const ConnectionPool::Lease db = pool_->take();
  // One statement, so no transaction is needed; it retries until a fresh random id goes in.
  for (;;) {
    db->query(
        "INSERT INTO recommendations (id, installation_id, sender, recipient, body, queued, "
        "state) VALUES ($1, $2, $3, $4, $5, $6, 'queued') ON CONFLICT (id) DO NOTHING",
        {randomId(), i64(recommendation.installationId), recommendation.sender,
         recommendation.recipient, recommendation.body, recommendation.queued});
    if (db->changes() == 1) {
      return;
    }
  }
}

std::optional<Recommendation> SqlStorage::claimRecommendation(std::int64_t now,
                                                              std::int64_t staleSeconds) {
  const ConnectionPool::Lease db = pool_->take();
  Transaction transaction(*db);
  // Takes the oldest queued message, or one whose sending was claimed more than staleSeconds ago
  // and never finished.
  const std::vector<SqlRow> rows = db->query(
      "SELECT id, installation_id, sender, recipient, body, queued, attempts FROM "
      "recommendations WHERE state = 'queued' OR (state = 'sending' AND claimed < $1) ORDER BY "
      "queued, id LIMIT 1",
      {now - staleSeconds});
  if (rows.empty()) {
    return std::nullopt;
  }
  // Select and update share one write transaction; on SQLite its lock is taken at begin, so two
  // senders cannot claim the same message.
  db->query(
      "UPDATE recommendations SET state = 'sending', claimed = $2, attempts = attempts + 1 "
      "WHERE id = $1",
      {rows[0].integer(0), now});
  transaction.commit();
  return Recommendation{static_cast<std::int32_t>(rows[0].integer(0)),
                        static_cast<std::int32_t>(rows[0].integer(1)),
                        rows[0].text(2),
                        rows[0].text(3),
                        rows[0].text(4),
                        rows[0].integer(5),
                        static_cast<std::int32_t>(rows[0].integer(6) + 1)};
}

void SqlStorage::finishRecommendation(std::int32_t id, bool sent, std::int64_t now) {
  const ConnectionPool::Lease db = pool_->take();
  // A message that failed five times is given up; one that failed fewer waits for a retry.
  db->query(
      "UPDATE recommendations SET state = CASE WHEN $2 = 1 THEN 'sent' WHEN attempts >= 5 THEN "
      "'failed' ELSE 'queued' END, claimed = $3 WHERE id = $1",
      {i64(id), std::int64_t{sent ? 1 : 0}, now});
}

Statistics SqlStorage::statistics(std::int64_t now) {
  const ConnectionPool::Lease db = pool_->take();
  SqlConnection& c = *db;
  const std::int64_t today = now / kDay;
  const auto counted = [&](std::string_view name, std::int64_t days) {
    // day > today - days: 1 counts only today, while 7 counts today and the 6 days before.
    return single(c, "SELECT COALESCE(SUM(hits), 0) FROM daily_counts WHERE name = $1 AND day > $2",
                  {std::string(name), today - days});
  };
  Statistics s;
  // Installations count over a sliding window in seconds, not whole days.
  s.installationsDay =
      single(c, "SELECT COUNT(*) FROM installations WHERE last_seen >= $1", {now - kDay});
  s.installationsWeek =
      single(c, "SELECT COUNT(*) FROM installations WHERE last_seen >= $1", {now - 7 * kDay});
  s.installations = single(c, "SELECT COUNT(*) FROM installations", {});
  s.uploadsDay = counted("upload", 1);
  s.uploadsWeek = counted("upload", 7);
  s.fillsFoundDay = counted("fill-found", 1);
  s.fillsFoundWeek = counted("fill-found", 7);
  s.fillsMissedDay = counted("fill-missed", 1);
  s.fillsMissedWeek = counted("fill-missed", 7);
  s.recommendationsDay = counted("recommendation", 1);
  s.titles = single(c, "SELECT COUNT(*) FROM titles", {});
  s.approvedTitles = single(c, "SELECT COUNT(*) FROM titles WHERE approved = 1", {});
  s.pendingSubmissions = single(c, "SELECT COUNT(*) FROM submissions WHERE state = 'pending'", {});
  s.wantedTitles = single(c, "SELECT COUNT(*) FROM wanted_titles", {});
  return s;
}

void SqlStorage::prune(std::int64_t now) {
  const ConnectionPool::Lease db = pool_->take();
  // Keeps counters for two days, which covers any window of a day or less.
  db->query("DELETE FROM rate_counters WHERE window_start < $1", {now - 2 * kDay});
}

std::unique_ptr<Storage> openSqliteStorage(const std::string& dataFolder, std::size_t connections) {
  // Every connection in the pool opens the same file; the SqlStorage constructor migrates it
  // before the pool is used.
  std::filesystem::create_directories(dataFolder);
  const std::filesystem::path file = std::filesystem::path(dataFolder) / "velmora-service.sqlite";
  auto pool = std::make_unique<ConnectionPool>(
      [file] { return std::make_unique<SqliteConnection>(file); }, connections);
  return std::make_unique<SqlStorage>(std::move(pool));
}

}  // namespace velmora::service
