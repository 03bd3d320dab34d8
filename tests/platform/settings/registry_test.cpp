/*
 * Registry reads keys from a registry.ini in the folder it is given: each section names a root and
 * a key path, and its lines hold the key's values. Section and value names match regardless of
 * case, and a missing file, key or value gives nullopt.
 */
#include "platform/settings/registry.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace ombrel {
namespace {

using testing::TempDir;

constexpr uint32_t kAccessMask = 0x2003F;

TEST(IniRegistry, OpensKeysAndReadsValues) {
  TempDir windir;
  // The second section is all lowercase and puts spaces around '=', so the lookups below show that
  // both are ignored.
  windir.Write("registry.ini",
               "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\n"
               "PATH=/usr/bin/sysinfo\n"
               "[hkey_local_machine\\software\\microsoft\\shared tools location]\n"
               "MSINFO = /opt/msinfo\n");
  const Registry registry(windir.path().string());

  const auto key = registry.OpenKey(kHkeyLocalMachine, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", kAccessMask);
  ASSERT_NE(key, std::nullopt);
  EXPECT_EQ(key->Value("PATH"), "/usr/bin/sysinfo");
  EXPECT_EQ(key->Value("path"), "/usr/bin/sysinfo");
  EXPECT_EQ(key->Value("MISSING"), std::nullopt);

  // An access mask of 0 still opens the key.
  const auto location = registry.OpenKey(kHkeyLocalMachine, "SOFTWARE\\Microsoft\\Shared Tools Location", 0);
  ASSERT_NE(location, std::nullopt);
  EXPECT_EQ(location->Value("MSINFO"), "/opt/msinfo");

  EXPECT_EQ(registry.OpenKey(kHkeyLocalMachine, "SOFTWARE\\Nothing", kAccessMask), std::nullopt);
  EXPECT_EQ(registry.OpenKey(0x80000001U, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", kAccessMask), std::nullopt);
}

TEST(IniRegistry, NoFileMeansNoKey) {
  TempDir windir;
  // An empty folder has no registry.ini, and that is no error: each key is simply absent.
  const Registry registry(windir.path().string());
  EXPECT_EQ(registry.OpenKey(kHkeyLocalMachine, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", kAccessMask),
            std::nullopt);
}

}  // namespace
}  // namespace ombrel
