// SettingChanger and the authored sound record: a toggle built from a template flips its
// setting on click and shows it by sprite; bad fields are refused with the field named.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ServicesTestSupport.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RegisterUiComponents.h"
#include "game/core/ConstantKeys.h"
#include "game/services/HapticHandler.h"
#include "game/services/ISoundHandler.h"
#include "game/services/ServiceComponents.h"

namespace game {
namespace {

using engine::Json;

// Builds toggles and sound records from inline JSON through the TemplateBuilder and checks what
// they do to real handlers, stored preferences and sprites. The Toggles constructor registers the
// component types and puts both handlers in the HandlerContainer, which has to happen before a
// template is built. Build returns the new object, or null with the reason in error. SoundRecords
// extends the fixture with a component type that reads a sound record once the tree around it
// exists.
class Toggles : public ServicesTest {
protected:
    Toggles() {
        engine::RegisterUiComponents(components);
        RegisterServiceComponents(components);
        HandlerContainer::Container().Register<ISoundHandler>(&soundHandler);
        HandlerContainer::Container().Register<IHapticHandler>(&haptic);
    }

    // The setting is pasted into the JSON text between two raw strings, so it must be a plain
    // word: Sound becomes "setting": "Sound". A quote in it would break the parse.
    static Json Toggle(const std::string& setting) {
        return Json::parse(R"({"name": "Toggle", "components": [
            {"type": "Image"}, {"type": "Button"},
            {"type": "SettingChanger", "setting": ")" +
                           setting + R"(",
             "activeSprite": "on", "inactiveSprite": "off"}]})");
    }

    engine::SceneObject* Build(const Json& node, std::string* error = nullptr) {
        engine::TemplateBuilder builder(scene, components);
        std::string ignored;
        // A caller that passes no error still gets null on failure, but the reason is lost in
        // ignored.
        return builder.Build(node, nullptr, "Toggle.json", error ? error : &ignored);
    }

    // The object must have an Image; it is dereferenced unchecked. The reference returned belongs
    // to that Image, so it is to be read before the object is destroyed.
    static const std::string& Sprite(const engine::SceneObject& object) {
        return object.GetComponent<engine::Image>()->Sprite();
    }
    static void Click(const engine::SceneObject& object) {
        object.GetComponent<engine::Button>()->OnClick.Invoke();
    }

    engine::ComponentRegistry components;
    HapticHandler haptic{runner};
};

TEST_F(Toggles, ClickFlipsTheChosenSettingAndItsSprite) {
    struct Case {
        const char* setting;
        // References to the fixture's handlers, so both cases work on the same two settings. Two
        // clicks in each pass bring the flipped one back to on, which the next case relies on when
        // it expects its untouched setting to be active.
        ISettings& flipped;
        ISettings& untouched;
        const char* key;
    };
    const std::vector<Case> cases{
        {"Sound", soundHandler, haptic, ConstantKeys::SoundStatusKey},
        {"Haptic", haptic, soundHandler, ConstantKeys::HapticStatusKey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        std::string error;
        engine::SceneObject* toggle = Build(Toggle(c.setting), &error);
        ASSERT_TRUE(toggle) << error;
        EXPECT_EQ(Sprite(*toggle), "on");

        Click(*toggle);
        EXPECT_FALSE(c.flipped.IsActive());
        EXPECT_TRUE(c.untouched.IsActive());
        // The fallback of -1 tells a stored 0 from a setting that was not stored at all.
        EXPECT_EQ(prefs.GetInt(c.key, -1), 0);
        EXPECT_EQ(Sprite(*toggle), "off");

        Click(*toggle);
        EXPECT_TRUE(c.flipped.IsActive());
        EXPECT_EQ(Sprite(*toggle), "on");
    }
}

TEST_F(Toggles, BecomingActiveShowsAChangeMadeElsewhere) {
    engine::SceneObject* toggle = Build(Toggle("Sound"));
    ASSERT_TRUE(toggle);
    toggle->SetActive(false);
    soundHandler.ChangeStatus();
    // A hidden toggle keeps its old sprite although the setting has changed; the sprite is brought
    // up to date when the object becomes active again.
    EXPECT_EQ(Sprite(*toggle), "on");
    toggle->SetActive(true);
    EXPECT_EQ(Sprite(*toggle), "off");
}

TEST_F(Toggles, ImageAndButtonMayBeOtherObjectsOfTheTemplate) {
    // The changer's own object has neither Image nor Button, so both must be found through the
    // named children.
    const Json node = Json::parse(R"({"name": "Row",
        "components": [{"type": "SettingChanger", "setting": "Haptic", "image": "Icon",
                        "button": "Press", "activeSprite": "on", "inactiveSprite": "off"}],
        "children": [{"name": "Icon", "components": [{"type": "Image"}]},
                     {"name": "Press", "components": [{"type": "Image"}, {"type": "Button"}]}]})");
    std::string error;
    engine::SceneObject* row = Build(node, &error);
    ASSERT_TRUE(row) << error;
    Click(*row->Find("Press"));
    EXPECT_FALSE(haptic.IsActive());
    EXPECT_EQ(Sprite(*row->Find("Icon")), "off");
    // The button's object has an Image too, and it must be left alone: the sprite goes to the one
    // named in "image".
    EXPECT_EQ(Sprite(*row->Find("Press")), "");

    // The button goes first; destroying the rest later must not reach it.
    scene.Destroy(*row->Find("Press"));
    // Flushed separately, so that the button is gone before the row's turn comes.
    scene.FlushDestroyed();
    scene.Destroy(*row);
    scene.FlushDestroyed();
}

