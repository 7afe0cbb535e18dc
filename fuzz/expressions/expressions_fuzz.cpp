// Formulas typed by people: any text compiles to a program or fails with the compiler's error.
#include "fuzz_harness.hpp"

#include <string_view>

#include "common/expr/expr_compiler.hpp"

namespace fuzz::expressions {

int Read(const std::uint8_t* data, std::size_t size) {
  const std::string_view formula(reinterpret_cast<const char*>(data), size);
  common::TExprProgram program;
  try {
    common::TExprComp().Compile(formula, program);
  } catch (const common::TExprCompException&) {
  }
  return 0;
}

}  // namespace fuzz::expressions
