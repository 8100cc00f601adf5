// AnalyticsCommand: reads the outbox through a store of its own, opened only where one exists.
#include "app/AnalyticsCommand.h"

#include <memory>
#include <ostream>
#include <string>
#include <system_error>

#include "app/Application.h"
#include "engine/analytics/AnalyticsOutbox.h"
#include "engine/core/Json.h"
#include "engine/core/TerminalText.h"
#include "engine/prefs/SqlitePreferenceStore.h"

namespace app {
namespace {

enum class Found { Store, NoStore, Failed };

// Opens the store read-only, and only where one exists: a look never makes, converts, folds or
// moves anything, works on a read-only folder and beside a running game.
Found OpenStore(const std::filesystem::path& dataDir, std::ostream& err,
                std::unique_ptr<engine::SqlitePreferenceStore>& store) {
    auto fail = [&](const std::string& error) {
        err << "railbox: " << engine::TerminalText::Escape(error) << "\n";
        return Found::Failed;
    };
    std::error_code ec;
    const std::filesystem::file_status folder = std::filesystem::status(dataDir, ec);
    if (std::filesystem::exists(folder) && !std::filesystem::is_directory(folder)) {
        return fail("the data folder " + dataDir.string() + " is not a folder");
    }
    const std::filesystem::path file = dataDir / Application::kPreferencesFile;
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status)) {
        return Found::NoStore;
    }
    if (!std::filesystem::is_regular_file(status)) {
        return fail("the preference store " + file.string() + " is not a regular file");
    }
    std::string error;
    store = engine::SqlitePreferenceStore::OpenReadOnly(file, &error);
    return store ? Found::Store : fail(error);
}

engine::Json Record(const engine::OutboxEvent& event) {
    engine::Json properties = engine::Json::parse(event.Properties, nullptr, false);
    return {
        {"uuid", event.Id},
        {"service", event.Service},
        {"event", event.Name},
        {"timestamp", event.Time},
        // A text the service wrote badly is shown as it is.
        {"properties", properties.is_discarded() ? engine::Json(event.Properties) : properties}};
}

}  // namespace

int RunAnalyticsStatus(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err) {
    std::unique_ptr<engine::SqlitePreferenceStore> store;
    switch (OpenStore(dataDir, err, store)) {
        case Found::Failed:
            return 1;
        case Found::NoStore:
            out << "no events wait (no store in " << engine::TerminalText::Escape(dataDir.string())
                << ")\n";
            return 0;
        case Found::Store:
            break;
    }
    engine::AnalyticsOutbox& outbox = store->Outbox();
    const std::size_t count = outbox.Count();
    if (count == 0) {
        out << "no events wait\n";
    } else {
        out << count << (count == 1 ? " event waits" : " events wait") << ", the oldest since "
            << engine::TerminalText::Escape(outbox.Oldest(1).front().Time) << "\n";
    }
    if (const std::int64_t dropped = outbox.DroppedCount(); dropped > 0) {
        out << dropped << " dropped when the outbox was full\n";
    }
    if (const std::int64_t refused = outbox.RefusedCount(); refused > 0) {
        out << refused << " refused by the server and dropped\n";
    }
    return 0;
}

int RunAnalyticsExport(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err) {
    std::unique_ptr<engine::SqlitePreferenceStore> store;
    const Found found = OpenStore(dataDir, err, store);
    if (found != Found::Store) {
        return found == Found::Failed ? 1 : 0;
    }
    engine::AnalyticsOutbox& outbox = store->Outbox();
    for (const engine::OutboxEvent& event : outbox.Oldest(outbox.Count())) {
        // In ASCII, so DEL and the C1 controls are written out as \u escapes too and the line
        // stays JSON; a text that is not UTF-8 gets replacement characters rather than a throw.
        out << Record(event).dump(-1, ' ', true, engine::Json::error_handler_t::replace) << "\n";
    }
    return 0;
}

}  // namespace app
