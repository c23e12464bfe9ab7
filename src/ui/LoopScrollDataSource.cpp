/*
 * Gives each cell a new bare record holding its index; the shared instance stores no records, so
 * ChangeData has nothing to replace.
 */
#include "ui/LoopScrollDataSource.h"

namespace Quorvel {

const std::shared_ptr<LoopScrollSendIndexSource> LoopScrollSendIndexSource::Instance =
    std::make_shared<LoopScrollSendIndexSource>();

void LoopScrollSendIndexSource::ProvideData(LoopScrollItem& cell, int index) {
  QV_HOOK(this, cell, index);
  cell.SetData(std::make_shared<LoopScrollItemData>(index));
}

void LoopScrollSendIndexSource::ChangeData(int index, std::shared_ptr<LoopScrollItemData> record) {
  QV_HOOK(this, index, record);
}

}  // namespace Quorvel
