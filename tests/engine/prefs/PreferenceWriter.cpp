// preference_writer: writes values to a preference store and then kills itself without
// closing the store, as a crashed or killed game would stop.
// Usage: preference_writer FILE (int|float|string KEY VALUE)...
#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/prefs/SqlitePreferenceStore.h"

int main(int argc, char** argv) {
    if (argc < 2 || (argc - 2) % 3 != 0) {
        std::fprintf(stderr, "usage: preference_writer FILE (int|float|string KEY VALUE)...\n");
        return 2;
    }
    std::string error;
    auto store = engine::SqlitePreferenceStore::Open(argv[1], &error);
    if (!store) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    for (int i = 2; i < argc; i += 3) {
        std::string_view type = argv[i];
        if (type == "int") {
            store->SetInt(argv[i + 1], std::stoi(argv[i + 2]));
        } else if (type == "float") {
            store->SetFloat(argv[i + 1], std::stof(argv[i + 2]));
        } else {
            store->SetString(argv[i + 1], argv[i + 2]);
        }
    }
    std::raise(SIGKILL);
    return 0;
}
