#pragma once
#include <cstdint>
#include <string>

namespace mirevo {

// One pattern function as the model knows it: its key name, the ID that selects its formula in
// the renderer, and whether it repeats seamlessly when tiled.
class CatalogueEntry {
public:
    constexpr CatalogueEntry(const char* name, int32_t id, bool canTile)
        : name_(name), id_(id), canTile_(canTile) {}

    std::string name() const { return name_; }
    constexpr int32_t id() const { return id_; }
    constexpr bool canTile() const { return canTile_; }

private:
    const char* name_;
    int32_t id_;
    bool canTile_;
};

}  // namespace mirevo
