// What opens the store on a page: the section to show first and the page the player came from
// (for the store's analytics).
//
//   UIExtension::OpenUIForm(ui, UIFormId::StoreForm, StoreFormParams(StoreType::Diamond, "readBox"));
#pragma once

#include <string>
#include <utility>

namespace Quorvel {

enum class StoreType { Ticket = 1, Diamond = 2 };

struct StoreFormParams {
  StoreFormParams(StoreType openShowType, std::string sourcePage)
      : OpenShowType(openShowType), SourcePage(std::move(sourcePage)) {}
  StoreType OpenShowType;
  std::string SourcePage;
};

}  // namespace Quorvel
