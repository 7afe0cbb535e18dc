#include "modeller/document/core/undo_step_file.hpp"

#include <stdexcept>

namespace modeller {

CUndoStepFile::CUndoStepFile(const std::string& path) : file_(std::fopen(path.c_str(), "w+b")) {
  if (!file_) throw std::runtime_error("Cannot create the undo file " + path);
}

void CUndoStepFile::Reset() {
  offsets_.clear();
  end_ = 0;
}

void CUndoStepFile::Truncate(std::int32_t n) {
  if (n < 0) n = 0;
  if (n >= Count()) return;
  end_ = offsets_[static_cast<std::size_t>(n)];
  offsets_.resize(static_cast<std::size_t>(n));
}

void CUndoStepFile::Append(const std::uint8_t* data, std::size_t size) {
  if (fseeko(file_.get(), static_cast<off_t>(end_), SEEK_SET) != 0 || std::fwrite(data, 1, size, file_.get()) != size ||
      std::fflush(file_.get()) != 0)
    throw std::runtime_error("Cannot write the undo file");
  offsets_.push_back(end_);
  end_ += size;
}

std::vector<std::uint8_t> CUndoStepFile::Read(std::int32_t i) const {
  if (i < 0 || i >= Count()) throw std::runtime_error("No such undo step");
  const std::uint64_t from = offsets_[static_cast<std::size_t>(i)];
  const std::uint64_t to = i + 1 < Count() ? offsets_[static_cast<std::size_t>(i) + 1] : end_;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(to - from));
  if (fseeko(file_.get(), static_cast<off_t>(from), SEEK_SET) != 0 ||
      std::fread(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size())
    throw std::runtime_error("Cannot read the undo file");
  return bytes;
}

}  // namespace modeller
