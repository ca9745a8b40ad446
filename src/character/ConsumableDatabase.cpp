/*
 * Indexes the listed templates by kind in one class-wide map that the static lookups read, so they
 * find nothing until a load has run.
 */
#include "character/ConsumableDatabase.h"

SessionPtr<std::map<ConsumableType, platform::Ref<Consumable>>> ConsumableDatabase::_consumablesDict;

void ConsumableDatabase::Load() {
    if (_consumablesDict) return;
    _consumablesDict = std::make_unique<std::map<ConsumableType, platform::Ref<Consumable>>>();
    for (const platform::Ref<Consumable>& entry : consumbales) {
        Consumable* consumable = entry.Get();
        // An entry that resolves to no object has no kind to be keyed by.
        if (!consumable) continue;
        // A kind listed twice keeps its first template.
        _consumablesDict->emplace(consumable->GetConsumableType(), entry);
    }
}

Consumable* ConsumableDatabase::GetConsumbale(ConsumableType type) {
    if (!_consumablesDict) return nullptr;
    auto it = _consumablesDict->find(type);
    return it == _consumablesDict->end() ? nullptr : it->second.Get();
}

std::vector<ConsumableType> ConsumableDatabase::ConsumableTypes() {
    std::vector<ConsumableType> types;
    if (!_consumablesDict) return types;
    for (const auto& [type, entry] : *_consumablesDict) {
        // The map keeps a kind's key even if its template is gone, so each reference is tested
        // again.
        if (entry) types.push_back(type);
    }
    return types;
}
