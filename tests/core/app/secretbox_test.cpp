#include "core/app/secretbox.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/tempdir.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::slurp;

unsigned modeOf(const fs::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

class SecretBoxTest : public testing::Test {
 protected:
  test::TempDir dir;
  // Where the program keeps its key: a folder of the user's configuration folder.
  fs::path key = dir / "config" / "Orvanta" / "Velmora 1.key";
};

TEST_F(SecretBoxTest, TheKeyIsMadeOnceForThisUserAloneAndOpensWhatItSealed) {
  std::vector<std::string> problems;
  SodiumSecretBox box(key, [&problems](const std::string& text) { problems.push_back(text); });
  EXPECT_FALSE(box.unprotect("$vbox1$AAAA"));
  EXPECT_FALSE(fs::exists(key)) << "opening a value never makes a key";

  const auto sealed = box.protect("Heslo1");
  ASSERT_TRUE(sealed);
  EXPECT_TRUE(SecretBox::isProtected(*sealed));
  EXPECT_EQ(modeOf(key), 0600u);
  EXPECT_EQ(modeOf(key.parent_path()), 0700u);
  const std::string bytes = slurp(key);

  SodiumSecretBox again(key);
  EXPECT_EQ(again.unprotect(*sealed), "Heslo1");
  EXPECT_TRUE(again.protect("Jine2"));
  EXPECT_EQ(slurp(key), bytes) << "an existing key is used, never made again";
  EXPECT_TRUE(problems.empty());
  EXPECT_TRUE(again.keyProblem().empty());
}

// A key that is there but cannot be read is not a missing key: the passwords sealed with it must
// not be lost to a new one. It is reported once and replaced by nothing; repaired, it opens them
// again.
TEST_F(SecretBoxTest, AKeyThatCannotBeReadIsReportedAndNeverReplaced) {
  const bool root = geteuid() == 0;
  std::string sealed;
  {
    SodiumSecretBox box(key);
    sealed = box.protect("Heslo1").value();
  }
  const std::string bytes = slurp(key);
  const fs::path kept = dir / "kept.key";
  fs::copy_file(key, kept);

  struct Case {
    const char* what;
    std::function<void()> spoil;
    std::function<bool()> unchanged;
    bool unprivileged;  // checked in a process that may not read what it does not own
  };
  const auto isFileWithBytes = [&](const std::string& expected) {
    return [&, expected] {
      return fs::is_regular_file(fs::symlink_status(key)) && slurp(key) == expected;
    };
  };
  const Case cases[] = {
      {"a folder in its place",
       [&] {
         fs::remove(key);
         fs::create_directory(key);
       },
       [&] { return fs::is_directory(fs::symlink_status(key)); }, false},
      {"a link that leads only to itself",
       [&] {
         fs::remove(key);
         fs::create_symlink(key.filename(), key);
       },
       [&] { return fs::is_symlink(fs::symlink_status(key)); }, false},
      {"a damaged key", [&] { std::ofstream(key, std::ios::binary | std::ios::trunc) << "kratky"; },
       isFileWithBytes("kratky"), false},
      {"a key its user may not read", [&] { fs::permissions(key, fs::perms::none); },
       [&] { return modeOf(key) == 0 && slurp(key) == bytes; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(key);
    fs::copy_file(kept, key);
    fs::permissions(key, fs::perms::owner_read | fs::perms::owner_write);
    c.spoil();

    // What a run of the program does with the key: seal a new password, open an old one.
    const auto run = [&](std::vector<std::string>& problems) {
      SodiumSecretBox box(key, [&problems](const std::string& text) { problems.push_back(text); });
      const bool sealedNew = box.protect("Nove12").has_value();
      const bool openedOld = box.unprotect(sealed).has_value();
      return !sealedNew && !openedOld;
    };
    if (c.unprivileged && root) {
      // Root reads every file: the run goes on in a child that has given up root, in folders it
      // owns, so that only the key's own permission stands in its way.
      for (const fs::path& folder : {dir.path(), dir / "config", key.parent_path(), key}) {
        ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
      }
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        std::vector<std::string> problems;
        const bool refused = setgid(65534) == 0 && setuid(65534) == 0 && run(problems);
        _exit(refused && problems.size() == 1 ? 0 : 1);
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
          << "sealed or opened without its key, or not reported once";
    } else {
      std::vector<std::string> problems;
      EXPECT_TRUE(run(problems)) << "sealed or opened without its key";
      ASSERT_EQ(problems.size(), 1u) << "told once, not for every password";
      EXPECT_NE(problems[0].find(key.string()), std::string::npos) << problems[0];
      EXPECT_EQ(problems[0].rfind("Soubor s klíčem k uloženým heslům nelze přečíst:\n", 0), 0u);
    }
    EXPECT_TRUE(c.unchanged()) << "the key was replaced";

    // Repaired, the old key opens what it sealed.
    fs::remove_all(key);
    fs::copy_file(kept, key);
    SodiumSecretBox repaired(key);
    EXPECT_EQ(repaired.unprotect(sealed), "Heslo1");
  }
}

}  // namespace
}  // namespace velmora
