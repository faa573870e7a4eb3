#include "game/flow/LevelManager.h"

#include <charconv>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "game/flow/AppSettings.h"
#include "game/flow/BonusLevelHandler.h"
#include "game/flow/DefaultLevelHandler.h"
#include "game/flow/ListExtensions.h"
#include "game/flow/PlayerData.h"
#include "kernel/toolkit/SaturatingInt.h"

namespace game {

namespace {

std::vector<std::string> SplitAtCommas(const std::string& text) {
    std::vector<std::string> pieces;
    std::string piece;
    std::istringstream stream(text);
    while (std::getline(stream, piece, ',')) pieces.push_back(piece);
    if (!text.empty() && text.back() == ',') pieces.emplace_back();
    return pieces;
}

std::optional<int> ParseInt(std::string piece) {
    const auto first = piece.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::nullopt;
    piece = piece.substr(first, piece.find_last_not_of(" \t\r\n") - first + 1);
    if (!piece.empty() && piece[0] == '+') piece.erase(0, 1);
    int value = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    if (error != std::errc() || end != piece.data() + piece.size() || piece.empty()) return std::nullopt;
    return value;
}

std::string ConfiguredOr(const std::string& configured, const char* asset) {
    if (!configured.empty()) return configured;
    auto text = engine::Engine::Current().GetResources().Load<engine::TextAsset>(asset);
    return text ? text->Text : std::string();
}

}  // namespace

void RaiseLevelCompletedOn(LevelManager& manager, LevelFinishedArgs args) {
    manager.RaiseLevelCompleted(args);
}

kernel::GameEvent<>& LevelManager::LevelLoaded() {
    static kernel::GameEvent<> levelLoaded;
    return levelLoaded;
}

kernel::GameEvent<LevelFinishedArgs>& LevelManager::LevelCompleted() {
    static kernel::GameEvent<LevelFinishedArgs> levelCompleted;
    return levelCompleted;
}

void LevelManager::Serialize(engine::Fields& fields) {
    fields.Field("_terrainContainer", _terrainContainer);
    fields.Field("_levelsIndexList", _levelsIndexList);
    fields.Field("_loopedLevelsIndexList", _loopedLevelsIndexList);
}

std::vector<int> LevelManager::ParseLevelList(const std::string& text) {
    std::vector<int> list;
    for (const auto& piece : SplitAtCommas(text))
        if (auto value = ParseInt(piece)) list.push_back(*value);
    return list;
}

std::optional<std::string> LevelManager::TemplatePath(int level) {
    if (level == FURY_ROAD_LEVEL) return "FuryRoad/FuryRoad";
    if (level == AIR_CHASE_LEVEL) return "AirchaseLevels/AirChase-Level";
    if (level >= 0) return "Levels/Level" + std::to_string(level);
    return std::nullopt;
}

std::vector<int> LevelManager::Validated(std::vector<int> list, const char* name,
                                         std::map<int, bool>& known) const {
    auto& resources = engine::Engine::Current().GetResources();
    std::vector<int> kept;
    std::map<int, int> dropped;
    for (int level : list) {
        // Once per distinct level: a long remote list repeats the same few.
        auto [found, added] = known.try_emplace(level, false);
        if (added) {
            const auto path = TemplatePath(level);
            found->second = path && resources.ReadText(*path, "json");
        }
        if (found->second)
            kept.push_back(level);
        else
            ++dropped[level];
    }
    for (const auto& [level, times] : dropped) {
        const auto path = TemplatePath(level);
        engine::Log::Warning(std::string("LevelManager: dropped level ") + std::to_string(level) + " from " +
                             name + (times > 1 ? " (" + std::to_string(times) + " times)" : "") +
                             (path ? ": there is no " + *path : ": not a level number"));
    }
    return kept;
}

std::vector<int> LevelManager::LevelOrder(const std::string& configured, const char* asset, const char* name,
                                          std::vector<std::string>& pieces,
                                          std::map<int, bool>& known) const {
    auto parse = [&](const std::string& text) {
        pieces = SplitAtCommas(text);
        std::vector<int> list;
        for (const auto& piece : pieces)
            if (auto value = ParseInt(piece)) list.push_back(*value);
        // A remote list can name levels this build does not have.
        return Validated(std::move(list), name, known);
    };
    if (configured.empty()) return parse(ConfiguredOr(configured, asset));
    const auto first = configured.find_first_not_of(" \t\r\n");
    const bool listShaped =
        first == std::string::npos || (configured[first] != '[' && configured[first] != '{');
    if (listShaped) {
        std::vector<int> list = parse(configured);
        if (!list.empty()) return list;
    }
    engine::Log::Warning(std::string("LevelManager: the configured ") + name +
                         " is not a list of this build's level numbers; the packaged order is used");
    return parse(ConfiguredOr({}, asset));
}

template <typename THandler>
void LevelManager::Register() {
    _handlers.try_emplace(typeid(THandler), std::make_unique<THandler>(*this, _terrainContainer));
}

void LevelManager::Initialize() {
    std::map<int, bool> known;
    // An authored list wins over the texts, which are then kept only as they are.
    if (_levelsIndexList.empty())
        _levelsIndexList =
            LevelOrder(AppSettings::NewLevelList, "DefaultLevels", "newLevels", _levelsList, known);
    else
        _levelsList = SplitAtCommas(ConfiguredOr(AppSettings::NewLevelList, "DefaultLevels"));
    if (_loopedLevelsIndexList.empty())
        _loopedLevelsIndexList = LevelOrder(AppSettings::NewLoopedLevelList, "DefaultLoopedLevels",
                                            "newLoopedLevels", _loopedLevelsList, known);
    else
        _loopedLevelsList =
            SplitAtCommas(ConfiguredOr(AppSettings::NewLoopedLevelList, "DefaultLoopedLevels"));
    Register<DefaultLevelHandler>();
    Register<AirChaseLevelHandler>();
    Register<FuryRoadLevelHandler>();
}

void LevelManager::LoadLevel() {
    if (_currentLevelHandler) _currentLevelHandler->Dispose();
    _currentLevel.Reset();
    auto& resources = engine::Engine::Current().GetResources();
    const int position = PlayerData::LastPlayedLevel();
    // Broken content costs the player that level, never the game: the next one is tried.
    const int attempts = 1 + static_cast<int>(_levelsIndexList.size() + _loopedLevelsIndexList.size());
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const int level = ListExtensions::GetLooped(_levelsIndexList, _loopedLevelsIndexList,
                                                    kernel::SaturatingInt::Add(position, attempt));
        const auto path = TemplatePath(level);
        auto levelTemplate = path ? resources.Load<engine::Template>(*path) : nullptr;
        auto* prototype =
            levelTemplate ? levelTemplate->Prototype().GetComponent<LevelBehaviourBase>() : nullptr;
        if (!prototype) {
            engine::Log::Error("LevelManager: level " + std::to_string(level) + " could not be loaded" +
                               (path ? " from " + *path : ""));
            continue;
        }
        auto handler = _handlers.find(prototype->HandlerType());
        if (handler == _handlers.end()) continue;
        LevelBehaviourBase* loaded = handler->second->Load(*prototype);
        if (!loaded) {
            engine::Log::Error("LevelManager: level " + std::to_string(level) + " has broken content");
            continue;
        }
        _currentLevelHandler = handler->second.get();
        _currentLevel.Reset(loaded);
        LevelLoaded().Raise();
        return;
    }
}

void LevelManager::DisposeLevel() {
    if (_currentLevelHandler) _currentLevelHandler->Dispose();
    engine::Engine::Current().GetResources().UnloadUnusedAssets();
}

void LevelManager::ResumeLevel() {
    if (_currentLevelHandler) _currentLevelHandler->Resume();
}

void LevelManager::RaiseLevelCompleted(LevelFinishedArgs args) {
    LevelCompleted().Raise(args);
}

}  // namespace game
