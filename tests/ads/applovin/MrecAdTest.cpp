#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/applovin/ApplovinMrecAd.h"
#include "tests/ads/applovin/ApplovinFixture.h"

namespace ads::test {
namespace {

// The service's MREC over the stand-in SDK: one unit of the configured id.
class MrecAdTest : public ApplovinFixture {
protected:
    MrecAdTest()
        : ApplovinFixture({{"sdk",
                            {{"max",
                              {{"units",
                                {{"mrec-unit", {{"revenue", 0.0025}, {"network", "Mintegral"}}},
                                 {"mrec-dud", {{"fillRate", 0}, {"errorCode", -1009}}}}}}}}}}) {
        // With Amazon off no bid precedes a load, so the SDK call can be checked right after Load,
        // before the clock runs.
        ServiceConfig().AmazonAdapterEnabled = false;
        StartSdk();
    }

    ApplovinMrecAd& Mrec(const std::string& id) {
        ServiceConfig()._androidMrecAdUnitID = id;
        auto* mrec = dynamic_cast<ApplovinMrecAd*>(Service().Mrec());
        mrec->Initialize();
        return *mrec;
    }

    // What the MREC raised, in order.
    std::vector<std::string> Watch(ApplovinMrecAd& mrec) {
        mrec.Loaded().Subscribe([this] { raised.push_back("loaded"); });
        mrec.FailedToLoad().Subscribe([this] { raised.push_back("failed"); });
        mrec.Shown().Subscribe([this](IAd::Record) { raised.push_back("shown"); });
        mrec.Hidden().Subscribe([this] { raised.push_back("hidden"); });
        mrec.Destroyed().Subscribe([this] { raised.push_back("destroyed"); });
        mrec.RevenueDataObtained().Subscribe([this](IAd::Record, IAd::RevenueRecord revenue) {
            raised.push_back("revenue " + std::to_string(revenue->Revenue()));
        });
        return raised;
    }

    std::vector<std::string> raised;
};

TEST_F(MrecAdTest, LoadShowHideAndDestroyGoToTheSdkAndRaiseTheirEvents) {
    auto& mrec = Mrec("mrec-unit");
    Watch(mrec);
    mrec.Load();
    EXPECT_TRUE(mrec.IsLoading());
    EXPECT_EQ(Calls("CreateMRec mrec-unit 3"), 1);  // centred
    EXPECT_EQ(Calls("SetMRecCustomData mrec-unit {\"app_version\""), 1);
    Run(1.1);
    ASSERT_TRUE(mrec.IsLoaded());
    EXPECT_EQ(mrec.Data()->Id, "mrec-unit");
    EXPECT_EQ(mrec.Data()->Source, "Mintegral");
    mrec.Show("shop");
    Run(0.1);
    EXPECT_TRUE(mrec.IsShowing());
    EXPECT_EQ(Calls("SetMRecPlacement mrec-unit shop"), 1);
    mrec.Hide();
    EXPECT_FALSE(mrec.IsShowing());
    mrec.Destroy();
    EXPECT_TRUE(mrec.IsDestroyed());
    EXPECT_EQ(Calls("DestroyMRec mrec-unit"), 1);
    // std::to_string prints six decimals, so the configured 0.0025 reads 0.002500. The revenue
    // arrives after the show and before the hide.
    EXPECT_EQ(raised,
              (std::vector<std::string>{"loaded", "shown", "revenue 0.002500", "hidden", "destroyed"}));
}

TEST_F(MrecAdTest, AFailedLoadReportsItsErrorAndAnEmptyIdLoadsNothing) {
    auto& dud = Mrec("mrec-dud");
    Watch(dud);
    dud.Load();
    Run(1.1);
    EXPECT_FALSE(dud.IsLoaded());
    EXPECT_FALSE(dud.IsLoading());
    ASSERT_NE(dud.ErrorData(), nullptr);
    EXPECT_EQ(raised, std::vector<std::string>{"failed"});

    auto& none = Mrec("");
    // The dud's load has already reached the SDK, so the empty id is measured against this count,
    // not against zero.
    const int creates = Calls("CreateMRec");
    none.Load();
    EXPECT_FALSE(none.Enabled());
    EXPECT_EQ(Calls("CreateMRec"), creates);
    EXPECT_TRUE(Logged("Mrec ID is invalid", engine::LogType::Error));
}

TEST_F(MrecAdTest, HeldLoadsRunOnceWhenReleased) {
    auto& mrec = Mrec("mrec-unit");
    // Blocks do not nest: the first UnblockLoad undoes both of these, and the two loads held
    // meanwhile become one CreateMRec. The second release finds nothing left to load.
    mrec.BlockLoad();
    mrec.BlockLoad();
    mrec.Load();
    mrec.Load();
    EXPECT_EQ(Calls("CreateMRec"), 0);
    mrec.UnblockLoad();
    EXPECT_EQ(Calls("CreateMRec"), 1);
    mrec.UnblockLoad();
    EXPECT_EQ(Calls("CreateMRec"), 1);
}

}  // namespace
}  // namespace ads::test
