#include <cstdio>

#include "engine/core/Fields.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Sprite.h"
#include "game/ui/screens/CrossPromoViewModelLarge.h"
#include "game/ui/screens/CrossPromoViewModelSmall.h"
#include "game/ui/screens/ScreenServices.h"
#include "game/ui/screens/Shown.h"

namespace game {

namespace {
// Both panels wait this long, on game time, before they look for something to show again.
constexpr double RETRY_SECONDS = 1.0;

ICrossPromoSource* Source() {
    return ScreenServices::Current().CrossPromo;
}

std::shared_ptr<engine::ui::Sprite> LoadPicture(const std::optional<std::string>& image) {
    ICrossPromoSource* source = Source();
    return image && source ? source->GetCacheSprite(*image) : nullptr;
}

// The tracker's address with one more path segment, none without a token or an address.
std::optional<std::string> TrackerUrl(const std::string& prefix, const std::string& token) {
    ICrossPromoSource* source = Source();
    if (!source) return std::nullopt;
    if (token.empty()) {
        engine::Log::Warning("Cross promo has no tracking token; nothing is sent");
        return std::nullopt;
    }
    return source->TrackerLinkAddress() + prefix + CrossPromoModel::EncodeSegment(token);
}
}  // namespace

int CrossPromoModel::GameForDraw(int r) {
    if (r < 8) return 2;
    return r == 8 ? 1 : 0;
}

std::string CrossPromoModel::EncodeSegment(const std::string& token) {
    std::string encoded;
    for (unsigned char c : token) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            encoded += static_cast<char>(c);
        } else {
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", c);
            encoded += escape;
        }
    }
    return encoded;
}

void CrossPromoModel::SetCrossPromo() {
    engine::Log::Info("cross promo set");
    ICrossPromoSource* source = Source();
    crossPromo = source ? source->GetCrossPromo() : std::nullopt;
    randomGame = GameForDraw(engine::Random::Current().Range(0, 10));
}

std::optional<std::string> CrossPromoModel::PickImage(int tokenIndex, bool large) {
    if (!crossPromo || crossPromo->size() < 3 || randomGame < 0 ||
        randomGame >= static_cast<int>(crossPromo->size()))
        return std::nullopt;
    const PromotedGame& game = (*crossPromo)[static_cast<std::size_t>(randomGame)];
    const std::vector<std::string>& images = large ? game.LargeImages : game.SmallImages;
    if (game.iOSTokens.size() < 3 || game.AndroidTokens.size() < 3 || images.empty()) return std::nullopt;
    const std::string& chosen = game.AndroidTokens[static_cast<std::size_t>(tokenIndex)];
    // A link without a token would open the tracker's own page.
    if (chosen.empty()) return std::nullopt;
    token = chosen;
    engine::Log::Info("adjust tracking token is " + token);
    return images[static_cast<std::size_t>(engine::Random::Current().Range(0, static_cast<int>(images.size())))];
}

void CrossPromoModel::ClickButton() const {
    const ScreenServices& services = ScreenServices::Current();
    if (auto url = TrackerUrl("/", token); url && services.OpenUrl) services.OpenUrl(*url);
}

void CrossPromoModel::SendImpression() const {
    if (auto url = TrackerUrl("/impression/", token)) Source()->SendWebRequest(*url);
}

std::optional<std::string> CrossPromoModelSmall::GetCrossPromo(CrossPromoTokenType forType) {
    if (forType == CrossPromoTokenType::Map) tokenIndex = 2;
    if (forType == CrossPromoTokenType::WinSmall) tokenIndex = 0;
    return PickImage(tokenIndex, false);
}

void CrossPromoView::Serialize(engine::Fields& fields) {
    fields.Field("promoImage", promoImage);
    fields.Field("openButton", openButton);
    fields.Field("background", background);
    fields.Field("button", button);
    fields.Field("topText", topText);
}

void CrossPromoView::ActivateChildren() {
    SetShown(background, true);
    SetShown(button, true);
    SetShown(topText, true);
}

void CrossPromoView::InactivateChildren() {
    SetShown(background, false);
    SetShown(button, false);
    SetShown(topText, false);
}

void CrossPromoView::Open(Callback onComplete) {
    InactivateChildren();
    if (onComplete) onComplete();
}

void CrossPromoView::Close(Callback onComplete) {
    InactivateChildren();
    if (onComplete) onComplete();
}

void CrossPromoViewModelLarge::OnWake() {
    if (!Model()) Initialize();
    Open([] { engine::Log::Info("Cross Promo Open"); });
}

void CrossPromoViewModelLarge::Open(Callback callback) {
    if (!Model()) Initialize();
    ViewModelOf::Open(std::move(callback));
}

void CrossPromoViewModelLarge::Bind() {
    if (GetView().openButton) _bindings.OnClick(*GetView().openButton, [this] { Model()->ClickButton(); });
    _setUp = StartRoutine(SetUp());
}

engine::Routine CrossPromoViewModelLarge::SetUp() {
    CrossPromoModelLarge& model = *Model();
    for (;;) {
        model.SetCrossPromo();
        std::shared_ptr<engine::ui::Sprite> picture = LoadPicture(model.GetCrossPromo());
        CrossPromoView& v = GetView();
        if (picture) {
            v.ActivateChildren();
            if (v.promoImage) v.promoImage->Sprite = picture;
            model.SendImpression();
            co_return;
        }
        v.InactivateChildren();
        engine::Log::Info("Cross Promo Setup is null");
        co_await engine::Seconds(RETRY_SECONDS);
    }
}

void CrossPromoViewModelLarge::Unbind() {
    StopRoutine(_setUp);
    _bindings.Clear();
    if (GetView().promoImage) GetView().promoImage->Sprite = nullptr;
    GetView().InactivateChildren();
}

void CrossPromoViewModelSmall::OnWake() {
    if (!Model()) Initialize();
    Open();
}

void CrossPromoViewModelSmall::Open(Callback callback) {
    if (!Model()) Initialize();
    ViewModelOf::Open(std::move(callback));
}

void CrossPromoViewModelSmall::Bind() {
    if (GetView().openButton) _bindings.OnClick(*GetView().openButton, [this] { Model()->ClickButton(); });
    Model()->SetCrossPromo();
    _setUp = StartRoutine(SetUp());
}

engine::Routine CrossPromoViewModelSmall::SetUp() {
    IRemoteSettings* settings = ScreenServices::Current().Settings;
    if (!settings || !settings->CrossPromoEnabled()) {
        engine::Log::Info("not enabled");
        co_return;
    }
    CrossPromoModelSmall& model = *Model();
    for (;;) {
        std::shared_ptr<engine::ui::Sprite> picture = LoadPicture(model.GetCrossPromo(tokenType));
        CrossPromoView& v = GetView();
        if (picture) {
            if (v.promoImage) v.promoImage->Sprite = picture;
            engine::Log::Info("Cross Promo Setup is valid");
            v.ActivateChildren();
            model.SendImpression();
            co_return;
        }
        engine::Log::Info("Cross Promo Setup is null");
        v.InactivateChildren();
        co_await engine::Seconds(RETRY_SECONDS);
    }
}

void CrossPromoViewModelSmall::Unbind() {
    StopRoutine(_setUp);
    _bindings.Clear();
}

}  // namespace game
