#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/flow/InventoryEntry.h"
#include "game/flow/ItemCatalogue.h"
#include "kernel/toolkit/SingletonBehaviour.h"

namespace game {

// The item catalogue and what the player owns, stored as JSON in PlayerData::Inventory after
// every change. Main thread.
class InventoryManager final : public kernel::SingletonBehaviour<InventoryManager> {
public:
    void Serialize(engine::Fields& fields) override { fields.Field("_catalogue", _catalogue); }
    void OnWake() override;

    // Reads the stored inventory. A text that does not parse is logged, kept aside under
    // "InventoryDamaged", and the last inventory stored whole is used instead (empty without one).
    void Initialize();
    const ItemData* GetItemData(const std::string& itemId) const;
    int GetQuantity(const std::string& itemId) const;
    void AddItem(const std::string& itemId, int quantity);
    int RemoveItem(const std::string& itemId, int quantity);

    const std::vector<InventoryEntry>& Entries() const { return _list; }
    void SetCatalogue(std::shared_ptr<ItemCatalogue> catalogue);

    // The stored form: {"list":[{"itemId":"...","quantity":1}]} without white space.
    static std::string ToJson(const std::vector<InventoryEntry>& list);
    // None when the text is not an inventory.
    static std::optional<std::vector<InventoryEntry>> FromJson(const std::string& text);

private:
    static constexpr const char* LAST_GOOD_KEY = "InventoryLastGood";
    static constexpr const char* DAMAGED_KEY = "InventoryDamaged";

    // Writes the inventory and its last good copy together.
    void Store() const;

    std::shared_ptr<ItemCatalogue> _catalogue;
    std::map<std::string, const ItemData*> _items;
    std::vector<InventoryEntry> _list;
};

}  // namespace game