TEST_F(Toggles, BadFieldsAreRefusedNamingThem) {
    struct Case {
        const char* fields;
        const char* named;
    };
    const std::vector<Case> cases{
        {R"({"type": "SettingChanger"})", "\"setting\" is missing"},
        {R"({"type": "SettingChanger", "setting": "Music"})",
         "field \"setting\" needs one of \"Sound\", \"Haptic\", found string \"Music\""},
        {R"({"type": "SettingChanger", "setting": "Sound", "colour": 1})", "\"colour\""},
        {R"({"type": "SettingChanger", "setting": "Sound", "image": "Nowhere"})",
         "no object at \"Nowhere\""},
        {R"({"type": "SettingChanger", "setting": "Sound", "button": "Label"})",
         "field \"button\": no Button on \"Label\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // Parsed anew in each pass, because the case's fields are added to it. Label exists but
        // has just an Image, so the last case fails for the missing Button and not for a missing
        // object.
        Json node = Json::parse(R"({"name": "Toggle", "components": [{"type": "Image"}],
            "children": [{"name": "Label", "components": [{"type": "Image"}]}]})");
        node["components"].push_back(Json::parse(c.fields));
        std::string error;
        EXPECT_FALSE(Build(node, &error));
        // The message must also name the template, which is the name given to Build.
        EXPECT_NE(error.find("Toggle.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
}

class SoundRecords : public Toggles {
protected:
    // Reads the record once a tree with a "Sounds" object has been built, as the bootstrapper
    // does.
    SoundData Read(const Json& fields, std::string* error) {
        SoundData data;
        // The component ignores its own JSON and uses the fields passed to Read. Registering it in
        // each call makes the lambda refer to this call's data and fields, not to those of a call
        // that has returned.
        components.Register("SoundRecord", [&](engine::SceneObject&, const Json&,
                                               engine::TemplateBuilder& builder) {
            // Read at once, the record could look for its parent before the child "Sounds" has
            // been made. As data is a local held by reference, the deferred step has to run before
            // Build returns.
            builder.Defer([&] { data = ReadSoundData(fields, builder); });
        });
        const Json node = Json::parse(R"({"name": "Boot", "components": [{"type": "SoundRecord"}],
                                          "children": [{"name": "Sounds"}]})");
        root = Build(node, error);
        return data;
    }

    // Set by each Read: the built tree, or null when the record was refused, which is how the
    // tests tell the two apart.
    engine::SceneObject* root = nullptr;
};

TEST_F(SoundRecords, RecordReadsParentTemplateAndOptionsInOrder) {
    std::string error;
    const SoundData data = Read(Json::parse(R"({"parent": "Sounds",
        "sourceTemplate": "Prefabs/SoundSource",
        "sounds": [{"type": 0, "name": "Click"}, {"type": 6, "name": "TrainFinish"}]})"),
                                &error);
    ASSERT_TRUE(root) << error;
    EXPECT_EQ(data.Parent.Get(), root->Find("Sounds"));
    EXPECT_EQ(data.SourceTemplate, "Prefabs/SoundSource");
    ASSERT_EQ(data.Sounds.size(), 2u);
    // The number 6 in the record means TrainFinish, so the enum's numbers are part of the authored
    // format: renumbering them would change what existing records play.
    EXPECT_EQ(data.Sounds[1].Type, SoundType::TrainFinish);
    EXPECT_EQ(data.Sounds[1].Name, "TrainFinish");
    ASSERT_TRUE(data.GetSound(SoundType::Click));
    EXPECT_EQ(data.GetSound(SoundType::Click)->Name, "Click");
    // A type that the record does not list gives an empty result, so callers have to check before
    // using it.
    EXPECT_FALSE(data.GetSound(SoundType::Win));
}

TEST_F(SoundRecords, BadRecordsAreRefusedNamingTheField) {
    struct Case {
        const char* record;
        const char* named;
    };
    // The messages give the position in the list, counted from 0: in the case with two sounds the
    // first is good and the fault is reported at sounds[1]. The 7 is the first number past the
    // range, so a further sound type would change both that case and the "0 to 6" in the expected
    // texts.
    const std::vector<Case> cases{
        {R"({"sounds": []})", "\"sourceTemplate\" is missing"},
        {R"({"sourceTemplate": "T"})", "field \"sounds\" is missing"},
        {R"({"sourceTemplate": "T", "sounds": {}})", "field \"sounds\" needs a list"},
        {R"({"sourceTemplate": "T", "parent": "Elsewhere", "sounds": []})",
         "no object at \"Elsewhere\""},
        {R"({"sourceTemplate": "T", "volume": 1, "sounds": []})", "field \"volume\""},
        {R"({"sourceTemplate": "T", "sounds": [{"type": 7, "name": "X"}]})",
         "field \"sounds[0].type\" needs a whole number from 0 to 6, found number 7"},
        {R"({"sourceTemplate": "T", "sounds": [{"type": 1, "name": "W"}, {"type": "Win"}]})",
         "field \"sounds[1].type\" needs a whole number from 0 to 6, found string \"Win\""},
        {R"({"sourceTemplate": "T", "sounds": [{"type": 1}]})",
         "field \"sounds[0].name\" is missing"},
        {R"({"sourceTemplate": "T", "sounds": [{"type": 1, "name": "W", "loop": true}]})",
         "unknown field \"sounds[0].loop\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        std::string error;
        // The returned data is of no interest here; a refusal shows in root and error.
        Read(Json::parse(c.record), &error);
        EXPECT_FALSE(root);
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace game
