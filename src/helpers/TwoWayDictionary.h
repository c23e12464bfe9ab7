// A one-to-one map searchable by key and by value.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Quorvel {

template <class K, class V>
class ITwoWayDictionary {
 public:
  virtual ~ITwoWayDictionary() = default;
  virtual bool ContainsValue(const V& value) const = 0;
  virtual bool RemoveValue(const V& value) = 0;
  virtual bool TryGetKey(const V& value, K& key) const = 0;
};

template <class K, class V>
class TwoWayDictionary : public ITwoWayDictionary<K, V> {
 public:
  using Forward = std::unordered_map<K, V>;
  using Reverse = std::unordered_map<V, K>;

  // Adds key -> value; a key or a value already present throws std::invalid_argument and adds
  // nothing.
  void Add(const K& key, const V& value) {
    if (m_forward.contains(key)) throw std::invalid_argument("TwoWayDictionary: the key is already present");
    if (m_reverse.contains(value)) throw std::invalid_argument("TwoWayDictionary: the value is already present");
    m_forward.emplace(key, value);
    m_reverse.emplace(value, key);
  }
  void Add(const std::pair<K, V>& entry) { Add(entry.first, entry.second); }

  bool ContainsKey(const K& key) const { return m_forward.contains(key); }
  bool ContainsValue(const V& value) const override { return m_reverse.contains(value); }

  bool TryGetValue(const K& key, V& value) const {
    const auto it = m_forward.find(key);
    if (it == m_forward.end()) return false;
    value = it->second;
    return true;
  }
  bool TryGetKey(const V& value, K& key) const override {
    const auto it = m_reverse.find(value);
    if (it == m_reverse.end()) return false;
    key = it->second;
    return true;
  }

  // The value of the key, or the default value when the key is absent; never fails.
  V operator[](const K& key) const {
    const auto it = m_forward.find(key);
    return it == m_forward.end() ? V{} : it->second;
  }

  // The write indexer: removes the key's entry, then adds key -> value (which throws, leaving
  // the key absent, when the value belongs to another key).
  void Set(const K& key, const V& value) {
    if (m_forward.contains(key)) Remove(key);
    Add(key, value);
  }

  bool Remove(const K& key) {
    const auto it = m_forward.find(key);
    if (it == m_forward.end()) return false;
    if (m_reverse.erase(it->second) == 0) return false;
    m_forward.erase(it);
    return true;
  }
  bool RemoveValue(const V& value) override {
    const auto it = m_reverse.find(value);
    if (it == m_reverse.end()) return false;
    if (m_forward.erase(it->second) == 0) return false;
    m_reverse.erase(it);
    return true;
  }
  // Removes the pair's key; the pair's value is not compared.
  bool Remove(const std::pair<K, V>& entry) { return Remove(entry.first); }
  // Whether the key is present with exactly that value.
  bool Contains(const std::pair<K, V>& entry) const {
    const auto it = m_forward.find(entry.first);
    return it != m_forward.end() && entry.second == it->second;
  }

  void Clear() {
    m_forward.clear();
    m_reverse.clear();
  }
  int Count() const { return static_cast<int>(m_forward.size()); }
  bool IsReadOnly() const { return false; }

  std::vector<K> Keys() const {
    std::vector<K> keys;
    keys.reserve(m_forward.size());
    for (const auto& [key, value] : m_forward) keys.push_back(key);
    return keys;
  }
  std::vector<V> Values() const {
    std::vector<V> values;
    values.reserve(m_forward.size());
    for (const auto& [key, value] : m_forward) values.push_back(value);
    return values;
  }

  typename Forward::const_iterator begin() const { return m_forward.begin(); }
  typename Forward::const_iterator end() const { return m_forward.end(); }

  // Writes the pairs in enumeration order from position start on; too little room throws
  // std::out_of_range and writes nothing.
  void CopyTo(std::vector<std::pair<K, V>>& target, std::size_t start) const {
    if (start > target.size() || target.size() - start < m_forward.size()) {
      throw std::out_of_range("TwoWayDictionary::CopyTo: the target is too small");
    }
    for (const auto& [key, value] : m_forward) target[start++] = {key, value};
  }

 private:
  Forward m_forward;
  Reverse m_reverse;
};

}  // namespace Quorvel
