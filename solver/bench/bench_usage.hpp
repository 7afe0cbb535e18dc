// The command-line check of the benchmark programs: "-h" (or "--help") prints the usage line,
// and a word that is neither a number nor one of the program's keywords prints it too, instead
// of the program running its largest default case.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>

namespace solver::bench {

// Returns only when every argument is a number or a keyword. Help: the usage line on standard
// output, exit status 0; an unknown word: the word and the usage line on standard error, status 2.
inline void Check_BenchArgs(int argc, char** argv, std::string_view usage,
                            std::initializer_list<std::string_view> keywords = {}) {
  for (int a = 1; a < argc; ++a) {
    const std::string word = argv[a];
    if (word == "-h" || word == "--help") {
      std::printf("usage: %.*s\n", static_cast<int>(usage.size()), usage.data());
      std::exit(0);
    }
    bool known = false;
    for (std::string_view k : keywords) known = known || word == k;
    char* end = nullptr;
    if (!known && !word.empty()) {
      std::strtod(word.c_str(), &end);
      known = *end == '\0';
    }
    if (!known) {
      std::fprintf(stderr, "unknown word \"%s\"\nusage: %.*s\n", word.c_str(), static_cast<int>(usage.size()),
                   usage.data());
      std::exit(2);
    }
  }
}

}  // namespace solver::bench
