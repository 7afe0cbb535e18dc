#include "state/listing_stream.hpp"

#include <utility>

namespace solver {

void ListingStream::Use(Mode mode) {
  mode_ = mode;
  // A closed listing has no buffer: writes set badbit and go nowhere, as on a closed file.
  rdbuf(mode == Mode::kHeld ? static_cast<std::streambuf*>(&pending_)
                            : mode == Mode::kFile ? static_cast<std::streambuf*>(&file_) : nullptr);
}

ListingStream& ListingStream::operator=(ListingStream&& other) noexcept {
  if (this == &other) return *this;
  close();
  pending_ = std::move(other.pending_);
  file_ = std::move(other.file_);
  const Mode mode = other.mode_;
  other.pending_ = std::stringbuf();
  other.Use(Mode::kClosed);
  Use(mode);
  return *this;
}

void ListingStream::Hold() {
  close();
  pending_ = std::stringbuf();
  Use(Mode::kHeld);
}

bool ListingStream::Commit(const std::string& path) {
  if (mode_ != Mode::kHeld) return mode_ == Mode::kFile;
  if (file_.open(path, std::ios::out | std::ios::trunc | std::ios::binary) == nullptr) return false;
  const std::string text = pending_.str();
  file_.sputn(text.data(), static_cast<std::streamsize>(text.size()));
  pending_ = std::stringbuf();
  Use(Mode::kFile);
  return true;
}

void ListingStream::open(const std::string& path, std::ios::openmode mode) {
  close();
  if (file_.open(path, mode) != nullptr) Use(Mode::kFile);
}

void ListingStream::close() {
  if (mode_ == Mode::kFile) {
    flush();
    file_.close();
  }
  pending_ = std::stringbuf();
  Use(Mode::kClosed);
}

}  // namespace solver
