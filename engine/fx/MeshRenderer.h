// MeshRenderer: the drawn body of an object and its material slots; the renderer reads them.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/SceneBehaviour.h"
#include "engine/fx/Material.h"

namespace engine {

class MeshRenderer : public SceneBehaviour {
public:
    const std::vector<Material>& Materials() const { return materials_; }
    void SetMaterials(std::vector<Material> materials) { materials_ = std::move(materials); }
    // Puts a material in one slot, adding empty slots up to it; the other slots stay. Copied
    // into the slot's own strings, so a pooled wagon painted again allocates nothing.
    void SetMaterial(std::size_t slot, const Material& material) {
        if (materials_.size() <= slot) {
            materials_.resize(slot + 1);
        }
        materials_[slot] = material;
    }
    // The material in a slot, or an empty one when the slot does not exist.
    Material MaterialAt(std::size_t slot) const {
        return slot < materials_.size() ? materials_[slot] : Material{};
    }

private:
    std::vector<Material> materials_;
};

}  // namespace engine
