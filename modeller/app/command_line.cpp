#include "modeller/app/command_line.hpp"

#include <strings.h>

namespace modeller {

CommandLine ParseCommandLine(const std::vector<std::string>& parameters) {
  CommandLine line;
  for (const std::string& p : parameters) {
    // "/c" is a switch, "/home/user/box.hcb" an absolute path: a slash starts a switch only
    // when no further slash or dot follows.
    const bool is_switch =
        !p.empty() && (p[0] == '-' || (p[0] == '/' && p.find_first_of("/.", 1) == std::string::npos));
    const std::string bare = is_switch ? p.substr(1) : p;
    if (line.scripted) {
      line.script = bare;  // the last one wins
    } else if (strcasecmp(bare.c_str(), "c") == 0) {
      line.scripted = true;
    } else if (!is_switch && line.projectFile.empty()) {
      line.projectFile = p;
    }
  }
  return line;
}

}  // namespace modeller
