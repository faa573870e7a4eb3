#include "game/integrations/fanfaro/Fanfaro.h"

#include <set>
#include <string>

#include "engine/log/Log.h"
#include "game/flow/AppManager.h"
#include "game/flow/AppSettings.h"
#include "game/integrations/download/DownloadManager.h"
#include "game/integrations/download/FileUtilities.h"
#include "game/integrations/fanfaro/FanfaroHelpers.h"
#include "kernel/hoardel/Hoardel.h"

namespace game {

void Fanfaro::Initialize() {
    if (!FanfaroHelpers::CrossPromoSetup()) CopySeedImages();
    Download();
}

void Fanfaro::CopySeedImages() {
    try {
        FileUtilities::Mkdir(FanfaroHelpers::FolderCrossPromo);
        for (const char* image : FanfaroHelpers::SeedImages)
            FileUtilities::CopyFileFromStreamingAssetAndroid(image, image, false);
    } catch (const std::exception&) {
        // The download below fetches whatever the copy left missing.
    }
}

void Fanfaro::Download() {
    if (!AppSettings::CrossPromoEnabled) {
        engine::Log::Info("crosspromo is disabled");
        return;
    }
    engine::Log::Info("cross promo is enabled True");
    _crossPromo = CrossPromo::Parse(AppSettings::CrossPromoGames);
    if (!_crossPromo) {
        engine::Log::Error("The cross-promotion list cannot be read; cross-promotion is off for this run.");
        AppSettings::CrossPromoEnabled = false;
        return;
    }

    // A name listed twice is fetched once; a name that would leave the folder is not fetched.
    std::set<std::string> requested;
    if (_crossPromo->Games) {
        for (const auto& game : *_crossPromo->Games) {
            for (const auto* images : {&game.LargeImages, &game.SmallImages}) {
                for (const auto& image : *images) {
                    if (!FileUtilities::IsSafeRelativePath(image.Name)) {
                        engine::Log::Warning("Cross-promotion image name refused: \"" + image.Name + "\"");
                        continue;
                    }
                    const std::string path = std::string(FanfaroHelpers::FolderCrossPromo) + "/" + image.Name;
                    if (FileUtilities::IsFileExist(path) || !requested.insert(path).second) continue;
                    DownloadManager* downloads = DownloadManager::Instance();
                    if (!downloads) continue;
                    downloads->DownloadFile(path, [path](bool success) {
                        if (success) {
                            engine::Log::Info(path + " is downloaded");
                        } else {
                            engine::Log::Info(path + " is not downloaded");
                            AppSettings::CrossPromoEnabled = false;
                        }
                    });
                }
            }
        }
    }

    if (auto* store = AppManager::Config())
        store->Set(FanfaroHelpers::ConfigCrossPromo, _crossPromo->ToJson());
}

CrossPromo Fanfaro::GetCrossPromo() {
    engine::Log::Info("GetCrossPromo()");
    if (_crossPromo) return *_crossPromo;
    CrossPromo stored;
    if (auto* store = AppManager::Config()) {
        if (auto parsed =
                CrossPromo::Parse(store->Get<std::string>(FanfaroHelpers::ConfigCrossPromo, std::string())))
            stored = std::move(*parsed);
    }
    _crossPromo = stored;
    return stored;
}

}  // namespace game
