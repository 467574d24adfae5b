// The contacts file: dump, resave and check.

#include <cstdio>
#include <string>
#include <variant>

#include "core/base/binaryreader.h"
#include "core/base/fileheader.h"
#include "core/base/overloaded.h"
#include "core/base/tncommon.h"
#include "core/contacts/kontaktfields.h"
#include "core/contacts/kontakty.h"
#include "filekind.h"
#include "jsonwriter.h"

namespace velmora::tool {
namespace {

// Every stored field under its key, in file order.
void writeContact(JsonWriter& json, const TNKontakt& contact) {
  // Each entry of kontaktFields() gives a key and a pointer to the member that holds it, and
  // std::visit picks the writer for the pointer's type. A field added to that table, with one of
  // the six handled types, appears in the dump without other changes here.
  json.beginObject();
  for (const auto& field : kontaktFields()) {
    json.key(field.key);
    // std::uint8_t is widened to unsigned and bool to int, so both go through the writer's numeric
    // values; a true flag comes out as 1.
    std::visit(Overloaded{
                   [&](std::int32_t TNKontakt::*m) { json.value(contact.*m); },
                   [&](std::vector<std::int32_t> TNKontakt::*m) {
                     json.beginArray();
                     for (const std::int32_t id : contact.*m) {
                       json.value(id);
                     }
                     json.endArray();
                   },
                   [&](TNString TNKontakt::*m) { json.text1250((contact.*m).view()); },
                   [&](std::uint8_t TNKontakt::*m) { json.value(unsigned{contact.*m}); },
                   [&](bool TNKontakt::*m) { json.value(int{contact.*m}); },
                   [&](TNDatumCas TNKontakt::*m) { json.value(isoDate(contact.*m)); },
               },
               field.member);
  }
  json.endObject();
}

// The version written is the constant kFormatVersion, not one read from the file. The rest follows
// in a fixed order: creator, groups, nextId, columns, the two extra-bytes values and the contacts
// in stored order.
void writeContacts(JsonWriter& json, const TNKontakty& contacts, unsigned applicationId) {
  json.beginObject().key("file").value("contacts");
  json.key("version").value(unsigned{TNKontakty::kFormatVersion});
  json.key("appId").value(applicationId);
  json.key("creator").text1250(contacts.creator.view());
  json.key("groups").beginArray();
  for (const auto& group : contacts.groups.groups()) {
    json.beginObject();
    json.key("id").value(group.ID);
    json.key("name").text1250(group.Nazev.view());
    json.key("colour").value(group.Barva);
    json.key("description").text1250(group.Popis.view());
    json.endObject();
  }
  json.endArray();
  json.key("nextId").value(contacts.nextContactId());
  json.key("columns");
  writeColumnSet(json, contacts.columns);
  json.key("extraBytesFlag").value(contacts.extraBytesFlag);
  json.key("extraBytesCount").value(contacts.extraBytesCount);
  json.key("contacts").beginArray();
  for (std::int32_t i = 0; i < contacts.count(); ++i) {
    writeContact(json, contacts.contact(i));
  }
  json.endArray().endObject();
}

// The address book opened as the program opens it, sorted with the program's own character
// order.
struct OpenContacts {
  // Declared before contacts, which is built from its collation; the folder passed is that of the
  // running binary, read from /proc/self/exe.
  TNCommon common{std::filesystem::read_symlink("/proc/self/exe").parent_path()};
  TNKontakty contacts{common.collation()};

  // Contacts take no password, so every command of this kind leaves Options unused.
  ReadStatus read(BinaryReader& in) { return contacts.readFile(in); }
};

class ContactsFileKind final : public FileKind {
 public:
  [[nodiscard]] std::string_view magic() const override { return TNKontakty::kMagic; }

  ExitCode dump(BinaryReader& in, JsonWriter& json, const Options&) override {
    OpenContacts open;
    const ReadStatus status = open.read(in);
    // A failed read returns its exit code before anything goes into json.
    if (status != ReadStatus::Ok) {
      return exitCodeOf(status);
    }
    // The program does not keep the identifier; the file as read has it.
    std::uint16_t applicationId = 0;
    // The header is read again only for the application id; its result is dropped.
    static_cast<void>(readFileHeader(in, TNKontakty::kMagic, applicationId));
    writeContacts(json, open.contacts, applicationId);
    return kOk;
  }

  ExitCode check(BinaryReader& in, const Options&) override {
    OpenContacts open;
    return exitCodeOf(open.read(in));
  }

  ExitCode resave(BinaryReader& in, const std::filesystem::path& target, const Options&) override {
    OpenContacts open;
    const ReadStatus status = open.read(in);
    if (status != ReadStatus::Ok) {
      return exitCodeOf(status);
    }
    std::string error;
    // Saved through the program's writer; writeResult puts the error on standard error when
    // nothing was written.
    const bool written = open.contacts.save(target, &error);
    return writeResult(written, error);
  }
};

}  // namespace

std::unique_ptr<FileKind> makeContactsFileKind() {
  return std::make_unique<ContactsFileKind>();
}

}  // namespace velmora::tool
