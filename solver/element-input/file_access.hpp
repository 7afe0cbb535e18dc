// The elements file that the section readers read from: get_Elms (or a test) opens it and
// makes it current for the readers for the duration of a scope.
#pragma once

#include "element-input/element_file.hpp"

namespace solver::element_input {

ElementFile& current_file();

class FileScope {
 public:
  explicit FileScope(ElementFile& file);
  ~FileScope();
  FileScope(const FileScope&) = delete;
  FileScope& operator=(const FileScope&) = delete;

 private:
  ElementFile* previous_;
};

}  // namespace solver::element_input
