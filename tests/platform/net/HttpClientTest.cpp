#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/time/BackgroundWork.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/internal/CurlGet.h"
#include "tests/engine/core/EngineFixture.h"
#include "tests/platform/net/HttpTestServer.h"

namespace platform::test {
namespace {

using namespace std::chrono_literals;

HttpSettings Limits() {
    HttpSettings settings;
    settings.TimeoutSeconds = 1.0;
    settings.ConnectTimeoutSeconds = 1.0;
    settings.MaxBodyBytes = 1000;
    settings.MaxRedirects = 2;
    return settings;
}

// Real sockets answer in real time: poll until done, within a bound far above the limits.
void WaitFor(const HttpRequest& request) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!request.IsDone() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(2ms);
    ASSERT_TRUE(request.IsDone()) << request.Url();
}

HttpResponse Fetch(const std::string& url, const HttpSettings& settings = Limits()) {
    auto request = HttpRequest::Get(url, settings);
    WaitFor(*request);
    return request->Response();
}

class HttpRequestTest : public ::testing::Test {
protected:
    HttpTestServer Server;
};

TEST_F(HttpRequestTest, AGoodAnswerGivesTheStatusAndTheWholeBody) {
    Server.Route("/area", "{\"identifier\":\"gdpr\"}");
    const auto response = Fetch(Server.Url("/area"));
    EXPECT_TRUE(response.Ok()) << response.Message;
    EXPECT_EQ(response.Status, 200);
    EXPECT_EQ(response.Body, "{\"identifier\":\"gdpr\"}");
}

TEST_F(HttpRequestTest, EachFailureHasItsOwnErrorAndAMessageNamingTheAddress) {
    struct Case {
        std::string Path;
        HttpError Error;
        std::string MessagePart;
    };
    const Case cases[] = {
        {"/status/404", HttpError::Status, "HTTP 404 from"},
        {"/status/500", HttpError::Status, "HTTP 500 from"},
        {"/slow/3000", HttpError::Timeout, "timed out after 1 s"},
        {"/never", HttpError::Timeout, "timed out after 1 s"},
        {"/huge/1001", HttpError::BodyTooLarge, "body larger than 1000 bytes"},
        {"/redirect/3", HttpError::TooManyRedirects, ""},
    };
    for (const auto& c : cases) {
        const auto response = Fetch(Server.Url(c.Path));
        EXPECT_EQ(response.Error, c.Error) << c.Path << ": " << response.Message;
        EXPECT_NE(response.Message.find(c.MessagePart), std::string::npos) << response.Message;
        EXPECT_NE(response.Message.find(Server.Url(c.Path).substr(0, 20)), std::string::npos)
            << response.Message;
        EXPECT_TRUE(response.Body.empty() || c.Error == HttpError::Status) << c.Path;
    }
}

TEST_F(HttpRequestTest, WithinTheCapsTheAnswerArrives) {
    EXPECT_EQ(Fetch(Server.Url("/huge/1000")).Body.size(), 1000u);
    const auto redirected = Fetch(Server.Url("/redirect/2"));
    EXPECT_TRUE(redirected.Ok()) << redirected.Message;
    EXPECT_EQ(redirected.Body, "arrived");
    EXPECT_EQ(Fetch(Server.Url("/slow/100")).Body, "slow");
}

TEST_F(HttpRequestTest, AnErrorStatusKeepsItsBody) {
    const auto response = Fetch(Server.Url("/status/503"));
    EXPECT_EQ(response.Status, 503);
    EXPECT_EQ(response.Body, "status 503");
}

TEST(HttpRequestAddressTest, BadAddressesFailWithoutAServer) {
    struct Case {
        std::string Url;
        HttpError Error;
    };
    const Case cases[] = {
        {"file:///etc/passwd", HttpError::InvalidUrl},
        {"gopher://127.0.0.1/", HttpError::InvalidUrl},
        {"not a url", HttpError::InvalidUrl},
        {"http://nonexistent.invalid/", HttpError::Resolve},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Fetch(c.Url).Error, c.Error) << c.Url << ": " << Fetch(c.Url).Message;
}

TEST(HttpRequestAddressTest, ARefusedConnectionAndAPlainServerUnderHttpsAreTold) {
    HttpTestServer server;
    const std::string closed = "http://127.0.0.1:1/";
    EXPECT_EQ(Fetch(closed).Error, HttpError::Connect);
    // A server that speaks no TLS fails the handshake: nothing unverified is read.
    const auto tls = Fetch("https://127.0.0.1:" + std::to_string(server.Port()) + "/area");
    EXPECT_EQ(tls.Error, HttpError::Tls) << tls.Message;
}

TEST_F(HttpRequestTest, DroppingARunningRequestAbortsItPromptly) {
    const auto start = std::chrono::steady_clock::now();
    {
        HttpSettings settings = Limits();
        settings.TimeoutSeconds = 30;
        auto request = HttpRequest::Get(Server.Url("/never"), settings);
        std::this_thread::sleep_for(50ms);
        EXPECT_FALSE(request->IsDone());
        EXPECT_THROW(request->Response(), std::logic_error);
    }
    // The worker ends on its own: dropping it waits for nothing.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 500ms);
}

// What the process's end does: a worker left inside curl while the process tears curl and its
// TLS library down is memory the sanitizer calls lost, or worse.
TEST_F(HttpRequestTest, TheProcessEndAbortsTheRequestsStillRunningAndWaitsForTheirWorkers) {
    HttpSettings settings = Limits();
    settings.TimeoutSeconds = 30;
    std::vector<std::unique_ptr<HttpRequest>> requests;
    for (int i = 0; i < 3; ++i) requests.push_back(HttpRequest::Get(Server.Url("/never"), settings));
    std::this_thread::sleep_for(50ms);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(internal::AbortRunningRequests(5s));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1500ms);
    for (const auto& request : requests) {
        ASSERT_TRUE(request->IsDone());
        EXPECT_EQ(request->Response().Error, HttpError::Aborted) << request->Response().Message;
    }
    // Once the wait is over, requests run again.
    Server.Route("/text", "hello");
    EXPECT_EQ(Fetch(Server.Url("/text")).Body, "hello");
}

