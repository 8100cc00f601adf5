// LevelRules: the palette, colour key, wagon and box-count rules of a level's content.
#include "game/level/LevelRules.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>

#include "engine/core/FieldReader.h"

namespace game {
namespace {

// Checks a level's limits, counts and content, and appends what it finds to the caller's list
// instead of stopping at the first fault. CheckContent hands one list of colour tallies first to
// the feeders and then to the trails, and compares boxes with wagons only after both have added
// their counts. Content beyond the map still has its colour keys and wagon counts checked, but
// adds nothing to the tallies. Field paths grow from the outside in, as in
// BoxFeederDatas[0].BoxLineDatas[1], so a finding points at the exact entry.
std::string Join(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string Index(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// Only a count of exactly 1 takes the singular, so 0 reads "0 boxes".
std::string Plural(std::int64_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// The findings of one file.
class FileFindings {
public:
    FileFindings(std::string_view file, LevelFindings& findings)
        : file_(file), findings_(findings) {}

    void Error(std::string field, std::string text) {
        findings_.push_back(
            {LevelFinding::Severity::Error, file_, std::move(field), std::move(text)});
    }
    void Warning(std::string field, std::string text) {
        findings_.push_back(
            {LevelFinding::Severity::Warning, file_, std::move(field), std::move(text)});
    }

private:
    // A copy, because the constructor receives only a view.
    std::string file_;
    // The caller's list, which must outlive this object; new findings go after those already in
    // it.
    LevelFindings& findings_;
};

// Reports a key the palette lacks but returns nothing, so the callers look the key up again before
// they count it.
void CheckColorKey(FileFindings& findings, const MaterialSo& palette, const std::string& key,
                   std::string field) {
    if (palette.GetMaterialDataByName(key)) {
        return;
    }
    std::vector<std::string> keys;
    for (const auto& [paletteKey, entry] : palette.MaterialsData) {
        keys.push_back(paletteKey);
    }
    std::string text = "colour key " + Quoted(key) + " is not in palette " + Quoted(palette.Name);
    // A near miss only lengthens the message: the key stays an error and is not replaced by the
    // suggestion.
    if (const auto meant = engine::FieldReader::NearMiss(key, keys)) {
        text += " (keys are case-sensitive: did you mean " + Quoted(*meant) + "?)";
    }
    findings.Error(std::move(field), std::move(text));
}

// The boxes and wagons of one colour value in play, with the keys that name it.
struct ColorTally {
    engine::Color Color;
    std::vector<std::string> Keys;
    // Both sums are 64-bit, so adding up the wagon counts of many trains does not overflow a
    // 32-bit range.
    std::int64_t Boxes = 0;
    std::int64_t Wagons = 0;
};

// Finds the tally by colour value, not by key: if two keys share one value, 2 boxes under the
// first and 3 under the second give one tally with 5 boxes and both keys. The reference points
// into the vector, and a later call may add a tally and move the elements, so use it at once.
ColorTally& TallyOf(std::vector<ColorTally>& tallies, const std::string& key,
                    const MaterialsData& entry) {
    auto it = std::find_if(tallies.begin(), tallies.end(),
                           [&](const ColorTally& tally) { return tally.Color == entry.Color; });
    if (it == tallies.end()) {
        tallies.push_back({entry.Color, {}, 0, 0});
        // push_back may have reallocated the vector, so the old iterator cannot be used.
        it = std::prev(tallies.end());
    }
    // Each key is kept once, in order of first use. A returned tally thus has at least one key,
    // which CheckContent relies on when it takes the front one.
    if (std::find(it->Keys.begin(), it->Keys.end(), key) == it->Keys.end()) {
        it->Keys.push_back(key);
    }
    return *it;
}

void CheckFeeders(const std::vector<BoxFeederData>& feeders, const MaterialSo& palette,
                  const MapShape* mapShape, std::string_view feedersKey, FileFindings& findings,
                  std::vector<ColorTally>& tallies) {
    for (std::size_t i = 0; i < feeders.size(); ++i) {
        const std::string feederField = Index(std::string(feedersKey), i);
        // Without a shape every feeder counts as placed. With two entries in BoxLineCounts,
        // feeders 0 and 1 are placed and feeder 2 is not.
        const bool feederPlaced = !mapShape || i < mapShape->BoxLineCounts.size();
        if (!feederPlaced) {
            findings.Warning(feederField,
                             "the map has " +
                                 Plural(static_cast<std::int64_t>(mapShape->BoxLineCounts.size()),
                                        "feeder", "feeders") +
                                 "; this entry is ignored");
        }
        const auto& lines = feeders[i].BoxLineDatas;
        for (std::size_t j = 0; j < lines.size(); ++j) {
            const std::string lineField = Index(Join(feederField, "BoxLineDatas"), j);
            // Lines of an unplaced feeder are unplaced too, without a second warning for each
            // line.
            bool placed = feederPlaced;
            // feederPlaced has to be tested first, since it guarantees that i is a valid index
            // into BoxLineCounts. The comparison is sign-safe: a negative line count leaves every
            // line unplaced instead of turning into a huge unsigned number.
            if (feederPlaced && mapShape && std::cmp_greater_equal(j, mapShape->BoxLineCounts[i])) {
                placed = false;
                findings.Warning(lineField,
                                 "the map's feeder " + std::to_string(i) + " has " +
                                     Plural(mapShape->BoxLineCounts[i], "box line", "box lines") +
                                     "; this entry is ignored");
            }
            const auto& boxes = lines[j].BoxDatas;
            for (std::size_t k = 0; k < boxes.size(); ++k) {
                const std::string& key = boxes[k].MaterialDataName;
                CheckColorKey(findings, palette, key,
                              Join(Index(Join(lineField, "BoxDatas"), k), "MaterialDataName"));
                const MaterialsData* entry = palette.GetMaterialDataByName(key);
                // An unknown key has no colour value to count under; its error is already
                // reported.
                if (placed && entry) {
                    ++TallyOf(tallies, key, *entry).Boxes;
                }
            }
        }
    }
}

void CheckTrails(const std::vector<TrainListData>& trails, const MaterialSo& palette,
                 const MapShape* mapShape, FileFindings& findings,
                 std::vector<ColorTally>& tallies) {
    for (std::size_t i = 0; i < trails.size(); ++i) {
        const std::string trailField = Index("TrainListDatas", i);
        // With a count of 2, trails 0 and 1 are placed. A count of 0 or below places none, because
        // the comparison does not convert the sign away.
        const bool placed = !mapShape || std::cmp_less(i, mapShape->StartTrailCount);
        if (!placed) {
            findings.Warning(trailField,
                             "the map has " +
                                 Plural(mapShape->StartTrailCount, "start trail", "start trails") +
                                 "; this entry is ignored");
        }
        const auto& trains = trails[i].TrainDatas;
        for (std::size_t j = 0; j < trains.size(); ++j) {
            const TrainData& train = trains[j];
            const std::string trainField = Index(Join(trailField, "TrainDatas"), j);
            if (train.CountWagons < 1) {
                findings.Error(
                    Join(trainField, "CountWagons"),
                    "a train needs at least one wagon, found " + std::to_string(train.CountWagons));
            }
            CheckColorKey(findings, palette, train.MaterialDataName,
                          Join(trainField, "MaterialDataName"));
            const MaterialsData* entry = palette.GetMaterialDataByName(train.MaterialDataName);
            // A count below 1 is already an error and stays out of the sum; a train of -2 would
            // otherwise cancel two wagons of another train and hide a shortage of boxes.
            if (placed && entry && train.CountWagons > 0) {
                TallyOf(tallies, train.MaterialDataName, *entry).Wagons += train.CountWagons;
            }
        }
    }
}

// A count of `what` that says nothing of play: warned of below 0 and above `most`.
void CheckInformingCount(FileFindings& findings, const char* field, int count, int most,
                         std::string_view what) {
    // Both ends are allowed: with a most of 5, counts from 0 to 5 pass in silence, while -1 and 6
    // are warned of.
    if (count < 0) {
        findings.Warning(field, "a number of " + std::string(what) + " from 0 up, found " +
                                    std::to_string(count) + " (it only informs)");
    } else if (count > most) {
        findings.Warning(field, std::to_string(count) + " " + std::string(what) +
                                    " is implausibly many: at most " + std::to_string(most) +
                                    " are expected (it only informs)");
    }
}

}  // namespace

std::string LevelRules::ConfigFileOf(const LevelConfig& config) {
    return "Levels/Configs/" + config.Name + ".json";
}

std::string LevelRules::LevelFileOf(const LevelConfig& config) {
    return "Levels/Json/" + config.Name + ".json";
}

void LevelRules::CheckLimit(int maxCountTrain, std::string_view configFile,
                            LevelFindings& findings) {
    FileFindings found(configFile, findings);
    // 1 to 10 pass in silence, 0 is an error and 11 a warning.
    if (maxCountTrain < 1) {
        found.Error("MaxCountTrain",
                    "the most trains moving at once needs to be 1 or more, found " +
                        std::to_string(maxCountTrain) + ": no train could ever start");
    } else if (maxCountTrain > kMostMovingTrains) {
        found.Warning("MaxCountTrain", std::to_string(maxCountTrain) +
                                           " trains moving at once is implausibly many: at most " +
                                           std::to_string(kMostMovingTrains) + " are expected");
    }
}

void LevelRules::CheckCounts(int startTrailCount, int bufferCount, int moneyCount,
                             std::string_view file, LevelFindings& findings) {
    FileFindings found(file, findings);
    CheckInformingCount(found, "StartTrailCount", startTrailCount, kMostStartTrails,
                        "start trails");
    CheckInformingCount(found, "BufferCount", bufferCount, kMostWaitingPlaces, "waiting places");
    // Unlike the two counts above, a negative value here is an error; 0 and 200 both pass, and 201
    // is warned of.
    if (moneyCount < 0) {
        found.Error("MoneyCount",
                    "a win pays coins from 0 up, found " + std::to_string(moneyCount));
    } else if (moneyCount > kMostCoins) {
        found.Warning("MoneyCount", "a win paying " + std::to_string(moneyCount) +
                                        " coins is implausibly many: at most " +
                                        std::to_string(kMostCoins) + " are expected");
    }
}

void LevelRules::Check(const LevelConfig& config, const MapShape* mapShape,
                       std::string_view levelFile, std::string_view configFile,
                       LevelFindings& findings) {
    if (!config.MaterialSo) {
        FileFindings(configFile, findings).Error("MaterialSo", "the level has no palette");
        // Colour keys and tallies both need the palette, so nothing further can be checked without
        // it.
        return;
    }
    CheckContent(config.BoxFeederDatas, config.TrainListDatas, *config.MaterialSo, mapShape,
                 levelFile, findings);
}

void LevelRules::CheckContent(const std::vector<BoxFeederData>& feeders,
                              const std::vector<TrainListData>& trails, const MaterialSo& palette,
                              const MapShape* mapShape, std::string_view file,
                              LevelFindings& findings, std::string_view feedersKey) {
    FileFindings found(file, findings);
    // Starts empty on each call, so counts never carry over from one level to another.
    std::vector<ColorTally> tallies;
    CheckFeeders(feeders, palette, mapShape, feedersKey, found, tallies);
    CheckTrails(trails, palette, mapShape, found, tallies);
    for (const ColorTally& tally : tallies) {
        // Spare boxes are fine, and so is a colour with boxes but no wagons. A colour with wagons
        // but no boxes fails, as 0 is less than its wagon count.
        if (tally.Boxes >= tally.Wagons) {
            continue;
        }
        std::string names;
        for (const std::string& key : tally.Keys) {
            names += (names.empty() ? "" : ", ") + Quoted(key);
        }
        // The error names the feeders' field as a whole, since a shortage belongs to no single
        // box. Two boxes against three wagons read "has 2 boxes for the 3 wagons". The find needs
        // no check against the end, because a key enters a tally only after it was found in this
        // same palette; the first key's symbol stands for the whole group.
        found.Error(std::string(feedersKey),
                    (tally.Keys.size() == 1 ? "colour " : "colours ") + names + " (" +
                        palette.MaterialsData.find(tally.Keys.front())->second.Symbol + ") has " +
                        Plural(tally.Boxes, "box", "boxes") + " for the " +
                        Plural(tally.Wagons, "wagon", "wagons") +
                        " of its trains: the level can never be won");
    }
}

}  // namespace game
