// The network's solver servers as the modeller reaches them: the search for the computers that
// run one, and the name a host's server gives. The application object owns the one that talks
// to the servers and hands it to the runs and the servers dialog.
#pragma once

#include <cstring>
#include <string>
#include <vector>

namespace modeller {

class ISolverServers {
 public:
  virtual ~ISolverServers() = default;
  // The found servers' names ("\\host") into `names`; false when the network could not be searched.
  virtual bool FindSolverServers(std::vector<std::string>& names) = 0;
  // 0 and the name the host's server gives, or an error code (errno's sense).
  virtual int GetSolverServerName(const std::string& host, std::string& name) = 0;
  // The text of an error the last GetSolverServerName gave (a refused key says "not authenticated").
  virtual std::string ErrorText(int error) const { return std::strerror(error); }
  // The key file the searches and names after this use instead of the profile's (the servers
  // dialog's choice before its OK; empty: the profile's again); false, with why in `error` and
  // nothing changed, for a file that holds no key this program takes.
  virtual bool UseKeyFile(const std::string& path, std::string& error) {
    (void)path;
    error.clear();
    return true;
  }
};

}  // namespace modeller