TEST(HttpSettingsTest, TheHttpSectionOfTheSettingsSetsEveryLimit) {
    engine::Settings settings;
    settings.Merge({{"http",
                     {{"timeoutSeconds", 2.5},
                      {"connectTimeoutSeconds", 1.5},
                      {"maxBodyBytes", 4096},
                      {"maxRedirects", 1},
                      {"caFile", "/tmp/ca.pem"}}}});
    const auto http = HttpSettings::From(settings);
    EXPECT_DOUBLE_EQ(http.TimeoutSeconds, 2.5);
    EXPECT_DOUBLE_EQ(http.ConnectTimeoutSeconds, 1.5);
    EXPECT_EQ(http.MaxBodyBytes, 4096u);
    EXPECT_EQ(http.MaxRedirects, 1);
    EXPECT_EQ(http.CaFile, "/tmp/ca.pem");
    const auto defaults = HttpSettings::From(engine::Settings());
    EXPECT_EQ(defaults.MaxRedirects, HttpSettings().MaxRedirects);
}

TEST(HttpSettingsTest, NoLimitMeansTheDefaultNeverForEver) {
    struct Case {
        double Setting;
        double Timeout;
        double Connect;
    };
    const Case cases[] = {
        {0, HttpSettings::DEFAULT_TIMEOUT_SECONDS, HttpSettings::DEFAULT_CONNECT_TIMEOUT_SECONDS},
        {-1, HttpSettings::DEFAULT_TIMEOUT_SECONDS, HttpSettings::DEFAULT_CONNECT_TIMEOUT_SECONDS},
        {std::nan(""), HttpSettings::DEFAULT_TIMEOUT_SECONDS, HttpSettings::DEFAULT_CONNECT_TIMEOUT_SECONDS},
        {1e300, HttpSettings::MAX_TIMEOUT_SECONDS, HttpSettings::MAX_TIMEOUT_SECONDS},
        {2.5, 2.5, 2.5},
    };
    for (const auto& c : cases) {
        HttpSettings http;
        http.TimeoutSeconds = http.ConnectTimeoutSeconds = c.Setting;
        EXPECT_DOUBLE_EQ(http.EffectiveTimeoutSeconds(), c.Timeout) << c.Setting;
        EXPECT_DOUBLE_EQ(http.EffectiveConnectTimeoutSeconds(), c.Connect) << c.Setting;
        EXPECT_DOUBLE_EQ(http.EffectiveAwaitSeconds(), c.Timeout) << c.Setting;
        http.AwaitSeconds = 1.0;
        EXPECT_DOUBLE_EQ(http.EffectiveAwaitSeconds(), std::min(1.0, c.Timeout)) << c.Setting;
    }
}

