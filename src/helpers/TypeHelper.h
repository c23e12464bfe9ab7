// Type names and enumeration walks.
//
// C++ has no run-time type description, so names come from the compiler's own text of a
// template instantiation, and the members of an enumeration are found by probing every value of
// a range at compile time. The range is -128..255 unless the enumeration widens it with a
// specialisation of EnumRange (for enumerations whose members lie elsewhere, such as 1001..1008).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Quorvel {

// The values probed for members of E. Specialise for an enumeration whose members lie outside
// -128..255: template <> struct EnumRange<RewardType> { static constexpr int Min = 1000, Max = 1010; };
template <class E>
struct EnumRange {
  static constexpr long long Min = -128;
  static constexpr long long Max = 255;
};

namespace TypeHelperDetail {

template <class T>
constexpr std::string_view RawTypeName() {
  return __PRETTY_FUNCTION__;
}

template <auto V>
constexpr std::string_view RawValueName() {
  return __PRETTY_FUNCTION__;
}

// The text between "T = " (or "V = ") and the first ';' or ']' at bracket depth 0.
constexpr std::string_view ExtractBound(std::string_view pretty, std::string_view marker) {
  const std::size_t at = pretty.find(marker);
  if (at == std::string_view::npos) return {};
  std::string_view rest = pretty.substr(at + marker.size());
  int depth = 0;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const char c = rest[i];
    if (c == '<' || c == '(') ++depth;
    if (c == '>' || c == ')') --depth;
    if (depth == 0 && (c == ';' || c == ']')) return rest.substr(0, i);
  }
  return rest;
}

// The last "::"-separated part of a qualified name, ignoring separators inside template
// arguments.
constexpr std::string_view LastQualifiedPart(std::string_view name) {
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c == '<' || c == '(') ++depth;
    if (c == '>' || c == ')') --depth;
    if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      start = i + 2;
      ++i;
    }
  }
  return name.substr(start);
}

template <class T>
constexpr std::string_view FullTypeName() {
  return ExtractBound(RawTypeName<T>(), "T = ");
}

// The member name of the value V, or empty when V is no member (the compiler then writes a
// cast such as "(Quorvel::Color)5").
template <auto V>
constexpr std::string_view MemberName() {
  const std::string_view bound = ExtractBound(RawValueName<V>(), "V = ");
  if (bound.empty() || bound.front() == '(') return {};
  // A value written as a number (some compilers do this for non-members) is not a name either.
  if ((bound.front() >= '0' && bound.front() <= '9') || bound.front() == '-') return {};
  return LastQualifiedPart(bound);
}

template <class E>
struct EnumMember {
  E value;
  std::string_view name;
};

template <class E, long long Min, std::size_t... I>
constexpr auto ProbeNames(std::index_sequence<I...>) {
  return std::array<std::string_view, sizeof...(I)>{
      MemberName<static_cast<E>(static_cast<std::underlying_type_t<E>>(Min + static_cast<long long>(I)))>()...};
}

template <class E>
constexpr long long ClampedMin() {
  using U = std::underlying_type_t<E>;
  constexpr long long lowest = static_cast<long long>(std::numeric_limits<U>::min());
  return EnumRange<E>::Min < lowest ? lowest : EnumRange<E>::Min;
}

template <class E>
constexpr long long ClampedMax() {
  using U = std::underlying_type_t<E>;
  if constexpr (std::is_unsigned_v<U> && sizeof(U) >= sizeof(long long)) {
    return EnumRange<E>::Max;
  } else {
    constexpr long long highest = static_cast<long long>(std::numeric_limits<U>::max());
    return EnumRange<E>::Max > highest ? highest : EnumRange<E>::Max;
  }
}

template <class E>
constexpr std::size_t MemberCount() {
  constexpr long long lo = ClampedMin<E>();
  constexpr long long hi = ClampedMax<E>();
  constexpr auto names = ProbeNames<E, lo>(std::make_index_sequence<static_cast<std::size_t>(hi - lo + 1)>{});
  std::size_t n = 0;
  for (auto name : names) n += name.empty() ? 0 : 1;
  return n;
}

// Every member in ascending order of its value taken as an unsigned number.
template <class E>
constexpr auto Members() {
  using U = std::underlying_type_t<E>;
  using Unsigned = std::make_unsigned_t<U>;
  constexpr long long lo = ClampedMin<E>();
  constexpr long long hi = ClampedMax<E>();
  constexpr auto names = ProbeNames<E, lo>(std::make_index_sequence<static_cast<std::size_t>(hi - lo + 1)>{});
  std::array<EnumMember<E>, MemberCount<E>()> members{};
  std::size_t n = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i].empty()) continue;
    members[n++] = {static_cast<E>(static_cast<U>(lo + static_cast<long long>(i))), names[i]};
  }
  std::sort(members.begin(), members.end(), [](const EnumMember<E>& a, const EnumMember<E>& b) {
    return static_cast<Unsigned>(static_cast<U>(a.value)) < static_cast<Unsigned>(static_cast<U>(b.value));
  });
  return members;
}

template <class E>
inline constexpr auto kMembers = Members<E>();

}  // namespace TypeHelperDetail

template <class E>
concept Enumeration = std::is_enum_v<E>;

class TypeHelper {
 public:
  TypeHelper() = delete;

  // The type's name after its namespace ("Quorvel::AdsSDKManager" gives "AdsSDKManager"). A type
  // nested in a class gives its own name only: C++ cannot tell a class scope from a namespace.
  template <class T>
  static std::string GetTypeNameWithoutNamespace() {
    return std::string(TypeHelperDetail::LastQualifiedPart(TypeHelperDetail::FullTypeName<T>()));
  }

  // The fully qualified name as the compiler writes it, with "::" between the scopes.
  template <class T>
  static std::string GetFullTypeName() {
    return std::string(TypeHelperDetail::FullTypeName<T>());
  }

  // Calls the action once per member, in ascending order of the values taken as unsigned.
  template <Enumeration E, class Action>
  static void ForeachEnum(Action&& action) {
    for (const auto& member : TypeHelperDetail::kMembers<E>) action(member.value);
  }

  template <Enumeration E>
  static constexpr int GetEnumCount() {
    return static_cast<int>(TypeHelperDetail::kMembers<E>.size());
  }

  template <Enumeration E>
  static constexpr E GetEnumInvalid() {
    return static_cast<E>(static_cast<std::underlying_type_t<E>>(-1));
  }

  template <Enumeration E>
  static constexpr E GetEnumHead() {
    if constexpr (TypeHelperDetail::kMembers<E>.empty()) {
      return GetEnumInvalid<E>();
    } else {
      return TypeHelperDetail::kMembers<E>.front().value;
    }
  }

  template <Enumeration E>
  static constexpr bool IsEnumDefined(E value) {
    for (const auto& member : TypeHelperDetail::kMembers<E>) {
      if (member.value == value) return true;
    }
    return false;
  }

  // The member's name, or the empty text when the value is no member.
  template <Enumeration E>
  static constexpr std::string_view GetEnumName(E value) {
    for (const auto& member : TypeHelperDetail::kMembers<E>) {
      if (member.value == value) return member.name;
    }
    return {};
  }
};

}  // namespace Quorvel
