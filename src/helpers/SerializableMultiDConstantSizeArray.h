// Fixed-size multi-dimensional arrays stored flat in row-major order (the last index varies
// fastest), and their two-dimensional forms.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "helpers/StringHelper.h"
#include "platform/core/Log.h"

namespace Quorvel {

template <class T>
class SerializableMultiDConstantSizeArray {
 public:
  // Keeps a copy of the sizes and makes the flat array of their product, all default; with no
  // sizes neither is made. A negative size throws std::invalid_argument.
  explicit SerializableMultiDConstantSizeArray(std::span<const int> sizes = {}) {
    if (sizes.empty()) return;
    std::size_t product = 1;
    for (int size : sizes) {
      if (size < 0) throw std::invalid_argument("SerializableMultiDConstantSizeArray: a size below 0");
      product *= static_cast<std::size_t>(size);
    }
    _multiDCount = std::vector<int>(sizes.begin(), sizes.end());
    _values = std::make_shared<std::vector<T>>(product);
  }
  SerializableMultiDConstantSizeArray(std::initializer_list<int> sizes)
      : SerializableMultiDConstantSizeArray(std::span<const int>(sizes.begin(), sizes.size())) {}
  virtual ~SerializableMultiDConstantSizeArray() = default;

  int DCount() const { return _multiDCount ? static_cast<int>(_multiDCount->size()) : 0; }

  // A container sharing the same arrays (a shallow copy).
  virtual std::unique_ptr<SerializableMultiDConstantSizeArray> Clone() const {
    auto copy = std::make_unique<SerializableMultiDConstantSizeArray>();
    copy->_multiDCount = _multiDCount;
    copy->_values = _values;
    return copy;
  }

  void Clear() {
    if (_values) std::fill(_values->begin(), _values->end(), T{});
  }

  // The element at the indexes; a bad index list logs an error and gives the default.
  T GetValue(std::span<const int> indexes) const {
    const long long at = Index(indexes);
    if (at < 0 || !_values || static_cast<std::size_t>(at) >= _values->size()) {
      LogInvalid(indexes);
      return T{};
    }
    return (*_values)[static_cast<std::size_t>(at)];
  }
  T GetValue(std::initializer_list<int> indexes) const { return GetValue(std::span<const int>(indexes.begin(), indexes.size())); }

  // Stores the element; a bad index list logs an error and changes nothing.
  void SetValue(const T& value, std::span<const int> indexes) {
    const long long at = Index(indexes);
    if (at < 0 || !_values || static_cast<std::size_t>(at) >= _values->size()) {
      LogInvalid(indexes);
      return;
    }
    (*_values)[static_cast<std::size_t>(at)] = value;
  }
  void SetValue(const T& value, std::initializer_list<int> indexes) {
    SetValue(value, std::span<const int>(indexes.begin(), indexes.size()));
  }

  // The stored layout.
  const std::optional<std::vector<int>>& Sizes() const { return _multiDCount; }
  const std::vector<T>* Values() const { return _values.get(); }

 protected:
  template <class Action>
  void ForeachFlat(Action&& action) const {
    if (!_values) return;
    for (const T& value : *_values) action(value);
  }

  std::optional<std::vector<int>> _multiDCount;
  std::shared_ptr<std::vector<T>> _values;

 private:
  static void LogInvalid(std::span<const int> indexes) {
    std::vector<std::string> texts;
    for (int index : indexes) texts.push_back(std::to_string(index));
    platform::log::error(StringHelper::LinkText("Invalid param [", StringHelper::LinkTextWithSplitString(", ", texts), "]"));
  }

  // The flat position, or -1 (logged) for a bad index list.
  long long Index(std::span<const int> indexes) const {
    if (!_multiDCount || indexes.size() != _multiDCount->size()) {
      platform::log::error(StringHelper::LinkText("Mismatch d count param count ", static_cast<long long>(indexes.size()),
                                                  " while d count ", DCount()));
      return -1;
    }
    long long position = 0;
    long long factor = 1;
    for (std::size_t d = indexes.size(); d-- > 0;) {
      const int size = (*_multiDCount)[d];
      if (indexes[d] < 0 || indexes[d] >= size) {
        LogInvalid(indexes);
        return -1;
      }
      position += indexes[d] * factor;
      factor *= size;
    }
    return position;
  }
};

template <class T>
class Serializable2DConstantSizeArray : public SerializableMultiDConstantSizeArray<T> {
 public:
  // A rowCount x colCount array; the source's elements are copied into place row by row
  // (elements outside the size are refused with an error).
  Serializable2DConstantSizeArray(const std::vector<std::vector<T>>* source, int rowCount, int colCount)
      : SerializableMultiDConstantSizeArray<T>({rowCount, colCount}), m_rowCount(rowCount), m_colCount(colCount) {
    if (source == nullptr) return;
    for (std::size_t i = 0; i < source->size(); ++i) {
      for (std::size_t j = 0; j < (*source)[i].size(); ++j) {
        this->SetValue((*source)[i][j], {static_cast<int>(i), static_cast<int>(j)});
      }
    }
  }

  int RowCount() const { return m_rowCount; }
  int ColCount() const { return m_colCount; }

  // Calls the action on every element in row-major order.
  template <class Action>
  void ForeachAction(Action&& action) const {
    this->ForeachFlat(std::forward<Action>(action));
  }

 private:
  int m_rowCount = 0;
  int m_colCount = 0;
};

class Short2DConstantSizeArray : public Serializable2DConstantSizeArray<int16_t> {
 public:
  Short2DConstantSizeArray(const std::vector<std::vector<int16_t>>* source, int rowCount, int colCount)
      : Serializable2DConstantSizeArray<int16_t>(source, rowCount, colCount) {}
};

class StringSerializable2DConstantSizeArray : public Serializable2DConstantSizeArray<std::string> {
 public:
  // Rows: the source's rows; columns: the length of its first row (0 without a source).
  explicit StringSerializable2DConstantSizeArray(const std::vector<std::vector<std::string>>* source)
      : Serializable2DConstantSizeArray<std::string>(source, RowsOf(source), ColsOf(source)) {}

 private:
  static int RowsOf(const std::vector<std::vector<std::string>>* source) {
    return source == nullptr ? 0 : static_cast<int>(source->size());
  }
  static int ColsOf(const std::vector<std::vector<std::string>>* source) {
    return source == nullptr || source->empty() ? 0 : static_cast<int>(source->front().size());
  }
};

}  // namespace Quorvel
