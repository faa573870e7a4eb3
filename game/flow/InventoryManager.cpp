#include "game/flow/InventoryManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "game/flow/PlayerData.h"
#include "kernel/toolkit/SaturatingInt.h"

namespace game {

void InventoryManager::OnWake() {
    SetCatalogue(_catalogue);
}

void InventoryManager::SetCatalogue(std::shared_ptr<ItemCatalogue> catalogue) {
    _catalogue = std::move(catalogue);
    _items.clear();
    if (!_catalogue) return;
    for (const auto& weapon : _catalogue->weapons)
        if (weapon) _items.emplace(weapon->id, weapon.get());
    for (const auto& rank : _catalogue->ranks)
        if (rank) _items.emplace(rank->id, rank.get());
}

void InventoryManager::Initialize() {
    const std::string text = PlayerData::Inventory();
    if (auto list = FromJson(text)) {
        _list = std::move(*list);
        return;
    }
    // The player's weapons are not given up for one bad text: it is kept aside for a look, and
    // the inventory of the last good store comes back.
    auto& prefs = engine::Engine::Current().Prefs();
    prefs.SetString(DAMAGED_KEY, text);
    std::optional<std::vector<InventoryEntry>> lastGood = FromJson(prefs.GetString(LAST_GOOD_KEY, ""));
    engine::Log::Error(
        "[Inventory Manager] The stored inventory cannot be read; kept aside under \"" +
        std::string(DAMAGED_KEY) + "\", " +
        (lastGood ? "the last good inventory is used" : "no last good inventory: starting empty") + ": " +
        text);
    _list = lastGood ? std::move(*lastGood) : std::vector<InventoryEntry>{};
    Store();
}

const ItemData* InventoryManager::GetItemData(const std::string& itemId) const {
    auto found = _items.find(itemId);
    return found == _items.end() ? nullptr : found->second;
}

int InventoryManager::GetQuantity(const std::string& itemId) const {
    for (const auto& entry : _list)
        if (entry.itemId == itemId) return entry.quantity;
    return 0;
}

void InventoryManager::AddItem(const std::string& itemId, int quantity) {
    if (quantity == 0) return;
    auto entry = std::find_if(_list.begin(), _list.end(), [&](const auto& e) { return e.itemId == itemId; });
    if (entry != _list.end())
        entry->quantity = kernel::SaturatingInt::Add(entry->quantity, quantity);
    else
        _list.push_back({itemId, quantity});
    Store();
}

int InventoryManager::RemoveItem(const std::string& itemId, int quantity) {
    auto entry = std::find_if(_list.begin(), _list.end(), [&](const auto& e) { return e.itemId == itemId; });
    if (entry == _list.end()) return 0;
    const int removed = std::min(entry->quantity, quantity);
    if (kernel::SaturatingInt::Subtract(entry->quantity, removed) <= 0)
        _list.erase(entry);
    else
        entry->quantity = kernel::SaturatingInt::Subtract(entry->quantity, removed);
    Store();
    return removed;
}

void InventoryManager::Store() const {
    const std::string text = ToJson(_list);
    const PlayerData::WriteBatch batch;
    engine::Engine::Current().Prefs().SetString(LAST_GOOD_KEY, text);
    PlayerData::SetInventory(text);
}

std::string InventoryManager::ToJson(const std::vector<InventoryEntry>& list) {
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const auto& entry : list)
        entries.push_back(nlohmann::ordered_json{{"itemId", entry.itemId}, {"quantity", entry.quantity}});
    return nlohmann::ordered_json{{"list", entries}}.dump();
}

std::optional<std::vector<InventoryEntry>> InventoryManager::FromJson(const std::string& text) {
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    std::vector<InventoryEntry> list;
    auto found = json.find("list");
    if (found == json.end()) return list;
    if (!found->is_array()) return std::nullopt;
    for (const auto& item : *found) {
        if (!item.is_object()) return std::nullopt;
        InventoryEntry entry;
        if (auto id = item.find("itemId"); id != item.end() && id->is_string()) entry.itemId = *id;
        if (auto quantity = item.find("quantity"); quantity != item.end() && quantity->is_number_integer())
            entry.quantity = quantity->get<std::int32_t>();
        list.push_back(std::move(entry));
    }
    return list;
}

}  // namespace game
