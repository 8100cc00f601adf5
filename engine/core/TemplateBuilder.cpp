// TemplateBuilder: the tree of a template, its components and the steps deferred until it exists.
#include "engine/core/TemplateBuilder.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/ReadLimits.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

// A tree deeper than the JSON reader lets through was built in memory; refusing it keeps the
// recursion bounded all the same. Each object level takes two JSON levels (object, children).
constexpr int kDeepestObject = ReadLimits::kJsonDepth / 2;

}  // namespace

SceneObject* TemplateBuilder::Build(const Json& node, SceneObject* parent,
                                    const std::string& templateName, std::string* error) {
    return BuildTree(node, parent, templateName, true, error);
}

bool TemplateBuilder::Check(const Json& node, const std::string& templateName, std::string* error) {
    SceneObject* root = BuildTree(node, nullptr, templateName, false, error);
    if (!root) {
        return false;
    }
    scene_.Destroy(*root);
    // Without the flush the checked tree would stay in the scene until the end of the frame. It
    // also removes whatever else was already marked for destruction.
    scene_.FlushDestroyed();
    return true;
}

SceneObject* TemplateBuilder::BuildTree(const Json& node, SceneObject* parent,
                                        const std::string& templateName, bool activate,
                                        std::string* error) {
    deferred_.clear();
    // One builder may build several objects in a row. Were the last root kept, a following node
    // that fails before its own root exists would make the catch below destroy that finished
    // object.
    root_ = nullptr;
    try {
        if (!node.is_object()) {
            throw TemplateError("the template is not a JSON object");
        }
        FieldReader fields(node);
        // BuildNode forces the root inactive, so the template's own flag is kept here and applied
        // as the last step.
        const bool active = fields.Flag("active", true);
        BuildNode(node, parent, fields.Text("name", templateName), 0);
        // Steps run when the whole tree exists but before activation, so OnCreate already finds
        // references resolved. A step must not call Defer: growing the vector would break this
        // loop.
        for (auto& step : deferred_) {
            step();
        }
        deferred_.clear();
        if (activate) {
            root_->SetActive(active);
        }
        // Catches every standard exception, not just TemplateError, so one from a factory, a step
        // or a hook also ends as nullptr with `error`.
        return root_;
    } catch (const std::exception& e) {
        // root_ is set as soon as the root is created, so destroying it takes the partly built
        // tree along; it is null when the failure came earlier.
        if (root_) {
            scene_.Destroy(*root_);
            root_ = nullptr;
        }
        deferred_.clear();
        if (error) {
            *error = templateName + ": " + e.what();
        }
        return nullptr;
    }
}

// `path` serves only the error texts: the child "Icon" of "Bar" is reported as "Bar/Icon".
SceneObject& TemplateBuilder::BuildNode(const Json& node, SceneObject* parent,
                                        const std::string& path, int depth) {
    const bool isRoot = depth == 0;
    if (!node.is_object()) {
        throw TemplateError("object \"" + path + "\" is not a JSON object");
    }
    // The root has depth 0 and the limit itself is allowed: with a limit of 4, depth 4 is built
    // and depth 5 refused. The message names only the root, as the full path would be very long.
    if (depth > kDeepestObject) {
        throw TemplateError("object \"" + path.substr(0, path.find('/')) +
                            "\" holds objects more than " + std::to_string(kDeepestObject) +
                            " levels deep");
    }
    FieldReader fields(node);
    SceneObject* object = nullptr;
    const Json* children = nullptr;
    try {
        object = &scene_.CreateObject(fields.Text("name", "Object"), parent);
        if (isRoot) {
            // Built inactive so no hook runs on a half-made tree; Build activates it when done.
            root_ = object;
            object->SetActive(false);
        } else {
            // No hook runs here even when the flag is true, because the inactive root keeps the
            // whole subtree inactive in the hierarchy.
            object->SetActive(fields.Flag("active", true));
        }
        Transform& t = object->GetTransform();
        // Transform and layer are set before the components, so a factory can already read them.
        t.SetLocalPosition(fields.Point("position", {}));
        t.SetLocalRotation(fields.Number("rotation", 0));
        t.SetLocalScale(fields.Point("scale", Vec3::One()));
        object->SetLayer(fields.Whole("layer", 0));
        if (const Json* components = fields.List("components")) {
            for (std::size_t i = 0; i < components->size(); ++i) {
                // The children do not exist yet at this point, so a factory that needs one must
                // use Defer.
                AddComponent(*object, (*components)[i], i, fields);
            }
        }
        children = fields.List("children");
    } catch (const TemplateError& e) {
        throw TemplateError("object \"" + path + "\": " + e.what());
    }
    // Children are built outside the try above; inside it, each level would add its own prefix to
    // a fault from below.
    for (std::size_t i = 0; children && i < children->size(); ++i) {
        const Json& child = (*children)[i];
        // Only a label for faults, so a bad child does not throw here: for the entry 5 under
        // "Bar", BuildNode reports that object "Bar/Object" is not a JSON object.
        const std::string name =
            child.is_object() && child.contains("name") && child["name"].is_string()
                ? child["name"].get<std::string>()
                : "Object";
        BuildNode(child, object, path + "/" + name, depth + 1);
    }
    return *object;
}

void TemplateBuilder::AddComponent(SceneObject& object, const Json& component, std::size_t index,
                                   const FieldReader& node) {
    if (!component.is_object()) {
        node.Fail(FieldReader::EntryKey("components", index),
                  "needs an object, found " + FieldReader::Describe(component));
    }
    const std::string type = FieldReader(component).Text("type");
    const ComponentRegistry::Factory* factory = registry_.Find(type);
    if (!factory) {
        // The object is not named here, since BuildNode's catch adds it: object "Bar": unknown
        // component "Foo".
        throw TemplateError("unknown component \"" + type + "\"");
    }
    (*factory)(object, component, *this);
}

// Valid only during a build, while root_ is set. The path leaves out the root's own name: "Icon",
// not "Bar/Icon" as in error texts.
SceneObject& TemplateBuilder::Resolve(const std::string& path) const {
    if (path.empty()) {
        return *root_;
    }
    SceneObject* found = root_->Find(path);
    if (!found) {
        throw TemplateError("no object at \"" + path + "\"");
    }
    return *found;
}

}  // namespace engine