TEST_F(HttpRequestTest, ATimeLimitOfZeroStillEndsTheRequest) {
    HttpSettings settings = Limits();
    settings.TimeoutSeconds = 0;  // the default 30 s
    settings.ConnectTimeoutSeconds = 0;
    const auto response = Fetch(Server.Url("/slow/100"), settings);
    EXPECT_TRUE(response.Ok()) << response.Message;
}

class HttpClientTest : public engine::test::EngineFixture {
protected:
    HttpTestServer Server;

    // Frames until the task completes; the clock is virtual, the socket is not.
    template <typename T>
    void FramesUntil(const engine::Task<T>& task) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!task.IsCompleted() && std::chrono::steady_clock::now() < deadline) {
            Frame();
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_TRUE(task.IsCompleted());
    }
};

engine::Routine AwaitBody(engine::Task<HttpResponse> task, std::string* body, std::thread::id* thread) {
    const HttpResponse response = co_await task;
    *body = response.Body;
    *thread = std::this_thread::get_id();
}

TEST_F(HttpClientTest, TheTaskCompletesWithTheResponseAndResumesItsAwaiterOnTheMainThread) {
    Server.Route("/text", "hello");
    auto task = HttpClient::Get(Server.Url("/text"), Limits());
    std::string body;
    std::thread::id thread;
    Engine->Routines().Start(AwaitBody(task, &body, &thread));
    FramesUntil(task);
    Frames(2);
    EXPECT_EQ(body, "hello");
    EXPECT_EQ(thread, std::this_thread::get_id());
}

TEST_F(HttpClientTest, ARepeatableRunWaitsForTheAnswerNoLongerThanItsCallerDoes) {
    engine::BackgroundWork::SetSettling(true);
    HttpSettings settings = Limits();
    settings.TimeoutSeconds = 20;
    settings.AwaitSeconds = 0.2;
    const auto started = std::chrono::steady_clock::now();
    auto never = HttpClient::Get(Server.Url("/never"), settings);
    const auto waited = std::chrono::steady_clock::now() - started;
    Server.Route("/text", "hello");
    auto answered = HttpClient::Get(Server.Url("/text"), settings);
    engine::BackgroundWork::SetSettling(false);
    EXPECT_GE(waited, 200ms);
    EXPECT_LT(waited, 5s);
    EXPECT_FALSE(never.IsCompleted());
    // An answer within the limit is there at the next frame.
    Frame();
    ASSERT_TRUE(answered.IsCompleted());
    EXPECT_EQ(answered.Result().Body, "hello");
}

TEST_F(HttpClientTest, AFailureCompletesTheTaskWithTheErrorNotAnException) {
    auto task = HttpClient::Get(Server.Url("/status/500"), Limits());
    FramesUntil(task);
    EXPECT_EQ(task.Result().Error, HttpError::Status);
    EXPECT_EQ(task.Result().Message, "HTTP 500 from " + Server.Url("/status/500"));
}

}  // namespace
}  // namespace platform::test
