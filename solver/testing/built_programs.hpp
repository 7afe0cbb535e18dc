// Test support: the solver programs this build made, for the tests that start them as the
// modeller does. Their paths are compiled into one generated file of the test support and not
// into every test, so that no test's compile depends on the build's folder and a clone in
// another folder reuses the compiler cache.
#pragma once

namespace solver::testing {

const char* built_solver_program();
const char* built_vadizu8_program();  // empty when the build makes no vadizu8

}  // namespace solver::testing

#define SOLVER_EXE (::solver::testing::built_solver_program())
#define VADIZU8_EXE (::solver::testing::built_vadizu8_program())
