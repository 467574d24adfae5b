/*
 * Tests the base I/O layer across several groups. MemoryWriter and MemoryReader are checked for
 * little-endian numbers, failure that stays recorded, and the canHold guard; FileReader, which
 * reads through windows, is compared step by step against a MemoryReader over the same bytes. File
 * headers are checked in both their written and read forms. The atomic file functions must replace
 * a target only on commit, keep the previous file when permissions or a size limit make writing
 * fail, and give private modes. They must also refuse to replace on commitNew and clear
 * temporaries left by writers that were killed. POSIX calls such as fork, pipe and setrlimit tie
 * the tests to such systems.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <fstream>

#include "core/base/atomicfile.h"
#include "core/base/binaryreader.h"
#include "core/base/binarywriter.h"
#include "core/base/fileheader.h"
#include "support/tempdir.h"

namespace velmora {
namespace {

// Reads the whole file as binary; a file that is missing gives an empty string.
std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(BinaryStreamsTest, LittleEndianNumbersOfEveryWidth) {
  MemoryWriter out;
  // Written low byte first: 0x11223344 becomes 44 33 22 11.
  out.writeUnsigned(0x11223344, 4);
  out.writeUnsigned(0xAABBCC, 3);
  out.writeUnsigned(0x1234, 2);
  out.writeUnsigned(0x1FF, 1);  // truncated to the low byte
  out.i32(-1);
  EXPECT_EQ(out.bytes(), (std::vector<std::uint8_t>{0x44, 0x33, 0x22, 0x11, 0xCC, 0xBB, 0xAA, 0x34,
                                                    0x12, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
  MemoryReader in(out.bytes());
  EXPECT_EQ(in.readUnsigned(4), 0x11223344u);
  EXPECT_EQ(in.readUnsigned(3), 0xAABBCCu);
  // The bytes 34 12 read back as 0x1234.
  EXPECT_EQ(in.u16(), 0x1234);
  EXPECT_EQ(in.u8(), 0xFF);
  EXPECT_EQ(in.i32(), -1);
  EXPECT_TRUE(in.ok());
  EXPECT_EQ(in.remaining(), 0u);
}

TEST(BinaryStreamsTest, ReadingPastTheEndFailsForGoodAndYieldsZeros) {
  const std::vector<std::uint8_t> bytes{0x01, 0x02, 0x03};
  MemoryReader in(bytes);
  // The bytes 01 02 read as 0x0201, low byte first.
  EXPECT_EQ(in.u16(), 0x0201);
  EXPECT_EQ(in.u32(), 0u) << "only one byte was left";
  EXPECT_FALSE(in.ok());
  EXPECT_EQ(in.u8(), 0) << "a failed reader never yields file bytes again";
  EXPECT_FALSE(in.ok());
}

TEST(BinaryStreamsTest, CanHoldGuardsCountsBeforeAllocation) {
  const std::vector<std::uint8_t> bytes(10);
  MemoryReader in(bytes);
  // 5 items of 2 bytes fit in 10 bytes; 6 items, needing 12 bytes, do not.
  EXPECT_TRUE(in.canHold(5, 2));
  EXPECT_FALSE(in.canHold(6, 2));
  EXPECT_FALSE(in.canHold(0xFFFFFFFFu, 4));
}

TEST(BinaryStreamsTest, FileReaderKnowsItsSize) {
  test::TempDir dir;
  const auto file = dir / "data.bin";
  std::ofstream(file, std::ios::binary) << "abcd";
  auto in = FileReader::open(file);
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(in->size(), 4u);
  // "abcd" read low byte first gives 0x64636261, and nothing is left for the u8 that follows.
  EXPECT_EQ(in->u32(), 0x64636261u);
  in->u8();
  EXPECT_FALSE(in->ok());
  EXPECT_EQ(FileReader::open(dir / "missing"), nullptr);
  EXPECT_EQ(FileReader::open(dir.path()), nullptr) << "a folder is not a file";
}

TEST(BinaryStreamsTest, FileReaderReadsAcrossItsWindowsLikeMemory) {
  test::TempDir dir;
  std::vector<std::uint8_t> bytes(200003);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // A varying pattern, so a read from the wrong offset shows up as a mismatch.
    bytes[i] = static_cast<std::uint8_t>(i * 31 + i / 251);
  }
  const auto file = dir / "big.bin";
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  auto fromFile = FileReader::open(file);
  ASSERT_NE(fromFile, nullptr);
  MemoryReader fromMemory(bytes);
  // Odd sizes and skips walk over every window boundary of the file reader.
  for (int step = 0; fromMemory.remaining() > 0; ++step) {
    // Kinds 0 to 2 read numbers 2 to 4 bytes wide, kind 3 skips up to 70001 bytes, and kind 4
    // reads blocks of up to 9999 bytes.
    const int kind = step % 5;
    if (kind == 3) {
      const std::uint64_t n = std::min<std::uint64_t>(fromMemory.remaining(), 70001);
      ASSERT_TRUE(fromFile->skip(n));
      ASSERT_TRUE(fromMemory.skip(n));
    } else if (kind == 4) {
      std::vector<std::uint8_t> a(std::min<std::uint64_t>(fromMemory.remaining(), 9999));
      std::vector<std::uint8_t> b(a.size());
      ASSERT_TRUE(fromFile->read(a.data(), a.size()));
      ASSERT_TRUE(fromMemory.read(b.data(), b.size()));
      ASSERT_EQ(a, b);
    } else {
      // The width is clamped at the tail so the last read never runs past the end.
      const int width = std::min<int>(kind + 2, static_cast<int>(fromMemory.remaining()));
      ASSERT_EQ(fromFile->readUnsigned(width), fromMemory.readUnsigned(width)) << step;
    }
    ASSERT_EQ(fromFile->position(), fromMemory.position());
  }
  // At the end a read gives 0 and marks the reader failed.
  EXPECT_EQ(fromFile->u8(), 0);
  EXPECT_FALSE(fromFile->ok());
  fromFile->rewind();
  EXPECT_FALSE(fromFile->ok()) << "a failure stays recorded";
  auto again = FileReader::open(file);
  // Skips to two bytes before the end; the u16 combines them low byte first. rewind on a healthy
  // reader then restarts at byte 0.
  ASSERT_TRUE(again->skip(bytes.size() - 2));
  EXPECT_EQ(again->u16(),
            static_cast<std::uint16_t>(bytes[bytes.size() - 2] | (bytes[bytes.size() - 1] << 8)));
  ASSERT_TRUE(again->rewind());
  EXPECT_EQ(again->u8(), bytes[0]);
}

TEST(FileHeaderTest, WritesAndReadsBothForms) {
  MemoryWriter out;
  // Layout: u16 magic length, the magic, u16 version, then u16 appId.
  writeFileHeader(out, "ABC", 2, 4);
  EXPECT_EQ(out.bytes(),
            (std::vector<std::uint8_t>{0x03, 0x00, 'A', 'B', 'C', 0x02, 0x00, 0x04, 0x00}));
  MemoryReader in(out.bytes());
  std::uint16_t appId = 0;
  EXPECT_EQ(readFileHeader(in, "ABC", appId), 2);
  EXPECT_EQ(appId, 4);
}

TEST(FileHeaderTest, WrongMagicGivesZeroAndStopsAfterTheStoredMagic) {
  MemoryWriter out;
  writeFileHeader(out, "ABC", 2);
  MemoryReader in(out.bytes());
  std::uint16_t appId = 77;
  EXPECT_EQ(readFileHeader(in, "ABD", appId), 0);
  EXPECT_EQ(appId, 77);
  // Position 5 is 2 length bytes plus the 3 stored magic bytes; the reader stays ok.
  EXPECT_EQ(in.position(), 5u);
  EXPECT_TRUE(in.ok());
}

TEST(FileHeaderTest, StoredMagicIsComparedAsTerminatedText) {
  // The stored length is 5, but the magic ends at its zero byte, so "ABC" matches and 07 00 gives
  // version 7.
  const std::vector<std::uint8_t> bytes{0x05, 0x00, 'A', 'B', 'C', 0x00, 'Z', 0x07, 0x00};
  MemoryReader in(bytes);
  EXPECT_EQ(readFileHeader(in, "ABC"), 7);
  MemoryReader shortMagic(bytes);
  EXPECT_EQ(readFileHeader(shortMagic, "AB"), 0);
}

TEST(FileHeaderTest, TruncatedHeaderIsNotAVersion) {
  const std::vector<std::uint8_t> bytes{0x03, 0x00, 'A', 'B', 'C', 0x02};
  MemoryReader in(bytes);
  // The version has only one of its two bytes, so no version is returned and the reader fails.
  EXPECT_EQ(readFileHeader(in, "ABC"), 0);
  EXPECT_FALSE(in.ok());
}

TEST(AtomicFileTest, ReplacesTheTargetOnlyOnCommit) {
  test::TempDir dir;
  const auto file = dir / "target.dat";
  std::ofstream(file, std::ios::binary) << "old";
  {
    AtomicFileWriter out(file);
    ASSERT_TRUE(out.isOpen());
    out.write("new content", 11);
    EXPECT_EQ(slurp(file), "old") << "nothing changes before commit";
  }  // abandoned
  EXPECT_EQ(slurp(file), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1)
      << "the temporary is removed";

  AtomicFileWriter out(file);
  out.write("new content", 11);
  ASSERT_TRUE(out.commit());
  EXPECT_EQ(slurp(file), "new content");
}

TEST(AtomicFileTest, LargeWritesArriveWhole) {
  test::TempDir dir;
  std::string big(200000, '\0');
  for (std::size_t i = 0; i < big.size(); ++i) {
    big[i] = static_cast<char>(i * 7);
  }
  AtomicFileWriter out(dir / "big.dat");
  out.write(big.data(), 10);
  // The second write is far larger than the first; the committed file must hold both parts in
  // order.
  out.write(big.data() + 10, big.size() - 10);
  ASSERT_TRUE(out.commit());
  EXPECT_EQ(slurp(dir / "big.dat"), big);
}

TEST(AtomicFileTest, FailedWriteLeavesThePreviousFile) {
  test::TempDir dir;
  const auto file = dir / "target.dat";
  std::ofstream(file, std::ios::binary) << "old";
  AtomicFileWriter out(file);
  out.write("partial", 7);
  // After fail(), commit refuses and the target is not replaced.
  out.fail();  // as a format writer does when it refuses a value
  EXPECT_FALSE(out.commit());
  EXPECT_EQ(slurp(file), "old");
}

TEST(AtomicFileTest, UnwritableFolderReportsFailure) {
  // The check is skipped for root, since read-only permissions would not stop its writes.
  if (geteuid() == 0) {
    GTEST_SKIP() << "root may write anywhere";
  }
  test::TempDir dir;
  const auto file = dir / "target.dat";
  std::ofstream(file, std::ios::binary) << "old";
  // With only read and search left on the folder, no temporary can be created beside the target.
  std::filesystem::permissions(
      dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  std::string error;
  EXPECT_FALSE(writeFileAtomically(file, "new", 3, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(slurp(file), "old");
}

TEST(AtomicFileTest, FullDiskReportsFailureAndKeepsThePreviousFile) {
  test::TempDir dir;
  const auto file = dir / "target.dat";
  std::ofstream(file, std::ios::binary) << "old";
  // A file size limit makes the kernel refuse writes the way a full disk does.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit previous{};
  getrlimit(RLIMIT_FSIZE, &previous);
  rlimit limited = previous;
  // 4096 bytes is far below the 100000-byte write.
  limited.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  const std::string big(100000, 'x');
  std::string error;
  const bool written = writeFileAtomically(file, big.data(), big.size(), &error);
  // The limit and handler are restored before any check, so a failing expectation cannot leave
  // them set for later tests.
  setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_FALSE(written);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(slurp(file), "old");
  // Only the target remains; the temporary is gone.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(AtomicFileTest, CopiesAFileByteForByteOrLeavesTheTargetAsItWas) {
  test::TempDir dir;
  std::string bytes(300000, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    bytes[i] = static_cast<char>((i * 7919) >> 3);
  }
  const auto source = dir / "source.dat";
  const auto target = dir / "target.dat";
  std::ofstream(source, std::ios::binary) << bytes;
  std::ofstream(target, std::ios::binary) << "old";

  // A missing source and a folder as source each fail without touching the target.
  EXPECT_FALSE(copyFileAtomically(dir / "missing.dat", target));
  EXPECT_FALSE(copyFileAtomically(dir.path(), target)) << "a folder is no file to copy";
  EXPECT_EQ(slurp(target), "old");

  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit previous{};
  getrlimit(RLIMIT_FSIZE, &previous);
  rlimit limited = previous;
  // The limit is below the 300000-byte source, so the copy must fail partway.
  limited.rlim_cur = 100000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  std::string error;
  const bool copiedToAFullDisk = copyFileAtomically(source, target, &error);
  setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_FALSE(copiedToAFullDisk);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(slurp(target), "old");
  // Two entries, source and target: no temporary is left.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);

  ASSERT_TRUE(copyFileAtomically(source, target));
  EXPECT_EQ(slurp(target), bytes);
}

unsigned modeOf(const std::filesystem::path& path) {
  struct stat info {};
  // Keeps the permission, setuid, setgid and sticky bits; 0 when stat fails.
  return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// The program's files hold personal data and password verifiers: they are the user's alone, and
// a file replaced keeps its permission only where that is stricter.
TEST(AtomicFileTest, FilesAreTheUsersAloneAndAReplacedFileKeepsOnlyAStricterMode) {
  test::TempDir dir;
  const auto file = dir / "data.dat";
  ASSERT_TRUE(writeFileAtomically(file, "a", 1));
  EXPECT_EQ(modeOf(file), 0600u) << "a new file";
  struct Case {
    unsigned before;
    unsigned asked;
    unsigned after;
  };
  // Each case here gives the bitwise and of before and asked: 0400 with 0600 gives 0400, and 0600
  // with 0644 gives 0600.
  for (const Case& c : {Case{0644, 0600, 0600}, Case{0666, 0600, 0600}, Case{0600, 0600, 0600},
                        Case{0400, 0600, 0400}, Case{0640, 0600, 0600}, Case{0644, 0644, 0644},
                        Case{0600, 0644, 0600}}) {
    // to_string prints decimal, so a mode such as 0644 shows as 420 in the trace.
    SCOPED_TRACE(std::to_string(c.before) + " written with " + std::to_string(c.asked));
    ASSERT_EQ(chmod(file.c_str(), c.before), 0);
    ASSERT_TRUE(writeFileAtomically(file, "b", 1, nullptr, c.asked));
    EXPECT_EQ(modeOf(file), c.after);
  }

  // A copy (a backup, a cover) is private whatever its source allows.
  const auto source = dir / "open.dat";
  std::ofstream(source) << "source";
  ASSERT_EQ(chmod(source.c_str(), 0644), 0);
  ASSERT_TRUE(copyFileAtomically(source, dir / "copy.dat"));
  EXPECT_EQ(modeOf(dir / "copy.dat"), 0600u);

  // Folders the program makes are its user's alone; one that exists keeps its permission.
  const auto nested = dir / "Orvanta" / "Velmora 1" / "Users";
  ASSERT_TRUE(makePrivateFolders(nested));
  // Both the deepest folder and the topmost one it created get 0700.
  EXPECT_EQ(modeOf(nested), 0700u);
  EXPECT_EQ(modeOf(dir / "Orvanta"), 0700u);
  ASSERT_EQ(chmod(nested.c_str(), 0750), 0);
  ASSERT_TRUE(makePrivateFolders(nested));
  // A folder that already exists keeps its 0750.
  EXPECT_EQ(modeOf(nested), 0750u);
  // A path below a regular file cannot be made.
  EXPECT_FALSE(makePrivateFolders(file / "below-a-file"));
}

TEST(AtomicFileTest, ANewFileNeverTakesTheNameOfOneThatExists) {
  test::TempDir dir;
  const auto file = dir / "key";
  AtomicFileWriter first(file);
  first.write("first", 5);
  ASSERT_TRUE(first.commitNew());
  // alreadyExists tells a refusal over an existing file apart from other failures.
  EXPECT_FALSE(first.alreadyExists());

  AtomicFileWriter second(file);
  second.write("second", 6);
  // commitNew refuses to replace an existing file.
  EXPECT_FALSE(second.commitNew());
  EXPECT_TRUE(second.alreadyExists());
  EXPECT_EQ(slurp(file), "first");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1)
      << "no temporary is left";
}

// A process that is gone: a child that has ended and been waited for.
pid_t endedProcess() {
  // waitpid reaps the child so that it does not linger as a zombie.
  const pid_t child = fork();
  if (child == 0) {
    _exit(0);
  }
  waitpid(child, nullptr, 0);
  return child;
}

TEST(AtomicFileTest, ASaveKilledWhileWritingLeavesNothingForGood) {
  test::TempDir dir;
  const auto file = dir / "catalogue.dtb";
  std::ofstream(file, std::ios::binary) << "old";
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t writer = fork();
  ASSERT_GE(writer, 0);
  // The child writes, signals the parent, then keeps writing and pauses. SIGKILL means its
  // destructor never runs, so its temporary is left behind.
  if (writer == 0) {
    AtomicFileWriter out(file);
    const std::string block(1 << 20, 'x');
    out.write(block.data(), block.size());
    (void)::write(ready[1], "w", 1);
    for (;;) {
      out.write(block.data(), block.size());
      pause();
    }
  }
  char byte = 0;
  // Blocks until the child has written.
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  kill(writer, SIGKILL);
  waitpid(writer, nullptr, 0);
  close(ready[0]);
  close(ready[1]);

  // A named temporary of an older run that was killed, one of a writer that still runs, and
  // a file that only looks alike.
  const auto stale = dir / (".catalogue.dtb.tmp-" + std::to_string(endedProcess()) + "-0-7");
  const auto running = dir / (".catalogue.dtb.tmp-" + std::to_string(getppid()) + "-0-7");
  const auto foreign = dir / ".catalogue.dtb.tmp-notes";
  for (const auto& path : {stale, running, foreign}) {
    std::ofstream(path, std::ios::binary) << "partial";
  }

  // Writing must clear temporaries whose process is gone, including the killed child's, and keep
  // the other two.
  ASSERT_TRUE(writeFileAtomically(file, "new", 3));
  EXPECT_EQ(slurp(file), "new");
  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_TRUE(std::filesystem::exists(running));
  EXPECT_TRUE(std::filesystem::exists(foreign));
  // Three entries remain: the target, the running writer's temporary and the look-alike.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3)
      << "the killed writer left no temporary of its own";
}

}  // namespace
}  // namespace velmora
