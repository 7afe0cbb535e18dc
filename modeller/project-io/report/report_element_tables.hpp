// The rows of the report vocabulary, each keyed by its element id.
#pragma once

#include <cstddef>
#include <cstdint>

namespace modeller::report_tables {

struct GroupTitle {
  std::int32_t id;
  const char* text;
};
struct PropertyEntry {
  std::int32_t id;
  const char* text;
  std::int32_t kind;
  std::int32_t unit;
  std::int32_t set;
};
struct EnumEntry {
  std::int32_t set;
  std::int32_t value;
  const char* text;
};
struct TableEntry {
  std::int32_t id;
  const char* title;  // null for the one table without a title
  std::int32_t columns;
};
struct ColumnEntry {
  std::int32_t table;
  std::int32_t column;  // from 1
  const char* text;
  std::int32_t kind;
  std::int32_t unit;
  std::int32_t set;
};

extern const GroupTitle kGroupTitles[];
extern const std::size_t kGroupTitleCount;
extern const PropertyEntry kProperties[];  // by ascending id
extern const std::size_t kPropertyCount;
extern const EnumEntry kEnumValues[];
extern const std::size_t kEnumValueCount;
extern const TableEntry kTables[];
extern const std::size_t kTableCount;
extern const ColumnEntry kColumns[];
extern const std::size_t kColumnCount;

}  // namespace modeller::report_tables
