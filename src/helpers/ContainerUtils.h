// Generic container helpers. Each takes its collection either by reference or by pointer; the
// pointer forms accept an absent (null) collection and answer with an empty or default result
// instead of failing. "Default" is a value-initialised element: null for pointers, zero for
// numbers.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "helpers/StringHelper.h"

namespace Quorvel {

// Objects that can copy themselves. DeepCopyList relies on DeepCopy.
template <class T>
class ICopyInterface {
 public:
  virtual ~ICopyInterface() = default;
  virtual T ShallowCopy() const = 0;
  virtual T DeepCopy() const = 0;
};

// A collection passed by reference (pointers select the forms that accept an absent one).
template <class T>
concept NotPointer = !std::is_pointer_v<std::remove_cvref_t<T>>;

namespace ContainerDetail {

template <class C>
using Element = std::remove_cvref_t<std::ranges::range_value_t<C>>;

// A dictionary held as parallel key and value lists (SerializableDictionary).
template <class D>
concept ListDictionary = requires(D d) {
  d.Keys();
  d.Values();
  d.ContainsKey(d.Keys()[0]);
};

template <class D>
concept HashOrTreeMap = requires(D d) {
  typename D::key_type;
  typename D::mapped_type;
  d.find(std::declval<typename D::key_type>());
};

// Walks the entries of a dictionary of either kind, calling visit(key, value).
template <class D, class Visit>
void ForEachEntry(const D& dictionary, Visit&& visit) {
  if constexpr (ListDictionary<D>) {
    const auto& keys = dictionary.Keys();
    const auto& values = dictionary.Values();
    for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i) visit(keys[i], values[i]);
  } else {
    for (const auto& [key, value] : dictionary) visit(key, value);
  }
}

template <class D, class K>
bool HasKey(const D& dictionary, const K& key) {
  if constexpr (ListDictionary<D>) {
    return dictionary.ContainsKey(key);
  } else {
    return dictionary.find(key) != dictionary.end();
  }
}

template <class D, class K, class V>
void AddEntry(D& dictionary, const K& key, const V& value) {
  if constexpr (ListDictionary<D>) {
    dictionary.Add(key, value);
  } else {
    dictionary.emplace(key, value);
  }
}

template <class C>
long long EntryCount(const C& items) {
  if constexpr (ListDictionary<C>) {
    return static_cast<long long>(items.Count());
  } else {
    return static_cast<long long>(std::ranges::distance(items));
  }
}

template <class T>
void AppendDump(std::string& out, const T& value) {
  if constexpr (StringHelperDetail::Linkable<T>) {
    StringHelperDetail::AppendValue(out, value);
  } else {
    out.append("?");
  }
}

template <class T>
T DeepCopyOf(const T& element) {
  if constexpr (requires { element->DeepCopy(); }) {
    return element == nullptr ? T{} : element->DeepCopy();
  } else {
    return element.DeepCopy();
  }
}

}  // namespace ContainerDetail

class ContainerUtils {
 public:
  ContainerUtils() = delete;

  // Adds every entry of target whose key source lacks; keys already in source keep their values.
  template <NotPointer Source, NotPointer Target>
  static void AddRange(Source& source, const Target& target) {
    ContainerDetail::ForEachEntry(target, [&](const auto& key, const auto& value) {
      if (!ContainerDetail::HasKey(source, key)) ContainerDetail::AddEntry(source, key, value);
    });
  }
  template <class Source, class Target>
  static void AddRange(Source* source, const Target* target) {
    if (source != nullptr && target != nullptr) AddRange(*source, *target);
  }

  // True when both are absent or empty, false when only one is or the counts differ; otherwise
  // false at the first pair whose comparison is not 0.
  template <class A, class B, class Compare>
  static bool CompareTowArrayIsEqual(const A* a, const B* b, Compare&& comparison) {
    const bool aEmpty = a == nullptr || std::ranges::empty(*a);
    const bool bEmpty = b == nullptr || std::ranges::empty(*b);
    if (aEmpty || bEmpty) return aEmpty == bEmpty;
    if (std::ranges::distance(*a) != std::ranges::distance(*b)) return false;
    auto ia = std::ranges::begin(*a);
    auto ib = std::ranges::begin(*b);
    for (; ia != std::ranges::end(*a); ++ia, ++ib) {
      if (comparison(*ia, *ib) != 0) return false;
    }
    return true;
  }
  template <NotPointer A, NotPointer B, class Compare>
  static bool CompareTowArrayIsEqual(const A& a, const B& b, Compare&& comparison) {
    return CompareTowArrayIsEqual(&a, &b, std::forward<Compare>(comparison));
  }

