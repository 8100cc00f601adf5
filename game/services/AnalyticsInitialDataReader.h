// AnalyticsInitialDataReader: where the analytics outbox goes, from the bootstrapper's start-up
// data.
#pragma once

#include "engine/analytics/UploaderSettings.h"
#include "engine/core/Json.h"

namespace game {

// {"host": "https://...", "projectKey": text, "caFile": "/path/ca.pem"}, all optional (no host:
// nothing is sent; no caFile: the usual authorities). Throws engine::TemplateError naming the
// field; the message never holds the key's value.
engine::UploaderSettings ReadAnalyticsInitialData(const engine::Json& fields);

}  // namespace game
