// What opens the store on a page: the tab to show and the page the player came from (for the
// store's analytics).
//
//   UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::StoreForm, StoreFormParams{StoreType::Diamond, "readBox"});
#pragma once

#include <string>

namespace Quorvel {

enum class StoreType { Diamond = 0, Ticket = 1, Vip = 2 };

struct StoreFormParams {
  StoreType Type = StoreType::Diamond;
  std::string SourcePage;
};

}  // namespace Quorvel
