/*
 * Builds a JSON text in one string. Each value and each opening bracket first calls separate(),
 * which puts a comma before it unless the last token opened a container or was a key. The dumps
 * pair key() with exactly one value. Dates are printed field by field without any check. Code page
 * 1250 texts are converted to UTF-8 before they are escaped.
 */
#include "jsonwriter.h"

#include <cstdio>

#include "core/base/tndatumcas.h"
#include "core/catalogue/sloupce.h"
#include "protocol/cp1250.h"

namespace velmora::tool {

std::string isoDate(const TNDatumCas& d) {
  char text[32];
  // The widths are minimums, so a stored month of 0 or 13 prints as 00 or 13 instead of failing;
  // the braces widen each field to unsigned without narrowing.
  std::snprintf(text, sizeof text, "%04u-%02u-%02u", unsigned{d.year}, unsigned{d.month},
                unsigned{d.day});
  return text;
}

std::string isoMoment(const TNDatumCas& m) {
  char text[64];
  std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", unsigned{m.year},
                unsigned{m.month}, unsigned{m.day}, unsigned{m.hour}, unsigned{m.minute},
                unsigned{m.second});
  return text;
}

// Every token after the first one at its level needs a comma; the openers and key() clear
// needComma_ so that the first element after them gets none.
void JsonWriter::separate() {
  if (needComma_) {
    out_ += ',';
  }
  needComma_ = true;
}

JsonWriter& JsonWriter::beginObject() {
  separate();
  out_ += '{';
  // The first member inside the new object must not be preceded by a comma.
  needComma_ = false;
  return *this;
}

JsonWriter& JsonWriter::endObject() {
  out_ += '}';
  // A closed container is itself a value, so whatever follows it at the outer level gets a comma.
  needComma_ = true;
  return *this;
}

JsonWriter& JsonWriter::beginArray() {
  separate();
  out_ += '[';
  needComma_ = false;
  return *this;
}

JsonWriter& JsonWriter::endArray() {
  out_ += ']';
  needComma_ = true;
  return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
  // The key is written like a string value, which also places any needed comma before it. Clearing
  // needComma_ afterwards keeps the value that follows the colon from getting one.
  value(name);
  out_ += ':';
  needComma_ = false;
  return *this;
}

JsonWriter& JsonWriter::value(std::string_view utf8) {
  separate();
  out_ += '"';
  for (const char c : utf8) {
    switch (c) {
      case '"':
        out_ += "\\\"";
        break;
      case '\\':
        out_ += "\\\\";
        break;
      case '\n':
        out_ += "\\n";
        break;
      case '\r':
        out_ += "\\r";
        break;
      case '\t':
        out_ += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
          out_ += escaped;
        } else {
          out_ += c;
        }
    }
  }
  out_ += '"';
  return *this;
}

JsonWriter& JsonWriter::text1250(std::string_view bytes) {
  return value(cp1250::toUtf8(bytes));
}

JsonWriter& JsonWriter::value(std::int64_t number) {
  separate();
  out_ += std::to_string(number);
  return *this;
}

JsonWriter& JsonWriter::value(bool flag) {
  separate();
  out_ += flag ? "true" : "false";
  return *this;
}

void writeColumnSet(JsonWriter& json, const TNSloupce& set) {
  json.beginObject().key("nextId").value(set.nextId()).key("columns").beginArray();
  for (const auto& c : set.columns()) {
    json.beginObject();
    json.key("id").value(c.id);
    json.key("name").text1250(c.name.view());
    json.key("caption").text1250(c.caption.view());
    json.key("description").text1250(c.description.view());
    json.key("width").value(c.width);
    // The flags are printed as 0 or 1, not as JSON booleans, because int{} picks the integer
    // overload.
    json.key("visible").value(int{c.visible});
    json.key("resizable").value(int{c.resizable});
    json.key("left").value(int{c.leftAligned});
    json.key("minHeight").value(c.minRowHeight);
    json.key("lines").value(c.lines);
    json.key("sortable").value(int{c.sortable});
    json.key("sorted").value(int{c.sorted});
    json.key("ascending").value(int{c.ascending});
    json.endObject();
  }
  json.endArray().endObject();
}

}  // namespace velmora::tool
