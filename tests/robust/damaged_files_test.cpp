// Damaged files: tables, sheets and pictures among the assets, the stages'
// drop files and the save itself, each cut short, garbled or emptied. The
// game must start and get home through what it can still show, say which
// file is at fault, and leave the saved progress as it was.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "RobustGame.h"
#include "data/GameData.h"
#include "data/TableFile.h"
#include "engine/core/Log.h"
#include "engine/storage/SqliteKeyValueStore.h"

namespace {

namespace fs = std::filesystem;

enum class Damage { cutShort, garbled, emptied };

struct Case {
    const char* label;
    const char* file;  // under the assets, or under the save when it starts with "save/"
    Damage damage;
    std::vector<const char*> visit;  // scene commands for the driver, after the start
    // Whether the buttons that lead home are still drawn; a damaged sheet of
    // the shared buttons leaves nothing to find them by.
    bool waysShown = true;
};

const std::vector<Case>& cases() {
    static const std::vector<Case> list = {
        {"rules table cut short", "data/gameRegulations.json", Damage::cutShort, {"HomeScene", "ChargesScene"}},
        {"stage table garbled", "data/stageData.json", Damage::garbled, {"SelectScene", "ChallengeScene 0"}},
        {"item table emptied", "data/itemData.json", Damage::emptied, {"ItemScene", "ChallengeScene 1"}},
        {"droplet table cut short", "data/dropOfTreesData.json", Damage::cutShort, {"CollectScene"}},
        {"rare character table garbled", "data/charaData.json", Damage::garbled, {"CollectScene"}},
        {"home sheep file cut short", "data/homeSheepData.json", Damage::cutShort, {"HomeScene"}},
        {"home sheet cut short", "tex/tex_home1.plist", Damage::cutShort, {"HomeScene"}},
        {"shared sheet garbled", "tex/common.plist", Damage::garbled, {"HomeScene", "SelectScene"}, false},
        {"shared picture cut short", "tex/common.png", Damage::cutShort, {"HomeScene"}},
        {"sheep picture garbled", "tex/tex_tepo/sheepa0.png", Damage::garbled, {"ChallengeScene 0"}},
        {"stage sheet garbled", "stage/stage1/a/tex.plist", Damage::garbled, {"ChallengeScene 0"}},
        {"stage picture emptied", "stage/stage1/a/tex.png", Damage::emptied, {"ChallengeScene 0"}},
        {"font picture cut short", "fonts/rounded_m.png", Damage::cutShort, {"HomeScene"}},
        {"drop file cut short", "save/stage_0.plist", Damage::cutShort, {"ItemScene", "ChallengeScene 0"}},
        {"drop file garbled", "save/stage_1.plist", Damage::garbled, {"ItemScene", "DetailScene 1"}},
        {"save file garbled", "save/save.db", Damage::garbled, {"HomeScene"}},
        {"save file cut short", "save/save.db", Damage::cutShort, {"HomeScene"}},
    };
    return list;
}

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeAll(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string damaged(std::string bytes, Damage damage) {
    switch (damage) {
        case Damage::cutShort: bytes.resize(bytes.size() / 2); break;
        case Damage::emptied: bytes.clear(); break;
        case Damage::garbled: {
            // Every eleventh byte from the first tenth on; the start stays, so
            // that the file still looks like what it was.
            std::mt19937 rng(7);
            for (size_t i = bytes.size() / 10; i < bytes.size(); i += 11) bytes[i] = static_cast<char>(rng());
            break;
        }
    }
    return bytes;
}

// The built assets seen through links, one file of which can be replaced.
fs::path mirrorAssets(const std::string& name) {
    const fs::path from = robust::builtAssets();
    const fs::path to = robust::scratch(name);
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        const fs::path target = to / fs::relative(entry.path(), from);
        if (entry.is_directory())
            fs::create_directories(target);
        else
            fs::create_symlink(entry.path(), target);
    }
    return to;
}

// The saved progress: what the visits must not change.
std::map<std::string, std::string> progress(robust::Game& game) {
    static const std::vector<std::string> prefixes = {
        "CurrentCoin", "AccumulationCoin", "ClearStage", "ChallangeClearTimes", "TotalCollect",
        "ItemNum",     "Progress",         "Gauge",      "CollectDetail"};
    std::map<std::string, std::string> values;
    rapidjson::Document state;
    state.Parse(game.command("state").c_str());
    if (!state.IsObject() || !state.HasMember("store")) return values;
    for (const auto& m : state["store"].GetObject()) {
        const std::string key = m.name.GetString();
        bool kept = key == "Str" || key == "Phy" || key == "Fig";
        for (const auto& p : prefixes) kept = kept || key.rfind(p, 0) == 0;
        if (kept)
            values[key] = m.value.IsBool() ? (m.value.GetBool() ? "true" : "false") : std::to_string(m.value.GetInt());
    }
    return values;
}

}  // namespace

