// What a solver server reads from a client: any bytes cut into frames (a length over the limit
// stops the reading before it is allocated) and each frame read as a request. An accepted
// request names only plain files and the fixed task; the frames taken are exactly the bytes read.
#include "fuzz_harness.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/remote/frame.hpp"
#include "platform/remote/request.hpp"

namespace fuzz::remote_requests {

int Read(const std::uint8_t* data, std::size_t size) {
  using namespace platform::remote;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  FrameReader reader;
  std::string again;
  // Fed in uneven pieces, as a socket delivers them.
  for (std::size_t at = 0, piece = 1; at < size; at += piece, piece = piece * 3 % 17 + 1) {
    reader.Feed(bytes.substr(at, piece));
    while (auto frame = reader.Next()) {
      again += EncodeFrame(*frame);
      Request request;
      if (ParseRequest(*frame, request)) continue;
      if ((request.kind == Kind::kPutFile || request.kind == Kind::kGetFile) && !IsPlainFileName(request.name)) {
        std::fprintf(stderr, "remote requests: a name that is not plain was accepted\n");
        std::abort();
      }
    }
    if (reader.Buffered() > kMaxFrameBytes + 4 + 17) {
      std::fprintf(stderr, "remote requests: the reader holds more than a frame\n");
      std::abort();
    }
  }
  if (bytes.substr(0, again.size()) != again) {
    std::fprintf(stderr, "remote requests: the frames taken are not the bytes read\n");
    std::abort();
  }
  return 0;
}

}  // namespace fuzz::remote_requests
