// The connectivity check against the local HTTPS server: its answer, its screens, its log, its
// time-out on the virtual clock, and the loader's turn. Nothing here leaves the machine.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Platform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateBuilder.h"
#include "engine/core/Transform.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/net/Network.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/connectivity/CheckInternetConnection.h"
#include "game/core/FreshRegistries.h"
#include "game/core/ServiceContainer.h"
#include "game/ui/InternetCheckView.h"
#include "game/ui/InternetConnectionView.h"
#include "tests/engine/audio/LogCapture.h"
#include "tests/support/GameFixture.h"
#include "tests/support/LocalHttpsServer.h"
#include "tests/support/PressButton.h"
#include "tests/support/TempFolder.h"

namespace game {
namespace {

using tests::LocalHttpsServer;

// Long enough that the bounded waits for a transfer below never reach it.
constexpr float kPatientTimeOut = 600;
// With at least one millisecond of sleep per frame, a wait gives up after no less than five
// seconds of real time.
constexpr int kMaxWaitedFrames = 5000;

// The local server's client, with a reachability the test sets.
class TestNetwork final : public engine::Network {
public:
    explicit TestNetwork(const engine::CurlHttpClient& http) : http_(http) {}

    bool Reachable = true;
    int Requests = 0;

    bool IsReachable() const override { return Reachable; }
    std::unique_ptr<engine::HttpGetRequest> Get(const std::string& url,
                                                std::chrono::milliseconds limit) override {
        // Counted so that a test can prove that no request was made, or that a refused second
        // check did not send one.
        ++Requests;
        return http_.StartGet(url, limit);
    }

private:
    // Not owned: the client must outlive this object, so the fixture declares it first.
    const engine::CurlHttpClient& http_;
};

// Runs the real check with a real HTTP client against a server on this machine, and compares the
// answers, the two screens and the log. Two clocks matter: runtime.Step moves game time, which the
// time-out follows, while transfers need real time, so the waiting helpers sleep between frames. A
// test normally adds the component, calls the static Check with a recording callback and steps
// until an answer arrives. The members from the folder to the network are built in order, each
// from the one before it.
class Connectivity : public GameFixture {
protected:
    FreshRegistries registries;
    tests::TempFolder folder{"connectivity"};
    LocalHttpsServer server{folder.Path()};
    engine::CurlHttpClient http{server.CertificateFile()};
    TestNetwork network{http};
    engine::LogCapture log;
    std::vector<bool> answers;

    Connectivity() {
        ServiceContainer::Container().Register<IViewContainer>(&views);
        engine::Platform::InstallNetwork(&network);
    }
    // The platform holds a plain pointer to the network. It is cleared here, before the members
    // are destroyed, so that it never points to a dead object.
    ~Connectivity() override { engine::Platform::InstallNetwork(nullptr); }
    // Started here and not in the constructor, because ASSERT macros return from the function and
    // cannot be used in a constructor.
    void SetUp() override { ASSERT_TRUE(server.Start()); }

    // Without an address the root page of the local server is used. The address is read at this
    // moment, so the server must be running by then.
    CheckInternetConnection& AddCheck(float timeOut, std::string url = {}) {
        engine::SceneObject& object = runtime.GetScene().CreateObject("InternetConnection");
        return object.AddComponent<CheckInternetConnection>(
            url.empty() ? server.Url() + "/" : std::move(url), timeOut);
    }
    CheckInternetConnection::Result Record() {
        return [this](bool connected) { answers.push_back(connected); };
    }
    InternetCheckView& Loader() { return views.GetView<InternetCheckView>(true); }
    InternetConnectionView& NoConnection() { return views.GetView<InternetConnectionView>(true); }