TEST(DamagedFiles, TheGameSaysWhichFileAndKeepsTheSavedProgress) {
    // A save with progress and two drop files, started twice so that the
    // store keeps a good copy of it; each case damages a copy of it.
    const fs::path base = robust::scratch("damaged-base");
    std::map<std::string, std::string> before;
    {
        robust::Game game(base.string(), 1, robust::savePoints()[2].values);
        ASSERT_TRUE(game.ok()) << game.error();
        GameData::getInstance()->setChallangeCollectKind(
            0, {std::make_shared<Drop>(Drop{3, 4}), std::make_shared<Drop>(Drop{5, 1})});
        GameData::getInstance()->setChallangeCollectKind(1, {std::make_shared<Drop>(Drop{12, 2})});
    }
    {
        robust::Game game(base.string(), 1);
        ASSERT_TRUE(game.ok()) << game.error();
        before = progress(game);
    }
    ASSERT_FALSE(before.empty());

    const char* only = std::getenv("TEPO_ROBUST_CASE");  // one case alone, by its number, to look into it
    for (size_t n = 0; n < cases().size(); ++n) {
        if (only && std::to_string(n) != only) continue;
        const Case& c = cases()[n];
        SCOPED_TRACE(c.label);
        const std::string file = c.file;
        const bool inSave = file.rfind("save/", 0) == 0;
        const fs::path save = robust::scratch("damaged-save-" + std::to_string(n));
        fs::copy(base, save, fs::copy_options::recursive | fs::copy_options::overwrite_existing);

        fs::path assets = robust::builtAssets();
        fs::path target;
        if (inSave) {
            target = save / file.substr(5);
        } else {
            assets = mirrorAssets("damaged-assets-" + std::to_string(n));
            target = assets / file;
        }
        ASSERT_TRUE(fs::exists(target)) << target;
        const std::string bytes = damaged(readAll(target), c.damage);
        fs::remove(target);
        writeAll(target, bytes);
        std::map<std::string, std::string> dropFiles;
        for (const char* drop : {"stage_0.plist", "stage_1.plist"}) dropFiles[drop] = readAll(save / drop);

        std::vector<std::string> logged;
        auto previous = eng::setLogSink(
            [&](eng::LogLevel, const std::string&, const std::string& message) { logged.push_back(message); });
        {
            robust::Game game(save.string(), 1, {}, assets.string());
            ASSERT_TRUE(game.ok()) << game.error();
            game.frames(120);
            std::string trace;
            EXPECT_TRUE(game.goHome(40, trace) || !c.waysShown) << trace;
            for (const char* scene : c.visit) {
                EXPECT_EQ(game.command(std::string("scene ") + scene), R"({"ok":true})") << scene;
                game.frames(240);
                game.draw();
                trace.clear();
                EXPECT_TRUE(game.goHome(40, trace) || !c.waysShown) << "from " << scene << ": " << trace;
            }
            EXPECT_EQ(progress(game), before);
            // A result writes a stage's list back after adding to it.
            for (int stage : {0, 1})
                GameData::getInstance()->setChallangeCollectKind(
                    stage, GameData::getInstance()->getChallengeCollectDrop(stage));
            // The tables' and the save's troubles are kept for the host to show.
            for (const auto& problem : TableFile::problems()) logged.push_back(problem.file + ": " + problem.reason);
            if (auto* store = dynamic_cast<eng::SqliteKeyValueStore*>(&eng::KeyValueStore::shared()))
                logged.push_back(store->startupMessage());
        }
        eng::setLogSink(previous);

        const std::string name = fs::path(file).filename().string();
        // The file named, and as damaged: "missing" would send one looking
        // for a file that is there. Pictures are still told as missing.
        const bool picture = name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0;
        auto named = std::find_if(logged.begin(), logged.end(), [&](const std::string& line) {
            return line.find(name) != std::string::npos && (picture || line.rfind("missing", 0) != 0);
        });
        EXPECT_NE(named, logged.end()) << "no message names " << name << " as damaged";
        if (named != logged.end()) std::printf("%s: \"%s\"\n", c.label, named->c_str());
        if (file == "save/save.db") {
            bool setAside = false;
            for (const auto& entry : fs::directory_iterator(save))
                setAside = setAside || (entry.path().filename() != "save.db" &&
                                        entry.path().filename().string().rfind("save.db", 0) == 0 &&
                                        readAll(entry.path()) == bytes);
            EXPECT_TRUE(setAside) << "the damaged save is kept";
        } else {
            // Each drop file as it was: written back whole, or copied aside
            // when it did not read back whole.
            for (const auto& [drop, kept] : dropFiles)
                EXPECT_TRUE(readAll(save / drop) == kept || readAll(save / (drop + ".damaged")) == kept)
                    << drop << " was written over";
        }
    }
}
