// The result codes most handlers answer with, by the short names the handlers use.
//
//   if (!ctx.playerId) return kUserError;
//   return kOk;
#pragma once

#include "common.pb.h"

namespace server::handlers {

inline constexpr int kOk = proto::OK;
inline constexpr int kParamError = proto::PARAM_ERROR;
inline constexpr int kUserError = proto::USER_ERROR;
inline constexpr int kRepeatError = proto::REPEAT_INVALID_ERROR;
inline constexpr int kIneligible = proto::INELIGIBLE_GET_REWARD;
inline constexpr int kBalanceError = proto::BALANCE_INSUFFICIENT_ERROR;

}  // namespace server::handlers
