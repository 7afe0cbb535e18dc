// The store of undo steps: snapshots appended one after another to a file, addressed by their
// start offsets. The file is never shortened; steps past a truncation are overwritten.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/files/file_ops.hpp"

namespace modeller {

class IUndoStepStore {
 public:
  virtual ~IUndoStepStore() = default;
  virtual std::int32_t Count() const = 0;
  virtual void Reset() = 0;
  // Keeps the first n steps (n not below 0); more than the count changes nothing.
  virtual void Truncate(std::int32_t n) = 0;
  // Throws std::runtime_error when the bytes cannot be written.
  virtual void Append(const std::uint8_t* data, std::size_t size) = 0;
  // The bytes of step i; throws std::runtime_error when they cannot be read.
  virtual std::vector<std::uint8_t> Read(std::int32_t i) const = 0;
};

class CUndoStepFile : public IUndoStepStore {
 public:
  // Creates (or empties) the file at `path`.
  explicit CUndoStepFile(const std::string& path);
  std::int32_t Count() const override { return static_cast<std::int32_t>(offsets_.size()); }
  void Reset() override;
  void Truncate(std::int32_t n) override;
  void Append(const std::uint8_t* data, std::size_t size) override;
  std::vector<std::uint8_t> Read(std::int32_t i) const override;
  std::uint64_t End() const { return end_; }

 private:
  common::FileHandle file_;
  std::uint64_t end_ = 0;
  std::vector<std::uint64_t> offsets_;
};

}  // namespace modeller
