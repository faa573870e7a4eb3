#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

// A full-screen pass drawn over its camera's image through a named shader, with the float
// and colour properties the shader reads. Properties are set by name or by the id that
// PropertyToId gives the name; either way they land in the same slot. Game effects derive
// from this one and set their properties every frame.
class ImageEffect : public Component {
public:
    // The shader's name among the content. Empty: the image passes unchanged.
    std::string Shader;

    // The same id for the same name, for the whole process, so ids can be kept in statics.
    static int PropertyToId(std::string_view name);
    // Full-screen passes are always available here; a platform without them would say no.
    static bool IsSupported() { return true; }

    void SetFloat(std::string_view name, float value) { SetFloat(PropertyToId(name), value); }
    void SetFloat(int id, float value) { _floats[id] = value; }
    // 0 when the property was never set.
    float GetFloat(std::string_view name) const { return GetFloat(PropertyToId(name)); }
    float GetFloat(int id) const;
    bool HasFloat(int id) const { return _floats.contains(id); }

    void SetColor(std::string_view name, Color value) { SetColor(PropertyToId(name), value); }
    void SetColor(int id, Color value) { _colors[id] = value; }
    // Clear when the property was never set.
    Color GetColor(std::string_view name) const { return GetColor(PropertyToId(name)); }
    Color GetColor(int id) const;
    bool HasColor(int id) const { return _colors.contains(id); }

    // Forgets every property, as a freshly made material would.
    void ClearProperties();

    void Serialize(Fields& fields) override;

private:
    std::unordered_map<int, float> _floats;
    std::unordered_map<int, Color> _colors;
};

}  // namespace engine
