/*
 * Tests the update bookkeeping end to end. Semicolon-ended file and folder lists become per-file
 * entries in TNUpdate, and that state is written to and read back from a binary state file. Target
 * names and folders are checked before use, and signed update manifests are verified. The
 * state-file tests compare against the layout built by expectedBytes, so the byte offsets used to
 * corrupt files below follow from that layout and must move with it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/binaryreader.h"
#include "core/base/binarywriter.h"
#include "core/online/update.h"
#include "core/online/updatepaths.h"
#include "protocol/updatemanifest.h"

namespace velmora {
namespace {

std::vector<std::string> split(std::string_view list) {
  return TNUpdate::splitList(list);
}

// Only text closed by a semicolon is an entry: a trailing "b" or "no end" without one is dropped,
// and two semicolons in a row give an empty entry.
TEST(UpdateListsTest, EntriesAreTheRunsEndedBySemicolons) {
  struct Case {
    std::string_view list;
    std::vector<std::string> entries;
  };
  const std::vector<Case> cases = {
      {"a.exe;b.dll;", {"a.exe", "b.dll"}},
      {"?;plugins\\x;", {"?", "plugins\\x"}},
      {"a;b", {"a"}},
      {"a;;b;", {"a", "", "b"}},
      {"", {}},
      {"no end", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(split(c.list), c.entries) << c.list;
  }
}

TEST(UpdateListsTest, TheKthFolderGoesToTheKthFile) {
  TNUpdate update;
  // Folders pair with files by position, so "c" has no folder, gets an empty one, and its size
  // starts at -1.
  ASSERT_TRUE(update.takeLists(109, "https://x/", "a.exe;b.dll;c;", "?;plugins\\x;"));
  ASSERT_EQ(update.files.size(), 3U);
  EXPECT_EQ(update.files[0]->targetFolder.view(), "?");
  EXPECT_EQ(update.files[1]->name.view(), "b.dll");
  EXPECT_EQ(update.files[1]->targetFolder.view(), "plugins\\x");
  EXPECT_EQ(update.files[2]->targetFolder.view(), "") << "a file without a folder";
  EXPECT_EQ(update.files[2]->size, -1);

  // A second call rebuilds the file list from scratch, and a folder with no matching file is
  // ignored.
  ASSERT_TRUE(update.takeLists(110, "", "a;", "?;surplus;"));
  ASSERT_EQ(update.files.size(), 1U) << "the files are made afresh; surplus folders ignored";
  EXPECT_EQ(update.newVersion, 110);

  // A 1024-character name makes takeLists fail, and the failed call also leaves no files behind,
  // so the earlier list does not survive.
  EXPECT_FALSE(update.takeLists(111, "", std::string(1024, 'n') + ";", "?;"));
  EXPECT_TRUE(update.files.empty());
}

// The state file as its bytes are laid down: texts complemented, little-endian numbers.
std::string expectedBytes() {
  // Each byte is bitwise inverted, so 'a' (0x61) is stored as 0x9E.
  const auto complemented = [](std::string_view text) {
    std::string out(text);
    for (char& c : out) {
      c = static_cast<char>(~static_cast<unsigned char>(c));
    }
    return out;
  };
  // Writes the low `bytes` bytes of value, least significant first: le(109, 4) gives 6D 00 00 00.
  const auto le = [](std::uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) {
      out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
    return out;
  };
  // Header of 2+15+2+4 = 23 bytes: the magic's length and text, the format version at offset 17,
  // then newVersion.
  std::string b = le(15, 2) + "Tavo_AutoUpdate" + le(1, 2) + le(109, 4);
  // The started flag takes two bytes and begins at offset 23.
  b += std::string("\x01\x00", 2);
  // Base address, file list and folder list each carry a 4-byte length; the three end at offset
  // 65, where the 4-byte file count begins.
  b += le(4, 4) + complemented("base");
  b += le(12, 4) + complemented("a.exe;b.dll;");
  b += le(12, 4) + complemented("?;plugins\\x;");
  b += le(2, 4);
  // Per file: a 2-byte downloaded flag, 2-byte-length name and folder, then size and held as 4
  // bytes each; size -1 is written as FF FF FF FF.
  b += std::string("\x01\x00", 2) + le(5, 2) + complemented("a.exe") + le(1, 2) +
       complemented("?") + le(7, 4) + le(7, 4);
  b += std::string("\x00\x00", 2) + le(5, 2) + complemented("b.dll") + le(9, 2) +
       complemented("plugins\\x") + le(0xFFFFFFFF, 4) + le(3, 4);
  return b;
}

TEST(UpdateStateFileTest, WritesTheFormatByteForByteAndReadsItBack) {
  TNUpdate update;
  ASSERT_TRUE(update.takeLists(109, "base", "a.exe;b.dll;", "?;plugins\\x;"));
  update.started = true;
  update.files[0]->downloaded = true;
  update.files[0]->size = 7;
  update.files[0]->held = 7;
  update.files[1]->held = 3;
  MemoryWriter out;
  ASSERT_TRUE(update.write(out));
  const std::string bytes(out.bytes().begin(), out.bytes().end());
  EXPECT_EQ(bytes, expectedBytes());

  // Any non-zero flag byte reads as yes; the rest comes back as written.
  std::string flagged = bytes;
  // Offset 23 is the started flag; writing 7 there checks that any non-zero value reads as true.
  flagged[23] = 7;
  MemoryReader in({reinterpret_cast<const std::uint8_t*>(flagged.data()), flagged.size()});
  TNUpdate read;
  ASSERT_EQ(read.read(in), ReadStatus::Ok);
  EXPECT_TRUE(read.started);
  MemoryWriter again;
  ASSERT_TRUE(read.write(again));
  // Writing the state back yields the original bytes, so the flag is stored as 1 again and every
  // other field round-trips.
  EXPECT_EQ(std::string(again.bytes().begin(), again.bytes().end()), bytes);
}

TEST(UpdateStateFileTest, ABadFileLeavesTheStateAsItWas) {
  const std::string good = expectedBytes();
  std::string otherVersion = good;
  // Offset 17 is the low byte of the format version, so 2 makes the file an unknown version.
  otherVersion[17] = 2;
  // Keeps the bytes up to the file count at offset 65, sets the count to 0x7FFFFFFF and supplies
  // no records for it.
  std::string hugeCount = good.substr(0, 65) + std::string("\xFF\xFF\xFF\x7F", 4);
  struct Case {
    std::string name;
    std::string bytes;
    ReadStatus status;
  };
  // A wrong magic or version gives WrongFormat; a short file, trailing bytes or an oversized count
  // give Damaged.
  const std::vector<Case> cases = {
      {"foreign magic", "\x0F\x00Tavo_AutoUpdatX\x01\x00", ReadStatus::WrongFormat},
      {"other version", otherVersion, ReadStatus::WrongFormat},
      {"cut short", good.substr(0, good.size() - 3), ReadStatus::Damaged},
      {"bytes after", good + "x", ReadStatus::Damaged},
      {"count beyond the file", hugeCount, ReadStatus::Damaged},
  };
  for (const Case& c : cases) {
    TNUpdate update;
    // Loading known state first lets each case check that a failed read leaves version 5 and file
    // "k" in place.
    ASSERT_TRUE(update.takeLists(5, "kept", "k;", "?;"));
    MemoryReader in({reinterpret_cast<const std::uint8_t*>(c.bytes.data()), c.bytes.size()});
    EXPECT_EQ(update.read(in), c.status) << c.name;
    EXPECT_EQ(update.newVersion, 5) << c.name;
    ASSERT_EQ(update.files.size(), 1U) << c.name;
    EXPECT_EQ(update.files[0]->name.view(), "k") << c.name;
  }
}

TEST(UpdatePathsTest, OnlyPlainNamesAndRelativeFoldersAreAccepted) {
  // Rejected: parent references, absolute paths, a drive prefix, "." and the empty name.
  for (const std::string_view bad : {"../x", "/etc/x", "a\\..\\..\\x", "..", ".", "", "c:x"}) {
    EXPECT_FALSE(online::isPlainName(bad)) << bad;
  }
  EXPECT_TRUE(online::isPlainName("a b.dll"));
  // Folders fail on climbing, a leading separator, a drive, or an empty component between two
  // backslashes.
  for (const std::string_view bad : {"..", "plugins\\..\\..", "\\etc", "/etc", "a\\\\b", "C:\\x"}) {
    EXPECT_FALSE(online::targetComponents(bad)) << bad;
  }
  // "?" gives no components, and a trailing backslash adds no empty component.
  EXPECT_EQ(online::targetComponents("?"), std::vector<std::string>{});
  EXPECT_EQ(online::targetComponents("plugins\\x\\"), (std::vector<std::string>{"plugins", "x"}));
}

TEST(UpdateManifestTest, OnlyTheKeysSignatureOverTheWholeListIsAccepted) {
  online::UpdatePublicKey key{};
  online::UpdateSecretKey secret{};
  online::makeUpdateKeys(key, secret);
  online::UpdatePublicKey otherKey{};
  online::UpdateSecretKey otherSecret{};
  // A second key pair gives a valid signature that must still fail against the wrong key.
  online::makeUpdateKeys(otherKey, otherSecret);
  EXPECT_EQ(online::publicKeyOf(secret), key);

  online::UpdateManifest manifest;
  manifest.version = 109;
  // The folder "plugins\\x" sits in the body as written; a name containing a space is accepted.
  manifest.files.push_back({std::string(64, 'a'), 7, "?", "a b.exe"});
  manifest.files.push_back({std::string(64, 'b'), 0, "plugins\\x", "b.dll"});
  const std::optional<std::string> body = online::manifestBody(manifest);
  ASSERT_TRUE(body);
  const std::string signedText = online::signManifest(*body, secret);

  // Preset to Malformed so that seeing None proves verifyManifest wrote the field.
  online::ManifestProblem problem = online::ManifestProblem::Malformed;
  const auto read = online::verifyManifest(signedText, key, &problem);
  ASSERT_TRUE(read);
  EXPECT_EQ(problem, online::ManifestProblem::None);
  EXPECT_EQ(read->version, 109);
  ASSERT_EQ(read->files.size(), 2U);
  EXPECT_EQ(read->files[0].name, "a b.exe");
  // find treats "?" and "" as one folder, but "plugins" does not match the folder "plugins\\x".
  EXPECT_NE(read->find("", "a b.exe"), nullptr) << "\"?\" and empty name one folder";
  EXPECT_EQ(read->find("plugins", "b.dll"), nullptr);

  std::string tampered = signedText;
  // Changes the first file's size from 7 to 8 after signing, so the signature no longer covers the
  // text.
  tampered.replace(tampered.find("7 ?"), 1, "8");
  // A correct signature over a body with another header still yields Malformed.
  const std::string badHeader = online::signManifest("velmora-update-manifest 2\n", secret);
  struct Case {
    std::string name;
    std::string text;
    online::UpdatePublicKey key;
    online::ManifestProblem problem;
  };
  const std::vector<Case> cases = {
      {"unsigned", *body, key, online::ManifestProblem::Unsigned},
      {"tampered", tampered, key, online::ManifestProblem::BadSignature},
      {"another key", signedText, otherKey, online::ManifestProblem::BadSignature},
      {"signed but foreign", badHeader, key, online::ManifestProblem::Malformed},
      {"line after the signature", signedText + "file x\n", key, online::ManifestProblem::Unsigned},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(online::verifyManifest(c.text, c.key, &problem)) << c.name;
    EXPECT_EQ(problem, c.problem) << c.name;
  }
}

}  // namespace
}  // namespace velmora
