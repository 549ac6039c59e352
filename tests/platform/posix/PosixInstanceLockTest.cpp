#include <gtest/gtest.h>

#include <filesystem>

#include "platform/InstanceLock.h"
#include "support/TempDir.h"

namespace pelk {
namespace {

TEST(PosixInstanceLockTest, OneHolderPerFolderUntilReleased) {
  test::TempDir first;
  test::TempDir second;

  auto held = InstanceLock::TryAcquire(first.path());
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(InstanceLock::TryAcquire(first.path()), nullptr);
  EXPECT_EQ(InstanceLock::TryAcquire(first.path() + "/."), nullptr) << "the same folder by another path";
  EXPECT_NE(InstanceLock::TryAcquire(second.path()), nullptr) << "another folder is free";

  held.reset();
  EXPECT_NE(InstanceLock::TryAcquire(first.path()), nullptr);
}

// Only those who may change the installation can create the lock, and only
// its owner can open it to hold it: no other local user can lock the
// launcher out, as they could with a fixed name in a shared folder.
TEST(PosixInstanceLockTest, LivesInTheFolderReadableByItsOwnerOnly) {
  test::TempDir app;
  const auto held = InstanceLock::TryAcquire(app.path());
  ASSERT_NE(held, nullptr);
  EXPECT_TRUE(held->held());
  const auto file = app.Native(kInstanceLockName);
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(PosixInstanceLockTest, ALinkPlantedAsTheLockIsNotFollowed) {
  test::TempDir app;
  test::TempDir elsewhere;
  std::filesystem::create_symlink(elsewhere.Native("target"), app.Native(kInstanceLockName));
  const auto lock = InstanceLock::TryAcquire(app.path());
  ASSERT_NE(lock, nullptr) << "the launcher still starts";
  EXPECT_FALSE(lock->held()) << "so the start-up clean-up does not run";
  EXPECT_FALSE(std::filesystem::exists(elsewhere.Native("target")));
}

}  // namespace
}  // namespace pelk