  // The same rules, pairing elements by index.
  template <class A, class B, class Compare>
  static bool CompareTowListIsEqual(const A* a, const B* b, Compare&& comparison) {
    const bool aEmpty = a == nullptr || a->empty();
    const bool bEmpty = b == nullptr || b->empty();
    if (aEmpty || bEmpty) return aEmpty == bEmpty;
    if (a->size() != b->size()) return false;
    for (std::size_t i = 0; i < a->size(); ++i) {
      if (comparison((*a)[i], (*b)[i]) != 0) return false;
    }
    return true;
  }
  template <NotPointer A, NotPointer B, class Compare>
  static bool CompareTowListIsEqual(const A& a, const B& b, Compare&& comparison) {
    return CompareTowListIsEqual(&a, &b, std::forward<Compare>(comparison));
  }

  // False when the counts differ; otherwise whether every element of b is in a (repeats are
  // not counted).
  template <NotPointer A, NotPointer B>
  static bool CompareTowListIsEqualUnSorted(const A& a, const B& b) {
    if (std::ranges::distance(a) != std::ranges::distance(b)) return false;
    for (const auto& element : b) {
      if (std::ranges::find(a, element) == std::ranges::end(a)) return false;
    }
    return true;
  }

  // Whether an element equals the value (an absent element matches an absent value).
  template <NotPointer C, class V>
  static bool Contains(const C& items, const V& value) {
    for (const auto& element : items) {
      if (element == value) return true;
    }
    return false;
  }
  template <class C, class V>
  static bool Contains(const C* items, const V& value) {
    return items != nullptr && Contains(*items, value);
  }

  // A new list of DeepCopy of each element in order (an absent element stays absent).
  template <class T>
  static std::vector<T> DeepCopyList(const std::vector<T>& items) {
    std::vector<T> copies;
    copies.reserve(items.size());
    for (const T& element : items) copies.push_back(ContainerDetail::DeepCopyOf(element));
    return copies;
  }
  template <class T>
  static std::optional<std::vector<T>> DeepCopyList(const std::vector<T>* items) {
    if (items == nullptr) return std::nullopt;
    return DeepCopyList(*items);
  }

  // The element at the position in enumeration order; the default when out of range.
  template <NotPointer C>
  static ContainerDetail::Element<C> ElementAt(const C& items, long long index) {
    if (index < 0) return {};
    if constexpr (std::ranges::random_access_range<const C> && std::ranges::sized_range<const C>) {
      if (static_cast<unsigned long long>(index) >= static_cast<unsigned long long>(std::ranges::size(items))) return {};
      return *(std::ranges::begin(items) + static_cast<std::ptrdiff_t>(index));
    } else {
      for (const auto& element : items) {
        if (index-- == 0) return element;
      }
      return {};
    }
  }
  template <class C>
  static ContainerDetail::Element<C> ElementAt(const C* items, long long index) {
    return items == nullptr ? ContainerDetail::Element<C>{} : ElementAt(*items, index);
  }

  // The first element for which the predicate holds; the default when none does.
  template <NotPointer C, class Predicate>
  static ContainerDetail::Element<C> Find(const C& items, Predicate&& predicate) {
    for (const auto& element : items) {
      if (predicate(element)) return element;
    }
    return {};
  }
  template <class C, class Predicate>
  static ContainerDetail::Element<C> Find(const C* items, Predicate&& predicate) {
    return items == nullptr ? ContainerDetail::Element<C>{} : Find(*items, std::forward<Predicate>(predicate));
  }
  // The same, telling through found whether an element matched.
  template <NotPointer C, class Predicate>
  static ContainerDetail::Element<C> Find(const C& items, Predicate&& predicate, bool& found) {
    for (const auto& element : items) {
      if (predicate(element)) {
        found = true;
        return element;
      }
    }
    found = false;
    return {};
  }
  template <class C, class Predicate>
  static ContainerDetail::Element<C> Find(const C* items, Predicate&& predicate, bool& found) {
    found = false;
    return items == nullptr ? ContainerDetail::Element<C>{} : Find(*items, std::forward<Predicate>(predicate), found);
  }

  template <NotPointer C>
  static ContainerDetail::Element<C> First(const C& items) {
    return ElementAt(items, 0);
  }
  template <class C>
  static ContainerDetail::Element<C> First(const C* items) {
    return ElementAt(items, 0);
  }
  template <NotPointer C>
  static ContainerDetail::Element<C> Last(const C& items) {
    return ElementAt(items, static_cast<long long>(std::ranges::distance(items)) - 1);
  }
  template <class C>
  static ContainerDetail::Element<C> Last(const C* items) {
    return items == nullptr ? ContainerDetail::Element<C>{} : Last(*items);
  }

