// outbox_writer: stores a counter and the event that reports it, change after change, until it
// is killed; the child process of the outbox's kill test.
// Usage: outbox_writer FILE
#include <cstdio>
#include <string>

#include "engine/analytics/AnalyticsOutbox.h"
#include "engine/prefs/SqlitePreferenceStore.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: outbox_writer FILE\n");
        return 2;
    }
    std::string error;
    auto store = engine::SqlitePreferenceStore::Open(argv[1], &error);
    if (!store) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    for (;;) {
        store->WriteTogether([&store] {
            const int count = store->GetInt("level_count") + 1;
            store->SetInt("level_count", count);
            store->Outbox().Append(engine::OutboxEvent::New(
                "tallyra", "level_start", "{\"level_count\":" + std::to_string(count) + "}"));
        });
    }
}
