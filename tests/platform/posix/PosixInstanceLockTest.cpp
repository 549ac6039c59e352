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

}  // namespace
}  // namespace pelk
