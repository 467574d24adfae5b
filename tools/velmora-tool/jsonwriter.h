#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {
struct TNDatumCas;
class TNSloupce;
}  // namespace velmora

namespace velmora::tool {

// Dates and moments as stored, even when they are not valid dates: "YYYY-MM-DD" and
// "YYYY-MM-DD HH:MM:SS".
std::string isoDate(const TNDatumCas& d);
std::string isoMoment(const TNDatumCas& m);

// A small streaming JSON writer: it puts the commas and escapes; the caller keeps the nesting.
class JsonWriter {
 public:
  JsonWriter& beginObject();
  JsonWriter& endObject();
  JsonWriter& beginArray();
  JsonWriter& endArray();
  JsonWriter& key(std::string_view name);
  // A UTF-8 text.
  JsonWriter& value(std::string_view utf8);
  JsonWriter& value(const char* utf8) { return value(std::string_view(utf8)); }
  // A code page 1250 text, converted to UTF-8.
  JsonWriter& text1250(std::string_view bytes);
  JsonWriter& value(std::int64_t number);
  JsonWriter& value(int number) { return value(static_cast<std::int64_t>(number)); }
  JsonWriter& value(unsigned number) { return value(static_cast<std::int64_t>(number)); }
  JsonWriter& value(bool flag);

  [[nodiscard]] const std::string& str() const { return out_; }

 private:
  void separate();

  std::string out_;
  bool needComma_ = false;
};

// A column set as the catalogue and contacts dumps print it: its counter and its columns.
void writeColumnSet(JsonWriter& json, const TNSloupce& set);

}  // namespace velmora::tool
