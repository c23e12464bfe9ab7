// The open parameter of both see-all forms (the grid and the recommended card stack): the first
// page of the list and its position on the discover page.
#pragma once

#include "proto/MessageContract.h"
#include "structure.pb.h"

#include <memory>

namespace Quorvel {

struct SeeAllBookListFormParams {
  std::shared_ptr<const Proto::SCBookMore> ResponseData;
  Proto::DestRecPos BookType = Proto::BANNER;
};

}  // namespace Quorvel
