// The listing's stream. From the task file's end it is written to memory (Hold); once every input
// of the start-up is found and read, Commit creates the file and writes what was held, and the
// rest of the run writes straight to it. A run stopped on a missing or malformed input thus
// leaves the listing of the run before as it was. Open writes to a file at once (tests).
#pragma once

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

namespace solver {

class ListingStream : public std::ostream {
 public:
  ListingStream() : std::ostream(nullptr) {}
  ListingStream(const ListingStream&) = delete;
  ListingStream& operator=(const ListingStream&) = delete;
  // A fresh run's listing takes the other's buffers and mode; the other is left closed.
  ListingStream& operator=(ListingStream&& other) noexcept;

  // Takes what is written (true while held in memory or open on its file).
  bool is_open() const { return mode_ != Mode::kClosed; }
  bool held() const { return mode_ == Mode::kHeld; }
  // The text held so far (empty once committed).
  std::string held_text() const { return pending_.str(); }

  void Hold();
  // Creates `path` and writes the held text to it; false, with the text kept, when it cannot.
  bool Commit(const std::string& path);
  void open(const std::string& path, std::ios::openmode mode = std::ios::out | std::ios::trunc | std::ios::binary);
  // Closes the file; held text is dropped (it belongs to a run that never read its inputs).
  void close();

 private:
  enum class Mode { kClosed, kHeld, kFile };
  void Use(Mode mode);
  Mode mode_ = Mode::kClosed;
  std::stringbuf pending_;
  std::filebuf file_;
};

}  // namespace solver
