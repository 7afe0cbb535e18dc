// The options dialog, the units editor and help.
#include "window/tests/unitra_fixture.hpp"

namespace unitra::window::testing {
namespace {
}  // namespace
}  // namespace unitra::window::testing
