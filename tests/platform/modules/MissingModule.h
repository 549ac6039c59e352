#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/AppFolder.h"
#include "platform/ErrorNumbers.h"
#include "platform/RuntimeError.h"

namespace pelk::test {

inline constexpr char kMissingModule[] = "pelk-no-such-module";

// Runs call, named name, twice: a module that is not there fails each call
// with the same clear error naming its path, and stays failing when asked
// again.
inline void ExpectMissingModuleError(const char* name, const std::function<void()>& call) {
  for (int attempt = 1; attempt <= 2; ++attempt) {
    try {
      call();
      ADD_FAILURE() << name << " went through without its module";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number(), err::kCannotCreateObject) << name;
      EXPECT_EQ(e.description().rfind("Load module '" + ApplicationFolder(), 0), 0u) << e.description();
      EXPECT_NE(e.description().find(std::string(kMissingModule) + "': "), std::string::npos) << e.description();
    }
  }
}

}  // namespace pelk::test