    // Steps frames until the check answers, letting the transfer's sockets move in real time
    // between frames; bounded, so a lost answer fails rather than hangs.
    void StepUntilAnswered() {
        // The list of answers must be empty at the start; with an old answer in it the loop would
        // end without a single frame. A second wait in one test therefore needs a clear first.
        for (int frame = 0; frame < kMaxWaitedFrames && answers.empty(); ++frame) {
            runtime.Step();
            if (answers.empty()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        // A failed ASSERT leaves only this helper, and the calling test goes on with its own
        // checks.
        ASSERT_FALSE(answers.empty()) << "the check never answered";
    }
    // Frames with the same real-time gaps, for what must not happen.
    void StepWaiting(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            runtime.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Compares the whole line. A line that ends in a varying error text has to be looked up by its
    // beginning with LineStartingWith.
    bool Logged(const std::string& text) const {
        for (const auto& line : log.Lines()) {
            if (line.text == text) {
                return true;
            }
        }
        return false;
    }
    // The first line from the `from`th on that starts so.
    std::string LineStartingWith(const std::string& start, std::size_t from = 0) const {
        // Starting at `from` lets a loop of cases skip the lines logged by earlier ones. An empty
        // string means that no line matched.
        for (std::size_t i = from; i < log.Lines().size(); ++i) {
            if (log.Lines()[i].text.starts_with(start)) {
                return log.Lines()[i].text;
            }
        }
        return {};
    }
};

TEST_F(Connectivity, StartingRegistersTheInstanceAndMakesBothScreensHidden) {
    CheckInternetConnection& check = AddCheck(kPatientTimeOut);
    EXPECT_EQ(CheckInternetConnection::Instance(), &check);
    EXPECT_FALSE(Loader().IsOpen());
    EXPECT_FALSE(NoConnection().IsOpen());
}

TEST_F(Connectivity, AReachableServerAnswersTrueOnceWithTheLoaderShownMeanwhile) {
    AddCheck(kPatientTimeOut);
    CheckInternetConnection::Check(Record(), true);
    EXPECT_TRUE(answers.empty()) << "a request is waited for";
    EXPECT_TRUE(Loader().IsOpen());
    StepUntilAnswered();
    // Ten more frames after the answer would bring a second one to light if the callback ran
    // twice.
    StepWaiting(10);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_FALSE(Loader().IsOpen());
    EXPECT_FALSE(NoConnection().IsOpen());
    EXPECT_TRUE(Logged(CheckInternetConnection::kAvailable));
    EXPECT_EQ(server.Paths(), std::vector<std::string>{"/"});
    EXPECT_FALSE(CheckInternetConnection::Instance()->IsChecking());
}

TEST_F(Connectivity, AnUnlockedCheckNeverShowsTheLoader) {
    AddCheck(kPatientTimeOut);
    int opened = 0;
    // Counts openings instead of looking at the screen at the end, when a loader that had been
    // shown briefly would be closed again.
    Loader().OnOpen.Subscribe([&](BaseView&) { ++opened; });
    CheckInternetConnection::Check(Record(), false);
    StepUntilAnswered();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(opened, 0);
}

TEST_F(Connectivity, EveryFailureAnswersFalseShowsTheScreenAndLogsWhy) {
    struct Case {
        const char* name;
        std::function<std::string(LocalHttpsServer&)> prepare;  // gives the probe's address
        std::string reason;                                     // part of the logged line
    };
    const Case cases[] = {
        {"refused: nothing listens on the port",
         [](LocalHttpsServer& s) {
             // The address is taken while the server still runs; after Stop nothing answers on
             // that port.
             const std::string url = s.Url() + "/";
             s.Stop();
             return url;
         },
         ""},
        {"HTTP 500",
         [](LocalHttpsServer& s) {
             s.SetAnswer(LocalHttpsServer::Answer::Fail);
             return s.Url() + "/";
         },
         "500"},
        {"an http address",
         [](LocalHttpsServer& s) {
             // Only the scheme changes: the five letters of "https" are cut off and "http" is put
             // in front, so host and port stay the same.
             return "http" + s.Url().substr(std::string("https").size()) + "/";
         },
         "http://127.0.0.1:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case stops the server and the second makes it fail, so each case starts it
        // again and sets it back to accepting.
        ASSERT_TRUE(server.Start());
        server.SetAnswer(LocalHttpsServer::Answer::Accept);
        answers.clear();
        // The screen is left open by the case before and would make the check below pass by
        // itself.
        NoConnection().Hide();
        const std::string url = c.prepare(server);
        // Marks the end of the log so far, so that the reason is searched only among the lines of
        // this case.
        const std::size_t logged = log.Lines().size();
        CheckInternetConnection& check = AddCheck(kPatientTimeOut, url);
        CheckInternetConnection::Check(Record(), true);
        StepUntilAnswered();
        StepWaiting(10);
        EXPECT_EQ(answers, std::vector<bool>{false});
        EXPECT_TRUE(NoConnection().IsOpen());
        EXPECT_FALSE(Loader().IsOpen());
        const std::string line = LineStartingWith(CheckInternetConnection::kUnavailable, logged);
        EXPECT_GT(line.size(), std::string(CheckInternetConnection::kUnavailable).size())
            << "the request's error text follows: " << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
        EXPECT_FALSE(Logged(CheckInternetConnection::kAvailable));
        // The component is removed before the next case adds its own, which then becomes the
        // instance that Check uses.
        runtime.GetScene().Destroy(check.Object());
        runtime.Step();
    }
}

TEST_F(Connectivity, ASlowServerTimesOutOnGameTimeAndItsLateAnswerCallsNothing) {
    constexpr float kTimeOut = 0.5f;
    // The server takes the request but keeps the answer back until Release, so only the time-out
    // can end the check.
    server.SetAnswer(LocalHttpsServer::Answer::Hold);
    AddCheck(kTimeOut);
    const double start = runtime.Time().time;
    CheckInternetConnection::Check(Record(), true);
    std::optional<double> answeredAt;
    // No sleeping here: the time-out runs on game time, so stepping frames is enough to reach it.
    for (int frame = 0; frame < 120 && !answeredAt; ++frame) {
        runtime.Step();
        if (!answers.empty()) {
            answeredAt = runtime.Time().time;
        }
    }
    ASSERT_TRUE(answeredAt);
    // The time-out can only be noticed on a frame, so the answer may be off by up to one step.
    EXPECT_NEAR(*answeredAt - start, kTimeOut, engine::FrameTime::kFixedStep + 1e-6);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(Logged(std::string(CheckInternetConnection::kUnavailable) +
                       CheckInternetConnection::kTimeOut));
    EXPECT_FALSE(Loader().IsOpen());
    EXPECT_TRUE(NoConnection().IsOpen());

    server.Release();
    // Gives the released answer at least 200 milliseconds of real time to arrive, so that its
    // silence means something.
    StepWaiting(200);
    EXPECT_EQ(answers, std::vector<bool>{false}) << "the abandoned request answers nothing";
    EXPECT_FALSE(Logged(CheckInternetConnection::kAvailable));
    EXPECT_FALSE(CheckInternetConnection::Instance()->IsChecking());
}

TEST_F(Connectivity, TheTimeOutFollowsTheTimeScale) {
    server.SetAnswer(LocalHttpsServer::Answer::Hang);
    AddCheck(0.5f);
    // At half speed 0.9 seconds are 0.45 game seconds, just short of the limit of 0.5. With 0.15
    // more it is 0.525, and the check must have given up.
    runtime.SetTimeScale(0.5f);
    CheckInternetConnection::Check(Record(), false);
    Run(0.9f);
    EXPECT_TRUE(answers.empty()) << "0.45 game seconds have passed";
    Run(0.15f);
    EXPECT_EQ(answers, std::vector<bool>{false});
}

// Without a network the answer comes inside the call itself: no request is sent and the loader is
// not opened even for a moment. The second run at the end would show a late extra answer.
TEST_F(Connectivity, OfflineAnswersFalseBeforeCheckReturnsWithoutTheLoader) {
    network.Reachable = false;
    AddCheck(kPatientTimeOut);
    int opened = 0;
    Loader().OnOpen.Subscribe([&](BaseView&) { ++opened; });
    CheckInternetConnection::Check(Record(), true);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(NoConnection().IsOpen());
    EXPECT_EQ(network.Requests, 0);
    Run(1);
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(Connectivity, ASecondCheckWhileOneRunsIsAnsweredFalseAndTheFirstGoesOn) {
    server.SetAnswer(LocalHttpsServer::Answer::Hold);
    AddCheck(kPatientTimeOut);
    std::vector<bool> second;
    CheckInternetConnection::Check(Record(), true);
    // Lets the first check get under way; its answer is held back, so it is still running when the
    // second one is asked for.
    Run(0.1f);
    CheckInternetConnection::Check([&](bool connected) { second.push_back(connected); }, true);
    EXPECT_EQ(second, std::vector<bool>{false}) << "answered before Check returns";
    EXPECT_TRUE(Logged(CheckInternetConnection::kAlreadyChecking));
    EXPECT_FALSE(NoConnection().IsOpen()) << "the running check decides what is shown";
    EXPECT_TRUE(Loader().IsOpen());
    // The second check must be turned away before it sends anything.
    EXPECT_EQ(network.Requests, 1);

    server.Release();
    StepUntilAnswered();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(second, std::vector<bool>{false});
}

// By the time the callback runs, the first check must already count as finished. Otherwise the
// nested one would be answered false at once, as in the test above, and no second request would go
// out.
TEST_F(Connectivity, AResultMayStartTheNextCheck) {
    AddCheck(kPatientTimeOut);
    CheckInternetConnection::Check(
        [this](bool connected) {
            answers.push_back(connected);
            CheckInternetConnection::Check(Record(), false);
        },
        false);
    StepUntilAnswered();
    // Drops the first answer, so that the next wait runs until the nested check has answered.
    answers.clear();
    StepUntilAnswered();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(network.Requests, 2);
}

TEST_F(Connectivity, WithoutAnInstanceTheAnswerIsFalseWithAWarning) {
    // No component has been added, so the static call finds no instance and must answer before it
    // returns.
    CheckInternetConnection::Check(Record(), true);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(Logged(CheckInternetConnection::kNoInstance));
}

TEST_F(Connectivity, WithoutAViewContainerTheCheckAnswersWithoutScreens) {
    // The registration made by the fixture is dropped before the component starts. Both ways
    // through the check, offline at once and online after a request, then have to work without any
    // screen.
    ServiceContainer::Container().Reset();
    AddCheck(kPatientTimeOut);
    network.Reachable = false;
    CheckInternetConnection::Check(Record(), true);
    EXPECT_EQ(answers, std::vector<bool>{false});
    answers.clear();
    network.Reachable = true;
    CheckInternetConnection::Check(Record(), true);
    StepUntilAnswered();
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(Connectivity, TheLoaderTurnsWhileShownAndStopsWhenHidden) {
    InternetCheckView& loader = Loader();
    engine::Transform& picture = *loader.Loader;
    // An odd angle, so that the return to 0 on Show can be seen.
    picture.SetLocalRotation(123);
    loader.Show();
    EXPECT_FLOAT_EQ(picture.LocalRotation(), 0) << "each show starts from 0";
    Run(0.25f);
    // One full turn takes a second and clockwise is negative: 0.25 seconds give -90. After 1.25
    // seconds the angle is -450, not wrapped back to -90.
    EXPECT_NEAR(picture.LocalRotation(), -90, 0.5f);
    Run(1);
    EXPECT_NEAR(picture.LocalRotation(), -450, 0.5f) << "the turn goes on past a full circle";
    loader.Hide();
    const float stopped = picture.LocalRotation();
    Run(1);
    EXPECT_FLOAT_EQ(picture.LocalRotation(), stopped) << "hidden, it stands where it was";
    loader.Show();
    Run(0.5f);
    EXPECT_NEAR(picture.LocalRotation(), -180, 0.5f);
    // Shown again while already turning. If the old turn kept running beside the new one, 0.25
    // seconds would give about -180 instead of -90.
    loader.Show();
    Run(0.25f);
    EXPECT_NEAR(picture.LocalRotation(), -90, 0.5f) << "shown again, it starts over at one speed";
}

TEST_F(Connectivity, TheLoadersDotsStandOnItsTurnWithTheHeadFirst) {
    InternetCheckView& loader = Loader();
    engine::SceneObject& picture = *loader.Object().Find("Loader");
    const std::vector<engine::SceneObject*>& dots = picture.Children();
    ASSERT_GE(dots.size(), 2u);
    loader.Show();
    Run(0.25f);
    // The dots stand where the turn was when the frame began.
    const float turn = loader.Loader->LocalRotation();
    // The angle is read before this step because the dots are placed from the value at the start
    // of the frame, while the step itself turns the loader further.
    runtime.Step();
    const float radius = 60;
    // At turn 0 the angle is 90 degrees and the head stands at (0, -60). After a quarter turn it
    // is about 0 degrees, which puts the head at (60, 0).
    const float radians = (90 + turn) * 3.14159265f / 180;
    const engine::Vec2 head = dots[0]->GetComponent<engine::RectTransform>()->AnchoredPosition();
    EXPECT_NEAR(head.x, radius * std::cos(radians), 0.01f);
    EXPECT_NEAR(head.y, -radius * std::sin(radians), 0.01f);
    EXPECT_NEAR(head.x, radius, 3) << "a quarter turn clockwise: the head stands at the right";
    EXPECT_FLOAT_EQ(dots[0]->GetComponent<engine::Image>()->GetColor().a, 1);
    EXPECT_LT(dots[1]->GetComponent<engine::Image>()->GetColor().a, 1) << "the trail is fainter";
}

TEST_F(Connectivity, TheCloseButtonHidesTheNoConnectionScreen) {
    InternetConnectionView& screen = NoConnection();
    screen.Show();
    tests::PressButton(*screen.CloseButton);
    EXPECT_FALSE(screen.IsOpen());
}

TEST_F(Connectivity, TheSceneFieldsAreCheckedAndDefaulted) {
    struct Case {
        const char* json;
        std::string fault;  // empty: accepted
    };
    // A bare component takes both defaults. The others are refused: a plain http address, a
    // time-out of zero and a field name that does not exist.
    const Case cases[] = {
        {R"({"type": "CheckInternetConnection"})", ""},
        {R"({"type": "CheckInternetConnection", "url": "http://example.com/"})",
         "\"http://example.com/\""},
        {R"({"type": "CheckInternetConnection", "timeOutSeconds": 0})", "timeOutSeconds"},
        {R"({"type": "CheckInternetConnection", "timeout": 3})", "timeout"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const engine::Json component = engine::Json::parse(c.json);
        const engine::Json object = {{"name", "InternetConnection"},
                                     {"components", engine::Json::array({component})}};
        std::string error;
        engine::SceneObject* built =
            engine::TemplateBuilder(runtime.GetScene(), runtime.Components())
                .Build(object, nullptr, "InternetConnection", &error);
        if (c.fault.empty()) {
            ASSERT_NE(built, nullptr) << error;
            const auto* check = built->GetComponent<CheckInternetConnection>();
            ASSERT_NE(check, nullptr);
            EXPECT_EQ(check->Url(), CheckInternetConnection::kDefaultUrl);
            EXPECT_FLOAT_EQ(check->TimeOutSeconds(),
                            CheckInternetConnection::kDefaultTimeOutSeconds);
        } else {
            EXPECT_EQ(built, nullptr);
            // The search is case-sensitive, so "timeout" is not found inside "timeOutSeconds"; the
            // error has to name the unknown field itself.
            EXPECT_NE(error.find(c.fault), std::string::npos) << error;
        }
    }
}

}  // namespace
}  // namespace game
