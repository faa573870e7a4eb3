/*
 * Builds game objects from JSON in two passes. TreeBuilder::Build walks the nodes depth first,
 * creating dormant objects and their components, noting each object under its path and queuing the
 * components' field data. When every root stands, ApplyFields reads the queued data, so a
 * reference can name an object that comes later in the file or under another root. Template nodes
 * are parsed and built in place by BuildInstance, which calls Build again with a new scope. A
 * failure travels up as a null pointer, and the objects created so far are then discarded.
 */
#include "engine/core/internal/ObjectTreeJson.h"

#include <algorithm>
#include <deque>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/internal/JsonFields.h"
#include "engine/core/internal/TreeCopier.h"
#include "engine/storage/Json.h"

namespace engine::internal {
namespace {

using nlohmann::json;

// One component's field data, held back until the paths of the whole build are known. Fields
// points into the parsed JSON, so that document must stay alive and unmoved until ApplyFields has
// run.
struct PendingFields {
    Component* Target;
    const json* Fields;
    std::string Where;
    // The path of the template instance the fields were authored in ("" outside any): its
    // references are relative to that instance's root.
    std::string Scope;
};

// Serves one BuildObjectTrees call. The engine, scene and source name are held by reference and
// must outlive it.
class TreeBuilder {
public:
    TreeBuilder(Engine& engine, Scene& scene, const std::string& source)
        : _engine(engine), _scene(scene), _source(source) {}

    // Creates the node's object, then its settings, components and children. Null means failure
    // with the reason kept in _error; objects already made stay in _created until Discard. The
    // scope is handed down unchanged to children, so everything inside one template instance
    // resolves from the same root.
    GameObject* Build(const json& node, Transform* parent, const std::string& path, bool activeSelf,
                      const std::string& scope = "") {
        if (!node.is_object()) return Fail(path, "an object must be a JSON object");
        // Must come before any object is created: the instance's object is made from the
        // template's root, not from this node.
        if (node.contains("template")) return BuildInstance(node, parent, path, activeSelf);
        const std::string name = node.value("name", std::string("GameObject"));
        GameObject& object = TreeCopier::CreateDormant(_engine, _scene, name, parent, activeSelf);
        _created.push_back(&object);
        // emplace keeps the first entry, so when two siblings share a name, a reference to that
        // path reaches the earlier one.
        _paths.emplace(path, &object);

        if (auto tag = node.find("tag"); tag != node.end()) {
            if (!tag->is_string()) return Fail(path, "\"tag\" must be a text");
            object.SetTag(tag->get<std::string>());
        }
        if (auto layer = node.find("layer"); layer != node.end()) {
            // Starts out of range, so a value that is neither a whole number nor a text falls into
            // the same error as a bad index. Layers 0 to 31 pass; 32 is refused.
            int index = -1;
            if (layer->is_number_integer()) index = layer->get<int>();
            if (layer->is_string()) index = _engine.GetLayers().NameToLayer(layer->get<std::string>());
            if (index < 0 || index >= 32) return Fail(path, "unknown layer " + layer->dump());
            object.SetLayer(index);
        }
        if (auto transform = node.find("transform"); transform != node.end()) {
            // Reuses the field reader for the pose, so a badly shaped entry warns and keeps its
            // default instead of failing the build. No resolver is needed, as these three fields
            // hold no references.
            JsonFields pose(*transform, _engine.GetResources(), nullptr, Where(path));
            Vector3 position = Vector3::Zero, scale = Vector3::One;
            Quaternion rotation = Quaternion::Identity;
            pose.Field("position", position);
            pose.Field("rotation", rotation);
            pose.Field("scale", scale);
            object.GetTransform().SetLocalPosition(position);
            object.GetTransform().SetLocalRotation(rotation);
            object.GetTransform().SetLocalScale(scale);
        }
        if (auto components = node.find("components"); components != node.end()) {
            if (!components->is_array()) return Fail(path, "\"components\" must be a list");
            for (const json& entry : *components) {
                if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
                    return Fail(path, "every component needs a \"type\"");
                const std::string type = entry["type"].get<std::string>();
                // An unknown type fails the whole build rather than leaving an object without one
                // of its components.
                auto component = _engine.GetRegistry().CreateComponent(type);
                if (!component) return Fail(path, "unknown component type \"" + type + "\"");
                Component& added = object.AddComponent(std::move(component));
                // Once attached: the object is still dormant, so this only records the flag.
                if (auto enabled = entry.find("enabled"); enabled != entry.end()) {
                    if (!enabled->is_boolean())
                        return Fail(path, "\"enabled\" of " + type + " must be true or false");
                    added.SetEnabled(enabled->get<bool>());
                }
                if (auto fields = entry.find("fields"); fields != entry.end()) {
                    if (!fields->is_object())
                        return Fail(path, "\"fields\" of " + type + " must be an object");
                    // Reading the fields now would miss objects that are not built yet, so just
                    // their place is recorded, with a label for warnings and the scope for
                    // references.
                    _pending.push_back({&added, &*fields, Where(path) + " " + type, scope});
                }
            }
        }
        if (auto children = node.find("children"); children != node.end()) {
            if (!children->is_array()) return Fail(path, "\"children\" must be a list");
            for (const json& child : *children) {
                // value() throws on anything but an object, hence the checks here and below. A
                // child that is not an object goes on with an empty name and is refused at the
                // start of Build.
                const std::string childName =
                    child.is_object() ? child.value("name", std::string("GameObject")) : "";
                // The empty root path adds no slash: a child "View" of a single tree is "View",
                // while under "Canvas" it is "Canvas/View".
                const std::string childPath = path.empty() ? childName : path + "/" + childName;
                if (!Build(child, &object.GetTransform(), childPath,
                           child.is_object() ? child.value("active", true) : true, scope))
                    return nullptr;
            }
        }
        return &object;
    }

