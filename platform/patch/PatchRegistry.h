// The patch registry: replacements for application methods, found by method id.
#pragma once

#include <any>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <type_traits>
#include <string_view>
#include <utility>

namespace platform::patch {

// What a hooked method returns, read off its signature at compile time.
enum class ReturnKind { Void, Value, Reference };

namespace detail {

constexpr bool startsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

constexpr std::string_view trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Splits "int Quorvel::Foo::Bar(int) const" into the return type ("int") and the rest
// ("Quorvel::Foo::Bar(int) const"). Constructors and destructors have no return type.
struct SignatureParts {
  std::string_view returnType;
  std::string_view name;
};

constexpr SignatureParts splitSignature(std::string_view s) {
  int depth = 0;
  std::size_t lastSpace = std::string_view::npos;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (depth == 0 && startsWith(s.substr(i), "operator") &&
        (i == 0 || s[i - 1] == ':' || s[i - 1] == ' ')) {
      break;  // the name is an operator: everything from here on is the name
    }
    if (c == '<' || c == '[') {
      ++depth;
    } else if (c == '>' || c == ']') {
      --depth;
    } else if (c == '(') {
      if (depth == 0) break;  // start of the parameter list
      ++depth;
    } else if (c == ')') {
      --depth;
    } else if (c == ' ' && depth == 0) {
      lastSpace = i;
    }
  }
  if (lastSpace == std::string_view::npos) return {std::string_view{}, s};
  // Some compilers write "Type &Name(...)": the '&' or '*' belongs to the return type.
  std::size_t nameStart = lastSpace + 1;
  while (nameStart < s.size() && (s[nameStart] == '&' || s[nameStart] == '*')) ++nameStart;
  return {trim(s.substr(0, nameStart)), s.substr(nameStart)};
}

constexpr std::string_view stripSpecifiers(std::string_view t) {
  for (bool again = true; again;) {
    again = false;
    for (std::string_view word : {std::string_view{"static "}, std::string_view{"virtual "},
                                  std::string_view{"inline "}}) {
      if (startsWith(t, word)) {
        t.remove_prefix(word.size());
        again = true;
      }
    }
  }
  return trim(t);
}

constexpr std::uint64_t fnv1a(std::string_view s) {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (char c : s) {
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001b3ULL;
  }
  return h;
}

}  // namespace detail

// The method id of a signature: FNV-1a over the qualified name and parameter list, without the
// return type ("Quorvel::Foo::Bar(int) const"). Accepts the full signature too.
constexpr std::uint64_t methodId(std::string_view signature) {
  return detail::fnv1a(detail::splitSignature(signature).name);
}

struct HookSite {
  std::uint64_t id;
  ReturnKind kind;

  constexpr explicit HookSite(const char* signature)
      : id(methodId(signature)), kind(kindOf(signature)) {}

  static constexpr ReturnKind kindOf(std::string_view signature) {
    const std::string_view ret = detail::stripSpecifiers(detail::splitSignature(signature).returnType);
    if (ret.empty() || ret == "void") return ReturnKind::Void;
    if (ret.back() == '&') return ReturnKind::Reference;
    return ReturnKind::Value;
  }
};

// The arguments a hook forwards: pointers to each argument, in order (the object first for
// member functions). A patch knows the method it replaces and casts them back.
class PatchArgs {
 public:
  explicit PatchArgs(std::span<void* const> args) : m_args(args) {}
  std::size_t size() const { return m_args.size(); }
  template <class T>
  T& get(std::size_t index) const {
    return *static_cast<T*>(m_args[index]);
  }

 private:
  std::span<void* const> m_args;
};

// A replacement returns its result in an any: the value itself for methods returning a value,
// a pointer to the referred object for methods returning a reference, nothing for void.
using Patch = std::function<std::any(const PatchArgs&)>;

class ValueResult {
 public:
  explicit ValueResult(std::any value) : m_value(std::move(value)) {}
  template <class T>
  operator T() const {  // NOLINT(google-explicit-constructor): the hook relies on it
    return std::any_cast<T>(m_value);
  }

 private:
  std::any m_value;
};

class ReferenceResult {
 public:
  explicit ReferenceResult(std::any value) : m_value(std::move(value)) {}
  template <class T>
  operator T&() const {  // NOLINT(google-explicit-constructor)
    if (auto* const* exact = std::any_cast<T*>(&m_value)) return **exact;
    return *std::any_cast<std::remove_const_t<T>*>(m_value);
  }

 private:
  std::any m_value;
};

class VoidResult {
 public:
  explicit VoidResult(std::any /*unused*/) {}
};

template <ReturnKind K>
struct HookResult;
template <>
struct HookResult<ReturnKind::Void> {
  using type = void;
};
template <>
struct HookResult<ReturnKind::Value> {
  using type = ValueResult;
};
template <>
struct HookResult<ReturnKind::Reference> {
  using type = ReferenceResult;
};
template <ReturnKind K>
using HookResultT = typename HookResult<K>::type;

// The result of calling a patch, convertible to whichever kind the hooked method returns.
class PatchCallResult {
 public:
  explicit PatchCallResult(std::any value) : m_value(std::move(value)) {}
  explicit operator ValueResult() const { return ValueResult(m_value); }
  explicit operator ReferenceResult() const { return ReferenceResult(m_value); }

 private:
  std::any m_value;
};

class PatchRegistry {
 public:
  // True when at least one patch is installed: the one load every hook makes.
  static bool anyInstalled() { return s_count.load(std::memory_order_relaxed) != 0; }
  // The patch for a method id, or none.
  static const Patch* find(std::uint64_t id);
  // Installs or replaces the patch of a method id.
  static void install(std::uint64_t id, Patch patch);
  static void remove(std::uint64_t id);
  static void clear();
  static std::size_t size();

 private:
  static std::atomic<std::size_t> s_count;
};

template <class... Args>
PatchCallResult invokePatch(const Patch& patch, Args&&... args) {
  if constexpr (sizeof...(Args) == 0) {
    return PatchCallResult(patch(PatchArgs({})));
  } else {
    void* const pointers[] = {
        const_cast<void*>(static_cast<const void*>(std::addressof(args)))...};  // NOLINT
    return PatchCallResult(patch(PatchArgs(pointers)));
  }
}

}  // namespace platform::patch