  // Calls the action on every element; an absent collection is an argument failure.
  template <NotPointer C, class Action>
  static void ForEach(C& items, Action&& action) {
    for (auto& element : items) action(element);
  }
  template <class C, class Action>
  static void ForEach(C* items, Action&& action) {
    if (items == nullptr) throw std::invalid_argument("ContainerUtils::ForEach needs a collection");
    ForEach(*items, std::forward<Action>(action));
  }

  // The elements from max(0, start), as many as the smaller of length and (count - start); a
  // range that leaves the list throws std::out_of_range.
  template <class T>
  static std::vector<T> GetRange(const std::vector<T>& items, long long start, long long length) {
    const long long count = static_cast<long long>(items.size());
    const long long from = std::max(0LL, start);
    const long long taken = std::min(length, count - start);
    if (taken < 0 || from + taken > count) throw std::out_of_range("ContainerUtils::GetRange leaves the list");
    return std::vector<T>(items.begin() + from, items.begin() + from + taken);
  }
  template <class T>
  static std::optional<std::vector<T>> GetRange(const std::vector<T>* items, long long start, long long length) {
    if (items == nullptr) return std::nullopt;
    return GetRange(*items, start, length);
  }

  // A new array of that length; with a factory each slot gets a new element, filled from the last
  // index down to 0 (a factory taking an int receives the slot's index). A negative length is
  // an argument failure.
  template <class T>
  static std::vector<T> NewArray(long long length) {
    if (length < 0) throw std::invalid_argument("ContainerUtils::NewArray needs a length of at least 0");
    return std::vector<T>(static_cast<std::size_t>(length));
  }
  template <class T, class Factory>
  static std::vector<T> NewArray(long long length, Factory&& factory) {
    std::vector<T> items = NewArray<T>(length);
    for (long long i = length - 1; i >= 0; --i) {
      if constexpr (std::is_invocable_v<Factory&, int>) {
        items[static_cast<std::size_t>(i)] = factory(static_cast<int>(i));
      } else {
        items[static_cast<std::size_t>(i)] = factory();
      }
    }
    return items;
  }

  // Grows the list with factory results or cuts it to the size; nothing for a negative size.
  template <class T, class Factory>
  static void Resize(std::vector<T>& items, long long size, Factory&& factory) {
    if (size < 0 || static_cast<std::size_t>(size) == items.size()) return;
    if (static_cast<std::size_t>(size) < items.size()) {
      items.erase(items.begin() + static_cast<std::ptrdiff_t>(size), items.end());
      return;
    }
    while (items.size() < static_cast<std::size_t>(size)) items.push_back(factory());
  }
  template <class T, class Factory>
  static void Resize(std::vector<T>* items, long long size, Factory&& factory) {
    if (items != nullptr) Resize(*items, size, std::forward<Factory>(factory));
  }

  // A new array of the elements in enumeration order.
  template <NotPointer C>
  static std::vector<ContainerDetail::Element<C>> ToArray(const C& items) {
    return std::vector<ContainerDetail::Element<C>>(std::ranges::begin(items), std::ranges::end(items));
  }
  template <class C>
  static std::optional<std::vector<ContainerDetail::Element<C>>> ToArray(const C* items) {
    if (items == nullptr) return std::nullopt;
    return ToArray(*items);
  }

  // The given list cleared and filled with the sequence's elements; returns that list.
  template <NotPointer C, class T>
  static std::vector<T>& ToList(const C& sequence, std::vector<T>& fill) {
    fill.clear();
    for (const auto& element : sequence) fill.push_back(element);
    return fill;
  }
  // An absent sequence gives none and leaves the given list untouched.
  template <class C, class T>
  static std::vector<T>* ToList(const C* sequence, std::vector<T>& fill) {
    if (sequence == nullptr) return nullptr;
    return &ToList(*sequence, fill);
  }
  template <NotPointer C>
  static std::vector<ContainerDetail::Element<C>> ToList(const C& sequence) {
    return ToArray(sequence);
  }
  template <class C>
  static std::optional<std::vector<ContainerDetail::Element<C>>> ToList(const C* sequence) {
    return ToArray(sequence);
  }

