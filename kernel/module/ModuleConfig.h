#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Resource.h"

namespace kernel {

// Base of a module's packaged configuration asset ("Config/<type name>"). A concrete asset lists
// its own fields after calling this Serialize.
class ModuleConfig : public engine::Resource {
public:
    // Whether the module starts itself at its load-time hook.
    bool AutoInitialize = false;

    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool InternetRequired() const = 0;

    void Serialize(engine::Fields& fields) override { fields.Field("AutoInitialize", AutoInitialize); }
};

}  // namespace kernel
