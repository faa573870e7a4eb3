#pragma once

#include <string>

namespace engine {

class Fields;

// Base of everything loaded by path from the packaged resources: templates, text assets and
// configuration assets. A configuration asset lists its authored fields in Serialize, and is
// read from "<path>.json".
class Resource {
public:
    virtual ~Resource() = default;
    const std::string& Path() const { return _path; }
    virtual void Serialize(Fields& /*fields*/) {}

private:
    friend class Resources;
    std::string _path;
};

// A text file among the resources ("DefaultLevels" is "DefaultLevels.txt").
class TextAsset final : public Resource {
public:
    std::string Text;
};

}  // namespace engine
