/*
 * Answers a device's questions about the Linux host: the language from the LANG variable and an
 * identifier from the machine-id file. SystemLanguage only fetches the variable and leaves the
 * mapping to LanguageOfLocale, which depends on its argument alone.
 */
#include "engine/core/BasicDevice.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <string_view>
#include <utility>

namespace engine {
namespace {

constexpr int kUnknownLanguage = 43;

// ISO 639-1 codes in the game's language numbering.
constexpr std::array<std::pair<std::string_view, int>, 41> kLanguages{{
    {"af", 0},  {"ar", 1},  {"eu", 2},  {"be", 3},  {"bg", 4},  {"ca", 5},  {"zh", 6},
    {"cs", 7},  {"da", 8},  {"nl", 9},  {"en", 10}, {"et", 11}, {"fo", 12}, {"fi", 13},
    {"fr", 14}, {"de", 15}, {"el", 16}, {"he", 17}, {"hu", 18}, {"is", 19}, {"id", 20},
    {"it", 21}, {"ja", 22}, {"ko", 23}, {"lv", 24}, {"lt", 25}, {"nb", 26}, {"pl", 27},
    {"pt", 28}, {"ro", 29}, {"ru", 30}, {"sr", 31}, {"sk", 32}, {"sl", 33}, {"es", 34},
    {"sv", 35}, {"th", 36}, {"tr", 37}, {"uk", 38}, {"vi", 39}, {"hi", 42},
}};

}  // namespace

int BasicDevice::LanguageOfLocale(const std::string& locale) {
    // Two characters decide, so "de_DE.UTF-8" and "de" both give 15, while an empty name, as from
    // an unset LANG, matches no entry.
    const std::string_view code = std::string_view(locale).substr(0, 2);
    for (const auto& [name, number] : kLanguages) {
        if (name == code) {
            return number;
        }
    }
    return kUnknownLanguage;
}

int BasicDevice::SystemLanguage() const {
    const char* lang = std::getenv("LANG");
    return LanguageOfLocale(lang ? lang : "");
}

std::string BasicDevice::DeviceUniqueIdentifier() const {
    std::ifstream in("/etc/machine-id");
    std::string id;
    // If the file cannot be opened, the identifier stays empty.
    std::getline(in, id);
    return id;
}

}  // namespace engine
