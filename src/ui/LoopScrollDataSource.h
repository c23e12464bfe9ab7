// Data sources of a recycling list: they bind the record of a data index to a cell. The array
// source serves a screen's records; the index-only source gives each cell a bare record that
// carries its index.
#pragma once

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"
#include "ui/LoopScrollItem.h"

#include <memory>
#include <string>
#include <vector>

namespace Quorvel {

class LoopScrollDataSource {
 public:
  virtual ~LoopScrollDataSource() = default;
  // Binds the record of index to the cell.
  virtual void ProvideData(LoopScrollItem& cell, int index) = 0;
  // Replaces the record of index.
  virtual void ChangeData(int index, std::shared_ptr<LoopScrollItemData> record) = 0;
};

template <class T>
class LoopScrollArraySource : public LoopScrollDataSource {
  static_assert(std::is_base_of_v<LoopScrollItemData, T>);

 public:
  explicit LoopScrollArraySource(std::vector<std::shared_ptr<T>> objects) : objectsToFill(std::move(objects)) {}

  // An index outside the array binds nothing (logged): the cell keeps what it showed.
  void ProvideData(LoopScrollItem& cell, int index) override {
    QV_HOOK(this, cell, index);
    if (index < 0 || static_cast<std::size_t>(index) >= objectsToFill.size()) {
      platform::log::error("LoopScrollArraySource: no record for index " + std::to_string(index));
      return;
    }
    cell.SetData(objectsToFill[static_cast<std::size_t>(index)]);
  }
  // A record that is not a T stores null; an index outside the array changes nothing (logged).
  void ChangeData(int index, std::shared_ptr<LoopScrollItemData> record) override {
    QV_HOOK(this, index, record);
    if (index < 0 || static_cast<std::size_t>(index) >= objectsToFill.size()) {
      platform::log::error("LoopScrollArraySource: cannot change the record of index " + std::to_string(index));
      return;
    }
    objectsToFill[static_cast<std::size_t>(index)] = std::dynamic_pointer_cast<T>(record);
  }

  std::vector<std::shared_ptr<T>> objectsToFill;
};

class LoopScrollSendIndexSource : public LoopScrollDataSource {
 public:
  // The one shared instance.
  static const std::shared_ptr<LoopScrollSendIndexSource> Instance;

  void ProvideData(LoopScrollItem& cell, int index) override;
  void ChangeData(int index, std::shared_ptr<LoopScrollItemData> record) override;
};

}  // namespace Quorvel
