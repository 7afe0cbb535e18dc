// The built program as its own process.
#include "window/tests/unitra_fixture.hpp"

namespace unitra::window::testing {
namespace {
}  // namespace
}  // namespace unitra::window::testing