    // Call once, after every root has been built, since _paths must be complete for the references
    // to resolve.
    void ApplyFields() {
        for (const auto& pending : _pending) {
            auto resolve = [this, &scope = pending.Scope](const std::string& path) -> Object* {
                // Joins a reference to its instance's root. In scope "Canvas/TopBar", "View"
                // becomes "Canvas/TopBar/View" and an empty reference means "Canvas/TopBar"
                // itself; outside a scope the path is used as written.
                const std::string full = scope.empty() ? path : path.empty() ? scope : scope + "/" + path;
                auto it = _paths.find(full);
                return it == _paths.end() ? nullptr : it->second;
            };
            JsonFields fields(*pending.Fields, _engine.GetResources(), resolve, pending.Where);
            pending.Target->Serialize(fields);
        }
    }

    // Frees what was built; nothing was woken, so no hook runs.
    void Discard() {
        // Newest first, so children go before their parents, as a parent is always created ahead
        // of its children.
        for (auto it = _created.rbegin(); it != _created.rend(); ++it) TreeCopier::DiscardDormant(**it);
        _created.clear();
    }

    const std::string& Error() const { return _error; }

private:
    // {"name": "TopBar", "active": true, "template": "Screens/TopBar"}: a copy of the template's
    // tree under the instance's name, its own references kept inside it; the rest of the file
    // reaches into it by path ("Canvas/TopBar/View").
    GameObject* BuildInstance(const json& node, Transform* parent, const std::string& path, bool activeSelf) {
        // Extra keys are refused instead of ignored, so an author who tries to override something
        // on an instance hears about it.
        for (const auto& [key, value] : node.items())
            if (key != "name" && key != "active" && key != "template")
                return Fail(path,
                            "a template instance takes only \"name\", \"active\" and \"template\" (not \"" +
                                key + "\")");
        if (!node["template"].is_string()) return Fail(path, "\"template\" must be a resource path");
        // The rest of the file finds the copy by this name.
        if (!node.contains("name") || !node["name"].is_string())
            return Fail(path, "a template instance needs a \"name\"");
        const std::string asset = node["template"].get<std::string>();
        // Looks through the templates now being expanded. If A holds B and B holds A, the inner A
        // stops here instead of recursing forever; two separate uses of A side by side are fine.
        if (std::find(_expanding.begin(), _expanding.end(), asset) != _expanding.end())
            return Fail(path, "template \"" + asset + "\" contains itself");
        auto text = _engine.GetResources().ReadText(asset, "json");
        if (!text) return Fail(path, "no template \"" + asset + "\" among the resources");
        std::string why;
        std::optional<json> parsed = Json::Parse(*text, why);
        if (!parsed || !parsed->is_object())
            return Fail(path,
                        "template \"" + asset + "\" is not a JSON object" + (parsed ? "" : " (" + why + ")"));
        json& tree = _documents.emplace_back(std::move(*parsed));
        // The instance's name replaces the one in the template, so the object's name agrees with
        // the path it is registered under.
        tree["name"] = node["name"];
        _expanding.push_back(asset);
        // The path is passed twice: as the place of the new root and as the scope of the
        // references inside it. The active flag comes from the instance node, not from the
        // template's root.
        GameObject* built = Build(tree, parent, path, activeSelf, path);
        _expanding.pop_back();
        return built;
    }

    GameObject* Fail(const std::string& path, const std::string& what) {
        // Keeps the first reason reported, so a later failure cannot cover up the one that stopped
        // the build.
        if (_error.empty()) _error = Where(path) + ": " + what;
        return nullptr;
    }
    // Gives the source alone for the unnamed root, otherwise source and path, such as
    // "Scenes/Main:Canvas/TopBar".
    std::string Where(const std::string& path) const { return _source + (path.empty() ? "" : ":" + path); }

    Engine& _engine;
    Scene& _scene;
    const std::string& _source;
    std::map<std::string, GameObject*> _paths;
    std::vector<PendingFields> _pending;
    // In order of creation, parents before children; Discard relies on this.
    std::vector<GameObject*> _created;
    // The parsed templates of instances; the pending fields point into them.
    std::deque<json> _documents;
    std::vector<std::string> _expanding;
    std::string _error;
};

}  // namespace

// The nodes must stay valid until this returns, because queued fields point into them.
bool BuildObjectTrees(Engine& engine, const std::vector<const json*>& nodes, Scene& scene,
                      const std::string& source, BuiltTrees& built, std::string& error) {
    TreeBuilder builder(engine, scene, source);
    // A single tree is addressed from its root (""); the roots of a scene by their names.
    const bool byName = nodes.size() != 1 || source.rfind("Scenes/", 0) == 0;
    for (const json* node : nodes) {
        const std::string path =
            byName && node->is_object() ? node->value("name", std::string("GameObject")) : "";
        // Roots are always built inactive, which keeps their whole trees dormant; the flag from
        // the file is reported separately below.
        GameObject* root = builder.Build(*node, nullptr, path, false);
        if (!root) {
            error = builder.Error();
            builder.Discard();
            return false;
        }
        built.Roots.push_back(root);
        // value() is fine here: Build has already refused nodes that are not objects.
        built.AuthoredActive.push_back(node->value("active", true));
    }
    builder.ApplyFields();
    return true;
}

}  // namespace engine::internal
