#include "contactbytes.h"

namespace velmora::test {

std::vector<std::uint8_t> handMadeContact(std::uint32_t id, std::string_view fullName,
                                          const std::vector<std::uint32_t>& groups) {
  ContactBytes b;
  b.u32(id).u32(static_cast<std::uint32_t>(groups.size()));
  for (const std::uint32_t group : groups) {
    b.u32(group);
  }
  b.t2(fullName);
  b.t1("carried A");
  b.u8(7);                   // carried flag A
  b.u8(2);                   // gender
  b.u8(29).u8(2).u16(2000);  // birthday
  b.u8(1);                   // reminder
  b.u16(65535);              // carried number 1
  b.t1("+420 601 111 111");
  b.u16(2).u16(3);  // carried numbers 2, 3
  b.t1("phone 2");
  b.u16(4).u16(5);  // carried numbers 4, 5
  b.t1("phone 3");
  b.u16(6);  // carried number 6
  b.t1("e1@example.cz").t1("e2@example.cz").t1("mobile@example.cz");
  b.t2("http://www.example.cz/");
  b.t1("12345").t1("skype.name").t1("Jan").t1("Maria").t1("Novak").t1("Ing.").t1("Ph.D.");
  b.t1("Street 1").t1("110 00").t1("Town").t1("District").t1("Region").t1("Country");
  b.t1("222 333 444").t1("Company").t1("Position").t1("Business").t1("555 666 777");
  b.t2("http://company.example.cz/");
  b.t1("ID 123").t1("19-123/0800").t1("aux 1").t1("aux 2").t1("aux 3");
  b.t2(std::string(300, 'n'));                 // note
  b.u8(0).u8(1).u8(9).u8(0);                   // carried flags B to E
  b.u32(0xFFFFFFFB).u32(0x7FFFFFFF).u32(123);  // carried numbers 7 to 9
  b.t4(std::string(300, 'b')).t4("").t4("carried D");
  return b.bytes();
}

std::vector<std::uint8_t> newAddressBookFile() {
  ContactBytes b;
  b.header().t1("kuriel-2");
  b.u32(0).u32(5);  // contacts, groups
  // "Rodina", "Přátelé", "Kolegové", "Zákazníci", "Konkurenti" in code page 1250.
  b.group(1, "Rodina").group(2, "P\xF8\xE1tel\xE9").group(3, "Kolegov\xE9");
  b.group(4,
          "Z\xE1kazn\xED"
          "ci")
      .group(5, "Konkurenti");
  b.u32(1);  // next contact identifier
  b.emptyColumns();
  b.u32(0).u32(0);  // extra-bytes flag and count
  return b.bytes();
}

}  // namespace velmora::test
