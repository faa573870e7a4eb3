#include "tests/platform/nrbf/TaggedJson.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace platform::nrbf::testing {
namespace {

using nlohmann::json;

template <typename Record>
std::optional<std::vector<Record>> RecordList(const json& game, const char* key, const char* member) {
    if (!game.contains(key) || game[key].is_null()) return std::nullopt;
    std::vector<Record> list;
    for (const auto& item : game[key])
        list.push_back(Record{item[member].is_null() ? "" : item[member].get<std::string>()});
    return list;
}

template <typename Record>
json RecordListJson(const std::optional<std::vector<Record>>& list, const char* member,
                    std::string Record::*field) {
    if (!list) return nullptr;
    json out = json::array();
    for (const auto& item : *list) out.push_back({{member, item.*field}});
    return out;
}

json OptionalStrings(const std::optional<StringList>& list) {
    return list ? json(*list) : json(nullptr);
}

const char* KindName(DateTimeKind kind) {
    switch (kind) {
        case DateTimeKind::Utc:
            return "Utc";
        case DateTimeKind::Local:
            return "Local";
        default:
            return "Unspecified";
    }
}

Value FromTagged(const json& tagged) {
    const std::string type = tagged.at("type");
    const json& v = tagged.at("value");
    if (type == "Null") return Null{};
    if (type == "Boolean") return v.get<bool>();
    if (type == "Int32") return v.get<int32_t>();
    if (type == "Int64") return v.get<int64_t>();
    if (type == "Single") return v.get<float>();
    if (type == "Double") return v.get<double>();
    if (type == "String") return v.get<std::string>();
    if (type == "DateTime") {
        const std::string kind = v.at("kind");
        return DateTime{v.at("ticks").get<int64_t>(), kind == "Utc"     ? DateTimeKind::Utc
                                                      : kind == "Local" ? DateTimeKind::Local
                                                                        : DateTimeKind::Unspecified};
    }
    if (type == "StringBoolMap") return v.get<StringBoolMap>();
    if (type == "StringList") return v.get<StringList>();
    if (type == "MaxTesters") {
        MaxTesters testers;  // absent lists stay empty, as in a new managed record
        if (v.contains("idfas"))
            testers.Idfas = v["idfas"].is_null() ? std::nullopt : std::optional(v["idfas"].get<StringList>());
        if (v.contains("gaids"))
            testers.Gaids = v["gaids"].is_null() ? std::nullopt : std::optional(v["gaids"].get<StringList>());
        return testers;
    }
    if (type == "CrossPromo") {
        CrossPromo promo;
        if (v.contains("Games") && !v["Games"].is_null()) {
            promo.Games.emplace();
            for (const auto& g : v["Games"]) {
                OtherGame game;
                if (g.contains("Name") && !g["Name"].is_null()) game.Name = g["Name"].get<std::string>();
                game.IosTokens = RecordList<IosToken>(g, "iOSTokens", "Token");
                game.AndroidTokens = RecordList<AndroidToken>(g, "AndroidTokens", "Token");
                game.LargeImages = RecordList<PromoImage>(g, "LargeImages", "Name");
                game.SmallImages = RecordList<PromoImage>(g, "SmallImages", "Name");
                promo.Games->push_back(std::move(game));
            }
        }
        return promo;
    }
    throw std::runtime_error("unknown tagged type " + type);
}

json ToTagged(const Value& value) {
    return std::visit(
        [](const auto& v) -> json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, Null>)
                return {{"type", "Null"}, {"value", nullptr}};
            else if constexpr (std::is_same_v<T, bool>)
                return {{"type", "Boolean"}, {"value", v}};
            else if constexpr (std::is_same_v<T, int32_t>)
                return {{"type", "Int32"}, {"value", v}};
            else if constexpr (std::is_same_v<T, int64_t>)
                return {{"type", "Int64"}, {"value", v}};
            else if constexpr (std::is_same_v<T, float>)
                return {{"type", "Single"}, {"value", v}};
            else if constexpr (std::is_same_v<T, double>)
                return {{"type", "Double"}, {"value", v}};
            else if constexpr (std::is_same_v<T, std::string>)
                return {{"type", "String"}, {"value", v}};
            else if constexpr (std::is_same_v<T, DateTime>)
                return {{"type", "DateTime"}, {"value", {{"ticks", v.Ticks}, {"kind", KindName(v.Kind)}}}};
            else if constexpr (std::is_same_v<T, StringBoolMap>)
                return {{"type", "StringBoolMap"}, {"value", json(v)}};
            else if constexpr (std::is_same_v<T, StringList>)
                return {{"type", "StringList"}, {"value", json(v)}};
            else if constexpr (std::is_same_v<T, MaxTesters>)
                return {
                    {"type", "MaxTesters"},
                    {"value", {{"idfas", OptionalStrings(v.Idfas)}, {"gaids", OptionalStrings(v.Gaids)}}}};
            else {
                json games = nullptr;
                if (v.Games) {
                    games = json::array();
                    for (const auto& g : *v.Games)
                        games.push_back(
                            {{"Name", g.Name ? json(*g.Name) : json(nullptr)},
                             {"iOSTokens", RecordListJson(g.IosTokens, "Token", &IosToken::Token)},
                             {"AndroidTokens",
                              RecordListJson(g.AndroidTokens, "Token", &AndroidToken::Token)},
                             {"LargeImages", RecordListJson(g.LargeImages, "Name", &PromoImage::Name)},
                             {"SmallImages", RecordListJson(g.SmallImages, "Name", &PromoImage::Name)}});
                }
                return {{"type", "CrossPromo"}, {"value", {{"Games", games}}}};
            }
        },
        value);
}

}  // namespace

ObjectMap MapFromTaggedJson(const json& json) {
    ObjectMap map;
    for (const auto& [key, tagged] : json.items()) map.Entries.emplace(key, FromTagged(tagged));
    map.HeldEntries = false;
    return map;
}

json MapToTaggedJson(const ObjectMap& map) {
    json out = json::object();
    for (const auto& [key, value] : map.Entries) out[key] = ToTagged(value);
    return out;
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    const std::string text = ReadText(path);
    return {text.begin(), text.end()};
}

void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::filesystem::path NrbfData(const std::string& name) {
    return std::filesystem::path(GAME_SOURCE_DIR "/tests/platform/nrbf/data") / name;
}

}  // namespace platform::nrbf::testing
