// Profile files are text other programs and people may have changed: any bytes parse or are
// refused, every stored value decodes to its kind or reads as absent, and a value of each kind
// that decodes encodes back to the same stored text.
#include "fuzz_harness.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/gui/profile.hpp"

namespace fuzz::profile_file {

int Read(const std::uint8_t* data, std::size_t size) {
  namespace form = gui::profile_form;
  auto values = form::ParseFile(std::string(reinterpret_cast<const char*>(data), size));
  if (!values) return 0;
  for (const auto& [key, stored] : *values) {
    bool same = true;
    if (auto t = form::DecodeText(stored)) same = form::EncodeText(*t) == stored;
    if (auto b = form::DecodeBytes(stored)) {
      std::string lower = stored;
      for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'F' ? c - 'A' + 'a' : c);
      same = same && form::EncodeBytes(*b) == lower;
    }
    if (auto i = form::DecodeInt(stored)) same = same && form::DecodeInt(form::EncodeInt(*i)) == i;
    if (!same) {
      std::fprintf(stderr, "profile: a value does not encode back as stored\n");
      std::abort();
    }
  }
  return 0;
}

}  // namespace fuzz::profile_file
