/*
 * Reads and writes one contact by walking the table from kontaktFields() in file order and
 * picking, with std::visit, the branch that matches each field's member-pointer type. The table
 * alone decides the order and width of every field. Both directions stop at the first field after
 * which the reader or writer reports failure. copyKeepingId and belongsTo are small helpers on the
 * same struct.
 */
#include "core/contacts/kontakt.h"

#include <algorithm>
#include <variant>

#include "core/base/binaryreader.h"
#include "core/base/binarywriter.h"
#include "core/base/overloaded.h"
#include "core/catalogue/recordfields.h"
#include "core/contacts/kontaktfields.h"

namespace velmora {

void TNKontakt::copyKeepingId(const TNKontakt& other) {
  // The whole-object assignment overwrites ID, so it is saved first. For example, this has ID 7
  // and other has -1; after the copy the ID is 7 again.
  const std::int32_t id = ID;
  *this = other;
  ID = id;
}

bool TNKontakt::belongsTo(std::int32_t groupId) const {
  // This is a linear scan: a group listed twice still just gives true, and an empty list gives
  // false.
  return std::find(Skupiny.begin(), Skupiny.end(), groupId) != Skupiny.end();
}

bool TNKontakt::read(BinaryReader& in) {
  for (const auto& field : kontaktFields()) {
    std::visit(
        Overloaded{
            [&](std::int32_t TNKontakt::*m) {
              // Narrower numbers come back zero-extended, as the file holds them.
              this->*m = static_cast<std::int32_t>(in.readUnsigned(field.bytes));
            },
            [&](std::vector<std::int32_t> TNKontakt::*m) {
              // The result is dropped; the in.ok() check after the visit is what ends the read.
              static_cast<void>(recordfields::getIdentifiers(in, this->*m));
            },
            [&](TNString TNKontakt::*m) { recordfields::getText(in, this->*m, field.bytes * 8); },
            [&](std::uint8_t TNKontakt::*m) { this->*m = in.u8(); },
            [&](bool TNKontakt::*m) { this->*m = in.flag(); },
            [&](TNDatumCas TNKontakt::*m) { static_cast<void>((this->*m).readDate(in)); },
        },
        field.member);
    // Checked after every field, so a short source stops at the field where it ran out instead of
    // filling the later fields. The fields read so far stay in the contact.
    if (!in.ok()) {
      return false;
    }
  }
  return true;
}

bool TNKontakt::write(BinaryWriter& out) const {
  for (const auto& field : kontaktFields()) {
    std::visit(Overloaded{
                   [&](std::int32_t TNKontakt::*m) {
                     // The low bytes only: what a narrower field keeps of the number.
                     out.writeUnsigned(static_cast<std::uint32_t>(this->*m), field.bytes);
                   },
                   [&](std::vector<std::int32_t> TNKontakt::*m) {
                     recordfields::putIdentifiers(out, this->*m);
                   },
                   [&](TNString TNKontakt::*m) {
                     // Refused, not cut, when the prefix cannot say the length.
                     static_cast<void>((this->*m).writeText(out, field.bytes * 8));
                   },
                   [&](std::uint8_t TNKontakt::*m) { out.u8(this->*m); },
                   [&](bool TNKontakt::*m) { out.flag(this->*m); },
                   [&](TNDatumCas TNKontakt::*m) { static_cast<void>((this->*m).writeDate(out)); },
               },
               field.member);
    // As in read: the first field after which the writer has failed ends the write, and the
    // remaining fields are not attempted.
    if (!out.ok()) {
      return false;
    }
  }
  return true;
}

}  // namespace velmora
