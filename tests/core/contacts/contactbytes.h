#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::test {

// Bytes in the forms of the contacts file, built without the program's writers: numbers
// little-endian; texts as their 1-, 2- or 4-byte length and every byte complemented (255 - b);
// dates as day, month and a 2-byte year.
class ContactBytes {
 public:
  ContactBytes& u8(std::uint32_t value) { return number(value, 1); }
  ContactBytes& u16(std::uint32_t value) { return number(value, 2); }
  ContactBytes& u32(std::uint32_t value) { return number(value, 4); }
  ContactBytes& t1(std::string_view text) { return complemented(text, 1); }
  ContactBytes& t2(std::string_view text) { return complemented(text, 2); }
  ContactBytes& t4(std::string_view text) { return complemented(text, 4); }
  ContactBytes& plain(std::string_view data) {
    bytes_.insert(bytes_.end(), data.begin(), data.end());
    return *this;
  }
  ContactBytes& then(const std::vector<std::uint8_t>& more) {
    bytes_.insert(bytes_.end(), more.begin(), more.end());
    return *this;
  }

  // Magic, version 1 and application identifier 4.
  ContactBytes& header() { return u16(12).plain("TavoContacts").u16(1).u16(4); }
  // An empty column set: stream version 2, no columns, next identifier 1.
  ContactBytes& emptyColumns() { return u16(2).u32(0).u32(1); }
  ContactBytes& group(std::uint32_t id, std::string_view name, std::string_view description = {},
                      std::uint32_t colour = 16777215) {
    return u32(id).u32(colour).t1(name).t2(description);
  }

  [[nodiscard]] const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  [[nodiscard]] std::size_t size() const { return bytes_.size(); }

 private:
  ContactBytes& number(std::uint32_t value, int n) {
    for (int i = 0; i < n; ++i) {
      bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    return *this;
  }
  ContactBytes& complemented(std::string_view text, int lengthBytes) {
    number(static_cast<std::uint32_t>(text.size()), lengthBytes);
    for (const char c : text) {
      bytes_.push_back(static_cast<std::uint8_t>(255 - static_cast<std::uint8_t>(c)));
    }
    return *this;
  }

  std::vector<std::uint8_t> bytes_;
};

// A contact in which every field holds a value no other field holds, with the carried fields
// set to values this program never makes (a flag byte of 7, a 2-byte number of 65535, long
// carried texts), and with empty memberships unless given.
std::vector<std::uint8_t> handMadeContact(std::uint32_t id, std::string_view fullName,
                                          const std::vector<std::uint32_t>& groups = {});

// The file of a new address book, saved at once: no contacts, the five default groups.
std::vector<std::uint8_t> newAddressBookFile();

}  // namespace velmora::test