  // "Count:[n]\r\n" followed by "[element]\r\n" for a list or "K[key]V[value]\r\n" for a
  // dictionary; the empty text for an absent collection.
  template <NotPointer C>
  static std::string ToString(const C& items) {
    std::string out = "Count:[";
    StringHelperDetail::AppendValue(out, ContainerDetail::EntryCount(items));
    out.append("]\r\n");
    if constexpr (ContainerDetail::HashOrTreeMap<C> || ContainerDetail::ListDictionary<C>) {
      ContainerDetail::ForEachEntry(items, [&](const auto& key, const auto& value) {
        out.append("K[");
        ContainerDetail::AppendDump(out, key);
        out.append("]V[");
        ContainerDetail::AppendDump(out, value);
        out.append("]\r\n");
      });
    } else {
      for (const auto& element : items) {
        out.append("[");
        ContainerDetail::AppendDump(out, element);
        out.append("]\r\n");
      }
    }
    return out;
  }
  template <class C>
  static std::string ToString(const C* items) {
    return items == nullptr ? std::string() : ToString(*items);
  }
};

namespace GameHelper {

// The older set of container helpers; it differs from ContainerUtils where noted.
class ContainerHelper {
 public:
  ContainerHelper() = delete;

  template <NotPointer Source, NotPointer Target>
  static void AddRange(Source& source, const Target& target) {
    ContainerUtils::AddRange(source, target);
  }
  template <class Source, class Target>
  static void AddRange(Source* source, const Target* target) {
    ContainerUtils::AddRange(source, target);
  }

  // No comparison argument: the elements' own equality, by index.
  template <class T>
  static bool CompareTowListIsEqual(const std::vector<T>& a, const std::vector<T>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (!(a[i] == b[i])) return false;
    }
    return true;
  }

  template <class C>
  static ContainerDetail::Element<C> First(const C* items) {
    if (items == nullptr) return {};
    return ContainerUtils::First(*items);
  }
  template <NotPointer C>
  static ContainerDetail::Element<C> First(const C& items) {
    return ContainerUtils::First(items);
  }
  template <class C>
  static ContainerDetail::Element<C> Last(const C* items) {
    if (items == nullptr) return {};
    return Last(*items);
  }
  template <NotPointer C>
  static ContainerDetail::Element<C> Last(const C& items) {
    if constexpr (std::ranges::random_access_range<const C>) {
      return ContainerUtils::Last(items);
    } else {
      ContainerDetail::Element<C> last{};
      for (const auto& element : items) last = element;
      return last;
    }
  }

  template <class T>
  static std::vector<T> GetRange(const std::vector<T>& items, long long start, long long length) {
    return ContainerUtils::GetRange(items, start, length);
  }
  template <class T>
  static std::optional<std::vector<T>> GetRange(const std::vector<T>* items, long long start, long long length) {
    return ContainerUtils::GetRange(items, start, length);
  }
  template <class T>
  static std::vector<T> NewArray(long long length) {
    return ContainerUtils::NewArray<T>(length);
  }
  template <class T, class Factory>
  static std::vector<T> NewArray(long long length, Factory&& factory) {
    return ContainerUtils::NewArray<T>(length, std::forward<Factory>(factory));
  }
  template <class T, class Factory>
  static void Resize(std::vector<T>& items, long long size, Factory&& factory) {
    ContainerUtils::Resize(items, size, std::forward<Factory>(factory));
  }
  template <class T, class Factory>
  static void Resize(std::vector<T>* items, long long size, Factory&& factory) {
    ContainerUtils::Resize(items, size, std::forward<Factory>(factory));
  }
  template <NotPointer C>
  static auto ToArray(const C& items) {
    return ContainerUtils::ToArray(items);
  }
  template <class C>
  static auto ToArray(const C* items) {
    return ContainerUtils::ToArray(items);
  }
  template <NotPointer C, class T>
  static std::vector<T>& ToList(const C& sequence, std::vector<T>& fill) {
    return ContainerUtils::ToList(sequence, fill);
  }
  template <class C, class T>
  static std::vector<T>* ToList(const C* sequence, std::vector<T>& fill) {
    return ContainerUtils::ToList(sequence, fill);
  }

  // "Count:[n]\r\n" then "{K[key]V[value]\r\n" per entry, built through the shared builder.
  template <NotPointer D>
  static std::string ToString(const D& dictionary) {
    std::string body;
    ContainerDetail::ForEachEntry(dictionary, [&](const auto& key, const auto& value) {
      body.append("{K[");
      ContainerDetail::AppendDump(body, key);
      body.append("]V[");
      ContainerDetail::AppendDump(body, value);
      body.append("]\r\n");
    });
    return StringHelper::LinkText("Count:[", ContainerDetail::EntryCount(dictionary), "]\r\n",
                                  body);
  }
  template <class D>
  static std::string ToString(const D* dictionary) {
    return dictionary == nullptr ? std::string() : ToString(*dictionary);
  }
};

}  // namespace GameHelper

}  // namespace Quorvel
