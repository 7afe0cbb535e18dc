#include "common/archive/undo_snapshot_store.hpp"

#include <algorithm>
#include <limits>

#include "common/archive/archive_error.hpp"

namespace common {

namespace {
[[noreturn]] void Fail(const std::string& path, const char* what) {
  ThrowArchiveError(ArchiveCause::Generic, path, what);
}
}  // namespace

UndoSnapshotStore::StepFile::~StepFile() {
  if (file_ != nullptr) std::fclose(file_);
}

void UndoSnapshotStore::StepFile::Open(const std::string& path, StepWriter& writer) {
  writer_ = &writer;
  writer.Wait();
  if (file_ != nullptr) std::fclose(file_);
  path_ = path;
  file_ = std::fopen(path.c_str(), "w+b");
  if (file_ == nullptr) Fail(path, "cannot create the undo file");
  end_ = 0;
  starts_.clear();
  tags_.clear();
  kept_.clear();
}

void UndoSnapshotStore::StepFile::TruncateTo(std::int32_t n) {
  if (n < 0 || n >= Count()) return;
  end_ = starts_[static_cast<std::size_t>(n)];
  starts_.resize(static_cast<std::size_t>(n));
  tags_.resize(static_cast<std::size_t>(n));
  // A later write at the same offsets comes after the earlier ones: the file ends up right.
  std::erase_if(
      kept_, [this](const auto& entry) { return std::find(tags_.begin(), tags_.end(), entry.first) == tags_.end(); });
}

void UndoSnapshotStore::StepFile::Append(std::span<const std::uint8_t> bytes) {
  if (file_ == nullptr) Fail(path_, "undo file not open");
  // Offsets are 32-bit: a file that would pass 2 GiB is refused rather than wrapped.
  if (bytes.size() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max() - end_))
    Fail(path_, "undo file too large");
  const std::uint64_t tag = next_tag_++;
  writer_->Write(file_, end_, tag, bytes);
  starts_.push_back(end_);
  tags_.push_back(tag);
  end_ += static_cast<std::int32_t>(bytes.size());
}

bool UndoSnapshotStore::StepFile::TakeFailed() {
  if (writer_ == nullptr) return false;
  std::vector<StepWriter::Failed> failed = writer_->TakeFailed(file_);
  for (StepWriter::Failed& f : failed)
    // A snapshot dropped since (the history moved on) needs keeping no more.
    if (std::find(tags_.begin(), tags_.end(), f.tag) != tags_.end()) kept_[f.tag] = std::move(f.bytes);
  return !failed.empty();
}

std::vector<std::uint8_t> UndoSnapshotStore::StepFile::Read(std::int32_t index) {
  const std::size_t i = static_cast<std::size_t>(index);
  const std::int32_t from = starts_.at(i);
  const std::int32_t to = i + 1 < starts_.size() ? starts_[i + 1] : end_;
  writer_->Wait();
  TakeFailed();
  if (auto kept = kept_.find(tags_[i]); kept != kept_.end()) return kept->second;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(to - from));
  if (std::fseek(file_, from, SEEK_SET) != 0 || std::fread(bytes.data(), 1, bytes.size(), file_) != bytes.size())
    Fail(path_, "cannot read the undo file");
  return bytes;
}

UndoSnapshotStore::UndoSnapshotStore(const std::string& folder, const std::string& first_name,
                                     const std::string& second_name, std::int32_t depth)
    : depth_(depth < 0 ? 0 : depth) {
  const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  files_[0].Open(base + first_name, writer_);
  files_[1].Open(base + second_name, writer_);
}

void UndoSnapshotStore::Clear() {
  files_[0].TruncateTo(0);
  files_[1].TruncateTo(0);
  first_ = 0;
  position_ = 0;
  unrecorded_ = true;
}

bool UndoSnapshotStore::CanRedo() const {
  if (depth_ == 0) return false;
  const std::int32_t total = SnapshotCount();
  return unrecorded_ ? position_ < total : position_ < total - 1;
}

void UndoSnapshotStore::Store(std::span<const std::uint8_t> snapshot) {
  if (depth_ == 0) return;
  StepFile* a = &files_[first_];
  StepFile* b = &files_[1 - first_];
  std::int32_t position = position_;
  if (b->Count() > 0 && position >= a->Count()) {
    b->TruncateTo(position - a->Count());
    if (b->Count() >= depth_) {
      // The second store becomes the first; the old first is emptied for the later ones.
      a->TruncateTo(0);
      first_ = 1 - first_;
      std::swap(a, b);
      position = a->Count();
    }
    b->Append(snapshot);
  } else {
    b->TruncateTo(0);
    a->TruncateTo(position);
    (a->Count() < depth_ ? a : b)->Append(snapshot);
  }
  position_ = position + 1;
  unrecorded_ = true;
}

std::vector<std::uint8_t> UndoSnapshotStore::ReadAt(std::int32_t index) {
  StepFile& a = files_[first_];
  return index < a.Count() ? a.Read(index) : files_[1 - first_].Read(index - a.Count());
}

std::vector<std::uint8_t> UndoSnapshotStore::Undo(const std::function<std::vector<std::uint8_t>()>& capture) {
  if (!CanUndo()) return {};
  std::int32_t target = position_ - 1;
  if (unrecorded_) {
    Store(capture());
    target = position_ - 2;
  }
  std::vector<std::uint8_t> bytes = ReadAt(target);
  position_ = target;
  unrecorded_ = false;
  return bytes;
}

std::vector<std::uint8_t> UndoSnapshotStore::Redo() {
  if (!CanRedo()) return {};
  std::vector<std::uint8_t> bytes = ReadAt(position_ + 1);
  ++position_;
  return bytes;
}

std::string UndoSnapshotStore::TakeWriteFailure() {
  std::string why;
  for (StepFile& f : files_)
    if (f.TakeFailed()) why += (why.empty() ? "" : "; ") + f.Path() + ": cannot write the undo file";
  return why;
}

}  // namespace common
