#include "parser/record_types.hpp"

namespace crestle {

void ToUpper(std::string& text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
}

bool EqualsNoCase(const std::string& text, const std::string& upper) {
  std::string copy = text;
  ToUpper(copy);
  return copy == upper;
}

void CRecordType::ReadLine(const std::string& line) {
  LineStream stream(line);
  std::size_t i = 0;
  for (; i < fields_.size(); ++i) {
    if (!fields_[i]->Read(stream)) break;
  }
  for (; i < fields_.size(); ++i) fields_[i]->AddMissing();
}

void CRecordType::BeginGroup() {
  for (auto& f : fields_) f->BeginGroup();
}
void CRecordType::EndGroup() {
  for (auto& f : fields_) f->EndGroup();
}
void CRecordType::AddMissing() {
  for (auto& f : fields_) f->AddMissing();
}
void CRecordType::Rewind() {
  for (auto& f : fields_) f->Rewind();
}
void CRecordType::NextGroup() {
  for (auto& f : fields_) f->NextGroup();
}

void CSection::BeginGroup() {
  for (auto& r : records_) r->BeginGroup();
}
void CSection::EndGroup() {
  for (auto& r : records_) r->EndGroup();
}
void CSection::Rewind() {
  for (auto& r : records_) r->Rewind();
}
void CSection::NextGroup() {
  for (auto& r : records_) r->NextGroup();
}
void CSection::FillMissing(std::size_t first) {
  for (std::size_t r = first; r < records_.size(); ++r) records_[r]->AddMissing();
}

void CSection::Read(const std::vector<std::string>& lines, std::size_t& current) {
  BeginGroup();
  ++occurrences_;
  const std::size_t n = records_.size();
  if (mode_ == SectionMode::Cyclic) {
    std::size_t r = 0;
    bool anyLine = false;
    while (!IsDottedLine(lines[current])) {
      records_[r]->ReadLine(lines[current++]);
      anyLine = true;
      r = (r + 1) % n;
    }
    if (r != 0 || !anyLine) FillMissing(r);  // nothing when a full cycle had just ended
  } else {
    std::vector<bool> tookLine(n, false);
    std::size_t r = 0;
    for (; r < n; ++r) {
      if (IsDottedLine(lines[current])) break;
      CRecordType& record = *records_[r];
      if (!record.Repeated()) {
        record.ReadLine(lines[current++]);
        tookLine[r] = true;
        continue;
      }
      while (!IsDottedLine(lines[current])) {
        if (mode_ == SectionMode::WithProperties) {
          std::string upper = lines[current];
          ToUpper(upper);
          if (upper.find("PROP") != std::string::npos) {
            // From here to the next dotted line every line is a property record.
            while (!IsDottedLine(lines[current])) records_[n - 1]->ReadLine(lines[current++]);
            tookLine[n - 1] = true;
            break;
          }
        }
        record.ReadLine(lines[current++]);
        tookLine[r] = true;
      }
    }
    // Record types that took no line get one missing value in every field.
    for (std::size_t k = 0; k < n; ++k) {
      if (!tookLine[k]) records_[k]->AddMissing();
    }
  }
  EndGroup();
}

}  // namespace crestle
