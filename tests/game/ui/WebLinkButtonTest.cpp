// The web-link button: the settings pop-up's privacy link handed to the device's link opener
// when pressed, a link that is no web link refused by name at the press, and the template's
// checks of the button's fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/TemplateBuilder.h"
#include "engine/ui/Button.h"
#include "game/ui/SettingsPopUp.h"
#include "game/ui/WebLinkButton.h"
#include "tests/engine/audio/LogCapture.h"
#include "tests/support/GameFixture.h"
#include "tests/support/PressButton.h"
#include "tests/support/RecordingLinkOpener.h"

namespace game {
namespace {

// Fixture that puts a recording link opener into the device, so a press ends as an entry in
// browser.Opened and a test can read what was opened. Build hangs small templates under uiRoot for
// the cases the shipped pop-up does not cover.
class WebLinks : public GameFixture {
protected:
    // The member browser is already constructed when this body runs, so the device is given a live
    // object.
    WebLinks() { device.SetLinks(browser); }

    // Returns null when the template is refused, with the reason in error.
    engine::SceneObject* Build(const std::string& json, std::string* error) {
        engine::TemplateBuilder builder(runtime.GetScene(), runtime.Components());
        return builder.Build(engine::Json::parse(json), &uiRoot, "Widget", error);
    }

    tests::RecordingLinkOpener browser;
};

TEST_F(WebLinks, TheSettingsPopUpsPrivacyLinkOpensWhenPressed) {
    SettingsPopUp& settings = views.GetView<SettingsPopUp>(true);
    settings.Show({}, {});
    Run(PopUpView::kDefaultInputGuard + 0.1f);  // its buttons answer once it has appeared
    engine::SceneObject& privacy = *settings.Object().Find("Panel/Privacy");
    ASSERT_NE(privacy.GetComponent<WebLinkButton>(), nullptr);
    tests::PressButton(*privacy.GetComponent<engine::Button>());
    // Comparing the whole list also proves that one press opens one link. The expected value is
    // read from the component, so a changed address in the template does not break the test. It
    // must be an ASSERT, because front() below needs an entry.
    ASSERT_EQ(browser.Opened, std::vector<std::string>{privacy.GetComponent<WebLinkButton>()->Url});
    EXPECT_TRUE(engine::LinkOpener::IsWebLink(browser.Opened.front()));
    EXPECT_TRUE(settings.IsOpen()) << "the player comes back to the pop-up";
}

TEST_F(WebLinks, ALinkThatIsNoWebLinkIsRefusedByNameWhenPressed) {
    std::string error;
    // The template is accepted with this link: the build wants a url text, and the kind of link is
    // judged at the press.
    engine::SceneObject* object = Build(R"({"name": "Link", "components": [
        {"type": "Image"}, {"type": "Button"},
        {"type": "WebLinkButton", "url": "file:///home/player/.ssh/id_rsa"}]})",
                                        &error);
    ASSERT_NE(object, nullptr) << error;
    // Capturing starts after the build, so the single line expected below can come from the press
    // alone.
    engine::LogCapture log;
    tests::PressButton(*object->GetComponent<engine::Button>());
    EXPECT_TRUE(browser.Opened.empty());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    // The quotes belong to the searched text, so the link must be named whole.
    EXPECT_NE(log.Lines()[0].text.find("\"file:///home/player/.ssh/id_rsa\""), std::string::npos)
        << log.Lines()[0].text;
}

TEST_F(WebLinks, AButtonWithoutItsLinkOrItsButtonIsRefusedByTheTemplate) {
    struct Case {
        const char* json;
        const char* named;
    };
    // The last case shows that field names are case-sensitive: "URL" does not count as "url",
    // which is then reported missing.
    const Case cases[] = {
        {R"({"components": [{"type": "Button"}, {"type": "WebLinkButton"}]})",
         "\"url\" is missing"},
        {R"({"components": [{"type": "Button"}, {"type": "WebLinkButton", "url": 3}]})", "\"url\""},
        {R"({"components": [{"type": "WebLinkButton", "url": "https://example.com"}]})",
         "needs a Button"},
        {R"({"components": [{"type": "Button"}, {"type": "WebLinkButton", "URL": "https://x"}]})",
         "\"url\" is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        EXPECT_EQ(Build(c.json, &error), nullptr);
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace game
