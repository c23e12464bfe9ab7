// A jagged two-dimensional array stored as two flat lists: the element count of each row and
// all elements row after row. Element (i, j) lies at start(i) + j, start(i) being the sum of the
// counts of the rows before i.
#pragma once

#include <cstdint>
#include <memory>
#include <numeric>
#include <vector>

#include "helpers/ContainerUtils.h"

namespace Quorvel {

template <class T>
class Serializable2DArray {
 public:
  Serializable2DArray()
      : _counts(std::make_shared<std::vector<int32_t>>()), _values(std::make_shared<std::vector<T>>()) {}
  virtual ~Serializable2DArray() = default;

  int OneDCount() const { return static_cast<int>(_counts->size()); }
  int SingleDCount() const { return _values ? static_cast<int>(_values->size()) : 0; }

  // A container sharing both lists with this one: changes through either show in both.
  virtual std::unique_ptr<Serializable2DArray> Clone() const {
    auto copy = std::make_unique<Serializable2DArray>();
    copy->_counts = _counts;
    copy->_values = _values;
    return copy;
  }

  void Clear() {
    _counts->clear();
    _values->clear();
  }

  // Removes rows from the end or appends empty rows until there are count rows (a negative
  // count means none), then fits the flat list to the sum of the counts.
  void Resize1D(int count) {
    if (count < 0) count = 0;
    while (OneDCount() > count) Pop1D();
    while (OneDCount() < count) Push1D();
    const long long total = std::accumulate(_counts->begin(), _counts->end(), 0LL);
    if (static_cast<long long>(_values->size()) != total) {
      ContainerUtils::Resize(*_values, total, [] { return T{}; });
    }
  }

  void Push1D() { _counts->push_back(0); }
  // Removes the last row's count; its elements stay at the end of the flat list until the next
  // Resize1D.
  void Pop1D() {
    if (!_counts->empty()) _counts->pop_back();
  }

  // Removes elements from the end of row i or appends defaults until it holds count elements
  // (a negative count means none); nothing when i is not a row.
  void Resize2D(int i, int count) {
    if (!IsRow(i)) return;
    if (count < 0) count = 0;
    while (Get2DCount(i) > count) Pop2D(i);
    while (Get2DCount(i) < count) Push2D(i, T{});
  }

  int Get2DCount(int i) const { return IsRow(i) ? (*_counts)[static_cast<std::size_t>(i)] : 0; }

  void Push2D(int i, const T& value) {
    if (!IsRow(i)) return;
    const std::size_t at = Position(i, Get2DCount(i));
    if (at > _values->size()) return;
    _values->insert(_values->begin() + static_cast<std::ptrdiff_t>(at), value);
    ++(*_counts)[static_cast<std::size_t>(i)];
  }

  void Pop2D(int i) {
    if (Get2DCount(i) <= 0) return;
    RemoveAt(i, Get2DCount(i) - 1);
  }

  void RemoveAt(int i, int j) {
    if (!InRow(i, j)) return;
    const std::size_t at = Position(i, j);
    if (at >= _values->size()) return;
    _values->erase(_values->begin() + static_cast<std::ptrdiff_t>(at));
    --(*_counts)[static_cast<std::size_t>(i)];
  }

  // A copy of row i's elements; empty when i is not a row.
  std::vector<T> Get1DValue(int i) const {
    std::vector<T> row;
    for (int j = 0; j < Get2DCount(i); ++j) {
      const std::size_t at = Position(i, j);
      if (at < _values->size()) row.push_back((*_values)[at]);
    }
    return row;
  }

  T Get2DValue(int i, int j) const {
    if (!InRow(i, j)) return T{};
    return GetSingleD(static_cast<int>(Position(i, j)));
  }
  void Set2DValue(int i, int j, const T& value) {
    if (InRow(i, j)) SetSingleD(static_cast<int>(Position(i, j)), value);
  }

  T GetSingleD(int p) const {
    if (p < 0 || p >= SingleDCount()) return T{};
    return (*_values)[static_cast<std::size_t>(p)];
  }
  void SetSingleD(int p, const T& value) {
    if (p >= 0 && p < SingleDCount()) (*_values)[static_cast<std::size_t>(p)] = value;
  }

  // The stored layout.
  const std::vector<int32_t>& Counts() const { return *_counts; }
  const std::vector<T>& Values() const { return *_values; }

 protected:
  std::shared_ptr<std::vector<int32_t>> _counts;
  std::shared_ptr<std::vector<T>> _values;

 private:
  bool IsRow(int i) const { return i >= 0 && i < OneDCount(); }
  bool InRow(int i, int j) const { return IsRow(i) && j >= 0 && j < Get2DCount(i); }
  std::size_t Position(int i, int j) const {
    long long start = 0;
    for (int r = 0; r < i; ++r) start += (*_counts)[static_cast<std::size_t>(r)];
    return static_cast<std::size_t>(start + j);
  }
};

}  // namespace Quorvel
