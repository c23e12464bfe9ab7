// Maps keyed by a pair of values, addressed with the two keys as separate arguments: a hash map
// (PairKeyDictionary) and one kept sorted by the pair (OrderedPairKeyDictionary).
#pragma once

#include <compare>
#include <cstddef>
#include <functional>
#include <map>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace Quorvel {

template <class A, class B>
struct KeyPair {
  A First{};
  B Second{};

  bool operator==(const KeyPair& other) const { return First == other.First && Second == other.Second; }
  // First members first, then second members.
  bool operator<(const KeyPair& other) const {
    if (First < other.First) return true;
    if (other.First < First) return false;
    return Second < other.Second;
  }
};

struct KeyPairHash {
  template <class A, class B>
  std::size_t operator()(const KeyPair<A, B>& pair) const {
    const std::size_t a = std::hash<A>{}(pair.First);
    const std::size_t b = std::hash<B>{}(pair.Second);
    return a ^ (b + 0x9E3779B97F4A7C15ull + (a << 6) + (a >> 2));
  }
};

template <class A, class B, class V>
class IPairKeyDictionary {
 public:
  virtual ~IPairKeyDictionary() = default;
  // Sets this dictionary's value of every pair of the other (existing pairs are overwritten);
  // nothing for a null other.
  virtual void AddAll(const IPairKeyDictionary* other) = 0;
  // The read indexer: the value of the pair; an absent pair throws std::out_of_range.
  virtual const V& operator()(const A& first, const B& second) const = 0;
  virtual std::vector<KeyPair<A, B>> Keys() const = 0;
  virtual bool TryGetValue(const A& first, const B& second, V& value) const = 0;
  // Adds the pair; a pair already present throws std::invalid_argument.
  virtual void Add(const A& first, const B& second, const V& value) = 0;
  virtual bool Remove(const A& first, const B& second) = 0;
};

namespace PairKeyDetail {

template <class A, class B, class V, class Map>
class PairKeyMap : public IPairKeyDictionary<A, B, V> {
 public:
  void AddAll(const IPairKeyDictionary<A, B, V>* other) override {
    if (other == nullptr) return;
    for (const KeyPair<A, B>& key : other->Keys()) Set(key.First, key.Second, (*other)(key.First, key.Second));
  }
  const V& operator()(const A& first, const B& second) const override {
    const auto it = m_map.find(KeyPair<A, B>{first, second});
    if (it == m_map.end()) throw std::out_of_range("PairKeyDictionary: no entry for the key pair");
    return it->second;
  }
  // The write indexer: sets the value of the pair, adding it when absent.
  void Set(const A& first, const B& second, const V& value) { m_map[KeyPair<A, B>{first, second}] = value; }
  std::vector<KeyPair<A, B>> Keys() const override {
    std::vector<KeyPair<A, B>> keys;
    keys.reserve(m_map.size());
    for (const auto& [key, value] : m_map) keys.push_back(key);
    return keys;
  }
  bool TryGetValue(const A& first, const B& second, V& value) const override {
    const auto it = m_map.find(KeyPair<A, B>{first, second});
    if (it == m_map.end()) return false;
    value = it->second;
    return true;
  }
  void Add(const A& first, const B& second, const V& value) override {
    if (!m_map.emplace(KeyPair<A, B>{first, second}, value).second) {
      throw std::invalid_argument("PairKeyDictionary: the key pair is already present");
    }
  }
  bool Remove(const A& first, const B& second) override { return m_map.erase(KeyPair<A, B>{first, second}) > 0; }
  int Count() const { return static_cast<int>(m_map.size()); }

 private:
  Map m_map;
};

}  // namespace PairKeyDetail

template <class A, class B, class V>
class PairKeyDictionary
    : public PairKeyDetail::PairKeyMap<A, B, V, std::unordered_map<KeyPair<A, B>, V, KeyPairHash>> {};

template <class A, class B, class V>
class OrderedPairKeyDictionary : public PairKeyDetail::PairKeyMap<A, B, V, std::map<KeyPair<A, B>, V>> {};

}  // namespace Quorvel
