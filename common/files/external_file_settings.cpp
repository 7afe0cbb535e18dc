#include "common/files/external_file_settings.hpp"

#include "common/archive/archive.hpp"
#include "common/files/path_forms.hpp"

namespace common {

void CExternalFileSettings::serialize(Archive& ar) {
  if (ar.isStoring())
    ar.writeString(path_);
  else
    path_ = ar.readString();
}

std::string CExternalFileSettings::GetFullPath() const {
  const std::string document = document_ ? document_->GetPathName() : std::string();
  if (path_.empty()) return ChangeExtension(document, GetDefaultExtension());
  return ToAbsolutePath(path_, document).value_or(std::string());
}

}  // namespace common
