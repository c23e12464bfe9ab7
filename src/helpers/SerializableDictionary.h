// A dictionary held as two parallel lists: the entry at position p is (keys[p], values[p]).
// Keys are unique and kept in insertion order; lookups are linear.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace Quorvel {

template <class K, class V>
class SerializableDictionary {
 public:
  virtual ~SerializableDictionary() = default;

  int Count() const { return static_cast<int>(_keys.size()); }
  // The lists themselves, not copies.
  std::vector<K>& Keys() { return _keys; }
  const std::vector<K>& Keys() const { return _keys; }
  std::vector<V>& Values() { return _values; }
  const std::vector<V>& Values() const { return _values; }

  void Clear() {
    _keys.clear();
    _values.clear();
  }

  // Replaces the value of a present key (keeping its position), else appends the entry.
  void Add(const K& key, const V& value) {
    const std::size_t at = Find(key);
    if (at < _keys.size() && at < _values.size()) {
      _values[at] = value;
      return;
    }
    _keys.push_back(key);
    _values.push_back(value);
  }

  // The value of the key, or the default when it is missing.
  V operator[](const K& key) const {
    V value{};
    TryGetValue(key, value);
    return value;
  }
  // The write indexer: the same as Add.
  void Set(const K& key, const V& value) { Add(key, value); }

  bool ContainsKey(const K& key) const {
    const std::size_t at = Find(key);
    return at < _keys.size() && at < _values.size();
  }

  bool Remove(const K& key) {
    const std::size_t at = Find(key);
    if (at >= _keys.size()) return false;
    _keys.erase(_keys.begin() + static_cast<std::ptrdiff_t>(at));
    if (at < _values.size()) _values.erase(_values.begin() + static_cast<std::ptrdiff_t>(at));
    return true;
  }

  bool TryGetValue(const K& key, V& value) const {
    const std::size_t at = Find(key);
    if (at < _keys.size() && at < _values.size()) {
      value = _values[at];
      return true;
    }
    value = V{};
    return false;
  }

  // Calls the action with (key, value) for each position both lists have.
  template <class Action>
  void ForEach(Action&& action) const {
    for (std::size_t i = 0; i < _keys.size() && i < _values.size(); ++i) action(_keys[i], _values[i]);
  }

 protected:
  std::vector<K> _keys;
  std::vector<V> _values;

 private:
  std::size_t Find(const K& key) const {
    return static_cast<std::size_t>(std::find(_keys.begin(), _keys.end(), key) - _keys.begin());
  }
};

class StringStringSerializableDictionary : public SerializableDictionary<std::string, std::string> {};

}  // namespace Quorvel
