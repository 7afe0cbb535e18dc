#include "modeller/exports/stl_export.hpp"

#include <bit>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <unistd.h>

#include "modeller/exports/stl_facets.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/objects/parametric/parametric_obj.hpp"

namespace modeller {

namespace {

static_assert(std::endian::native == std::endian::little, "STL numbers are written as the machine holds them");

std::string SafeName(std::string name) {
  for (std::size_t at = name.find(".."); at != std::string::npos; at = name.find("..", at)) name.replace(at, 2, "_");
  for (char& c : name)
    if (c == '/' || c == '\\') c = '_';
  return name;
}

std::string Real(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
  return text;
}

// Writes one STL file under a temporary name and renames it; false and no file on failure.
bool WriteStlFile(const std::string& path, const std::string& solid_name, const std::vector<StlExportFacet>& facets,
                  bool binary) {
  const std::string temporary = path + ".tmp" + std::to_string(::getpid());
  std::error_code error;
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    if (binary) {
      char header[84] = {};
      std::memcpy(header, "KelviaModel solid", 17);
      const std::uint32_t count = static_cast<std::uint32_t>(facets.size());
      std::memcpy(header + 80, &count, 4);
      out.write(header, sizeof header);
      for (const StlExportFacet& f : facets) {
        char record[50] = {};
        std::memcpy(record, f.normal.data(), 12);
        for (std::size_t k = 0; k < 3; ++k) std::memcpy(record + 12 + 12 * k, f.vertex[k].data(), 12);
        out.write(record, sizeof record);
      }
    } else {
      // Lines end with CR LF, as other programs' text STL files do.
      out << "solid " << solid_name << "\r\n";
      for (const StlExportFacet& f : facets) {
        out << "facet normal " << Real(f.normal[0]) << " " << Real(f.normal[1]) << " " << Real(f.normal[2])
            << "\r\nouter loop\r\n";
        for (const auto& v : f.vertex) out << "vertex " << Real(v[0]) << " " << Real(v[1]) << " " << Real(v[2]) << "\r\n";
        out << "endloop\r\nendfacet\r\n";
      }
      out << "endsolid\r\n";
    }
    out.flush();
    if (!out) {
      out.close();
      std::filesystem::remove(temporary, error);
      return false;
    }
  }
  std::filesystem::rename(temporary, path, error);
  if (!error) return true;
  std::filesystem::remove(temporary, error);
  return false;
}

}  // namespace

std::string StlWriteFailureText(const std::string& path) { return "Unable to write the STL file '" + path + "'."; }

std::string StlPartName(const CNodeObj& node, const CNodeObj* interior) {
  std::vector<std::string> names;
  for (const CNodeObj* n = &node; n != nullptr && n != interior; n = n->GetParent()) names.push_back(n->GetName());
  std::string out;
  for (auto it = names.rbegin(); it != names.rend(); ++it) out += (out.empty() ? "" : "-") + SafeName(*it);
  return out;
}

StlExportResult ExportStl(const CPreprocModelData& data, const std::string& path, const common::CUnitDef& unit,
                          StlExportOptions options) {
  StlExportResult result;
  std::set<std::string> taken;
  auto write = [&](std::string file, const std::string& name, const std::vector<StlExportFacet>& facets) {
    if (!result.ok) return;
    // Two parts whose names read alike (one made safe, say) must not overwrite each other.
    if (!taken.insert(file).second) {
      const std::string stem = file.substr(0, file.size() - std::filesystem::path(file).extension().string().size());
      const std::string ext = std::filesystem::path(file).extension().string();
      for (int n = 2; !taken.insert(file = stem + "-" + std::to_string(n) + ext).second; ++n) {
      }
    }
    if (WriteStlFile(file, name, facets, options.binary)) {
      result.files.push_back(file);
      result.facets += facets.size();
    } else {
      result.ok = false;
      result.failed_path = file;
    }
  };
  if (options.single_file) {
    std::vector<StlExportFacet> facets;
    for (const auto& object : data.Objects()) AppendObjectFacets(*object, unit, facets);
    write(path, "KelviaModel", facets);
    return result;
  }
  const std::filesystem::path p(path);
  const std::string extension = p.extension().string();
  const std::string base = extension.empty() ? path : path.substr(0, path.size() - extension.size());
  // Objects inside a parametric object go into its file, after every other object's.
  std::vector<CParametricObj*> parametric;
  std::map<CParametricObj*, std::vector<StlExportFacet>> inside;
  for (const auto& object : data.Objects()) {
    CCompObj* node = object->GetNode();
    if (node == nullptr) continue;
    const CNodeObj* interior = nullptr;
    if (const auto* root = dynamic_cast<CPackageObj*>(node->GetRoot())) interior = root->GetInterior();
    auto* owner = dynamic_cast<CParametricObj*>(node->FindAncestorOfClass(CParametricObj::kClass));
    std::vector<StlExportFacet> facets;
    AppendObjectFacets(*object, unit, facets);
    if (owner != nullptr) {
      if (!inside.count(owner)) parametric.push_back(owner);
      auto& all = inside[owner];
      all.insert(all.end(), facets.begin(), facets.end());
    } else if (!facets.empty()) {
      write(base + StlPartName(*node, interior) + extension, SafeName(node->GetName()), facets);
    }
  }
  for (CParametricObj* owner : parametric) {
    const auto& facets = inside[owner];
    if (facets.empty()) continue;
    const CNodeObj* interior = nullptr;
    if (const auto* root = dynamic_cast<CPackageObj*>(owner->GetRoot())) interior = root->GetInterior();
    write(base + StlPartName(*owner, interior) + extension, SafeName(owner->GetName()), facets);
  }
  return result;
}

}  // namespace modeller
