#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/RuntimeError.h"

namespace pelk::test {

// A call that must throw RuntimeError with number, its description holding
// mention (the operation and the path, or a part of them).
struct FailureCase {
  const char* what;
  std::function<void()> act;
  std::int32_t number;
  std::string mention;
};

// Runs every case; one that does not fail so is a test failure naming it.
inline void ExpectFailures(const std::vector<FailureCase>& cases) {
  for (const FailureCase& c : cases) {
    try {
      c.act();
      ADD_FAILURE() << c.what << ": no failure";
    } catch (const RuntimeError& error) {
      EXPECT_EQ(error.number(), c.number) << c.what << ": " << error.description();
      EXPECT_NE(error.description().find(c.mention), std::string::npos) << c.what << ": " << error.description();
    }
  }
}

}  // namespace pelk::test
