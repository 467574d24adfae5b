#include "platform/qtregistry.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QStandardPaths>

namespace velmora::platform {
namespace {

// A removed account takes its registry key with it: the file goes, and nothing of it is read
// again, while the keys of the program and of other accounts stay.
TEST(QtRegistryTest, RemovingAKeyDeletesItsFileAndOnlyThat) {
  QtRegistry registry;
  const std::string jana = "Software\\Orvanta\\Velmora 1 [jana]";
  const std::string petr = "Software\\Orvanta\\Velmora 1 [petr]";
  ASSERT_TRUE(registry.writeString(jana, "MediaListFile", "/doma/jana.dtb"));
  ASSERT_TRUE(registry.writeInteger(jana, "SavingType", 0));
  ASSERT_TRUE(registry.writeString(petr, "MediaListFile", "/doma/petr.dtb"));
  const QString file = QSettings(QSettings::IniFormat, QSettings::UserScope,
                                 QStringLiteral("Orvanta"), QStringLiteral("Velmora 1 [jana]"))
                           .fileName();
  ASSERT_TRUE(QFile::exists(file));
  ASSERT_TRUE(file.startsWith(QStandardPaths::writableLocation(QStandardPaths::ConfigLocation)))
      << file.toStdString() << " lies in the test's own folders";

  EXPECT_TRUE(registry.removeKey(jana));
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_FALSE(registry.keyExists(jana));
  EXPECT_FALSE(registry.readString(jana, "MediaListFile"));
  EXPECT_FALSE(registry.readInteger(jana, "SavingType"));
  EXPECT_EQ(registry.readString(petr, "MediaListFile"), "/doma/petr.dtb");
  EXPECT_TRUE(registry.removeKey(jana)) << "a key that is gone is removed";
}

}  // namespace
}  // namespace velmora::platform
