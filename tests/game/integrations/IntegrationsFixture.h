#pragma once

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "game/flow/AppManager.h"
#include "game/flow/AppSettings.h"
#include "game/flow/AppState.h"
#include "game/integrations/tallyon/Tallyon.h"
#include "kernel/hoardel/Hoardel.h"
#include "platform/net/Reachability.h"
#include "sdk/eventlog/EventLog.h"
#include "tests/ads/glimmon/GlimmonFixture.h"

namespace game::test {

// The ad test engine over the integrations' test assets. The game flow's own state is what
// each test sets: the AppSettings values (built-in before and after each test), the stored
// no-ads switch, and AppManager's network state and "AppSettings" store.
class IntegrationsFixture : public ads::test::GlimmonFixture {
protected:
    static constexpr const char* RESOURCES = "tests/game/integrations/data/resources";

    explicit IntegrationsFixture(nlohmann::json settings = nlohmann::json::object())
        : GlimmonFixture(std::move(settings), RESOURCES) {
        AppSettings::ResetToBuiltIn();
    }
    ~IntegrationsFixture() override { AppSettings::ResetToBuiltIn(); }

    // The network as AppManager's poll sees it; raises its StateChanged on a change.
    void SetAppState(AppState state) {
        SetNetwork(state == AppState::ONLINE ? platform::net::Reachability::ReachableViaLocalAreaNetwork
                                             : platform::net::Reachability::NotReachable);
        AppManager::Instance()->CheckNetworkState();
    }

    // Opens the store "AppSettings" as the start-up does, filling AppSettings from it; set the
    // AppSettings values a test needs after this.
    kernel::Hoardel& OpenAppSettingsStore() {
        AppManager::Instance()->Initialize();
        return *AppManager::Config();
    }

    // The studio's service object with the analytics facade, as the start-up makes it.
    Tallyon& MakeTallyon() {
        auto& object = engine::GameObject::Create("StudioServices");
        auto& tallyon = object.AddComponent<Tallyon>();
        return tallyon;
    }

    // Every line of the event log so far.
    std::vector<nlohmann::json> Events() {
        std::vector<nlohmann::json> lines;
        std::ifstream in(DataFolder() / sdk::EventLog::FILE_NAME);
        std::string line;
        while (std::getline(in, line)) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    // The names of the product-analytics events so far.
    std::vector<std::string> FirebaseEvents() {
        std::vector<std::string> names;
        for (const auto& line : Events())
            if (line["sdk"] == "firebase" && line["kind"] == "event") names.push_back(line["name"]);
        return names;
    }
};

}  // namespace game::test
