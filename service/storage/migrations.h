#pragma once

#include <span>
#include <string_view>

#include "storage/sql.h"

namespace velmora::service {

// One step of the schema. Steps are applied in order, each once, each in its own transaction;
// a step is never changed once released: a change of the schema is a new step. The statements
// are read alike by SQLite and PostgreSQL.
struct Migration {
  int version;
  std::string_view description;
  std::span<const std::string_view> statements;
};

std::span<const Migration> migrations();

// Brings the database up to the newest step. Throws SqlError; a database newer than this
// program (a step it does not know) is refused.
void migrate(SqlConnection& connection);

}  // namespace velmora::service
