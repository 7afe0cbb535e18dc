// tessar: junction-to-board and junction-to-case resistances of an IC package.
#include <string>
#include <vector>

#include "app/tessar_main.hpp"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return tessar::Tessar_Main(args);
}
