// A second program for the request tests, as the modeller would be:
//   request_client send SOCKET COMMAND     exit 0 accepted, 1 refused, 2 no server
//   request_client topic SOCKET TOPIC      exit 0 when a conversation on TOPIC was accepted
//   request_client find SERVICE FOLDER     prints the running sockets, one a line
#include <wx/init.h>
#include <wx/ipc.h>
#include <wx/log.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/gui/open_request.hpp"

int main(int argc, char** argv) {
  wxInitializer init(argc, argv);
  if (!init.IsOk() || argc != 4) return 3;
  wxLogNull quiet;
  if (std::strcmp(argv[1], "send") == 0) {
    switch (gui::SendCommand(argv[2], argv[3])) {
      case gui::SendResult::accepted: return 0;
      case gui::SendResult::refused: return 1;
      case gui::SendResult::no_server: return 2;
    }
  }
  if (std::strcmp(argv[1], "topic") == 0) {
    wxClient client;
    std::unique_ptr<wxConnectionBase> c(client.MakeConnection("localhost", argv[2], argv[3]));
    return c ? 0 : 1;
  }
  if (std::strcmp(argv[1], "find") == 0) {
    for (const auto& socket : gui::FindRunning(argv[2], std::filesystem::path(argv[3]))) {
      std::printf("%s\n", socket.c_str());
    }
    return 0;
  }
  return 3;
}
