#include "core/export_guard.hpp"

#include <Standard_DomainError.hxx>
#include <StdFail_NotDone.hxx>
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

namespace meshford {
namespace {

TEST(ExportGuard, ReturnsTheBodysResultWhenNothingIsThrown) {
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(guarded("Export", 7, [] { return 0; }), 0);
  EXPECT_EQ(guarded("Export", 7, [] { return 4; }), 4);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

TEST(ExportGuard, TurnsEveryKindOfExceptionIntoTheFailureResultWithOneLine) {
  struct Case {
    const char* label;
    std::function<int()> body;
    const char* reason;
  };
  const Case cases[] = {
      {"geometry failure", []() -> int { throw Standard_DomainError("gp_Elips"); }, "Standard_DomainError gp_Elips"},
      {"not done", []() -> int { throw StdFail_NotDone(); }, "StdFail_NotDone"},
      {"allocation", []() -> int { throw std::bad_alloc(); }, "out of memory"},
      {"standard", []() -> int { throw std::runtime_error("bad input"); }, "bad input"},
      {"anything", []() -> int { throw 42; }, "unknown exception"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(guarded("Convert", 3, c.body), 3);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), std::string("Convert failed: ") + c.reason + "\n");
  }
}

}  // namespace
}  // namespace meshford
