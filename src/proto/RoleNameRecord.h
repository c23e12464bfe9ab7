// The role-name record: the names a player gave to the roles of a book, as they travel in
// `roles_data` of CSSetBookRole and `user_roles` of SCGetChapterRoles.
//
// On the wire the record is standard Base64 ("+", "/", "=" padding, no line breaks) of the
// UTF-16 little-endian bytes (no byte-order mark) of a compact JSON text:
//
//   {"roles":{"1001":{"Id":1001,"Name":"Ann"}}}
//
// Members of "roles" are named by the role id in decimal and appear in the map's order. Strings
// escape '"' and '\' with a backslash, backspace, tab, line feed, form feed and carriage return as
// \b \t \n \f \r, and every other character below U+0020 or above U+007E as \u with its UTF-16
// code unit in four upper-case hexadecimal digits, so the JSON text itself is plain ASCII.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Quorvel {

// One role name: the role id and the name the player gave it (UTF-8).
struct BackupRole {
  int Id = 0;
  std::string Name;

  bool operator==(const BackupRole&) const = default;
};

// The role names of a book: role id in decimal -> BackupRole, kept in insertion order (the order in
// which the record writes them).
struct ChapterRole {
  std::vector<std::pair<std::string, BackupRole>> roles;

  bool operator==(const ChapterRole&) const = default;
};

namespace RoleNameRecord {

// The JSON text of the record, with the escaping described above.
std::string WriteJson(const ChapterRole& record);

// Reads a JSON text (UTF-8) of the record's shape. An object without "roles" (or with a null one)
// gives an empty record; text that is not JSON, or JSON of another shape, gives nothing.
std::optional<ChapterRole> ReadJson(std::string_view json);

// The wire text of the record: Base64 of the UTF-16LE bytes of WriteJson. A name that is not valid
// UTF-8 has each bad sequence written as U+FFFD.
std::string Encode(const ChapterRole& record);

// Reverses Encode. Bad Base64, an odd byte count, UTF-16 with an unpaired surrogate or bad JSON
// give nothing (and log an error); the empty text gives nothing as well.
std::optional<ChapterRole> Decode(std::string_view text);

}  // namespace RoleNameRecord

}  // namespace Quorvel
