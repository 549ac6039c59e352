/*
 * Checks on Windows that InstanceLock::TryAcquire grants one holder per folder, however the
 * folder's path is written. The same folder in capitals or with a trailing backslash counts as
 * taken, while a second folder is free, and dropping the holder frees the first folder again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "platform/InstanceLock.h"
#include "support/TempDir.h"

namespace pelk {
namespace {

TEST(WinInstanceLockTest, OneHolderPerFolderHoweverItIsWritten) {
  test::TempDir first;
  test::TempDir second;
  std::string upper = first.path();
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });

  auto held = InstanceLock::TryAcquire(first.path());
  ASSERT_NE(held, nullptr);
  EXPECT_TRUE(held->held());
  EXPECT_EQ(InstanceLock::TryAcquire(first.path()), nullptr);
  EXPECT_EQ(InstanceLock::TryAcquire(upper), nullptr) << "Windows folder names have no case";
  EXPECT_EQ(InstanceLock::TryAcquire(first.path() + "\\"), nullptr) << "a trailing backslash names it too";
  // The lock returned here is a temporary, destroyed at the end of the statement, so it does not
  // affect the rest of the test.
  EXPECT_NE(InstanceLock::TryAcquire(second.path()), nullptr) << "another folder is free";

  // Destroying the holder releases the lock, which lets the next acquire succeed.
  held.reset();
  EXPECT_NE(InstanceLock::TryAcquire(first.path()), nullptr);
}

}  // namespace
}  // namespace pelk
