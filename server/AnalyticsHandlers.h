// The stand-in for the outside analytics services: the reader's analytics records arrive as JSON
// batches at POST /analytics/v1/events and are stored once per record id (a batch sent again
// because its answer was lost adds nothing). The answer names the records that are stored and
// those refused as malformed; the reader forgets both.
//
// With test control: GET /__control/analytics lists what is stored, in arrival order;
// POST /__control/analytics with {"down": true} answers every upload with 503 until
// {"down": false}, and {"drop_answer": n} stores the next n batches but drops their answers;
// POST /__control/analytics/clear forgets everything stored.
#pragma once

#include "server/Clock.h"
#include "server/Database.h"
#include "server/HttpServer.h"

namespace server::handlers {

void addAnalyticsRoutes(HttpServer& http, Database& db, ServerClock& clock, bool testControl);

}  // namespace server::handlers
