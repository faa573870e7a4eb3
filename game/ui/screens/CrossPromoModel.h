#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/ui/screens/ICrossPromoSource.h"

namespace game {

// What both cross-promotion panels share: the configuration, the weighted draw of the game to
// show, its tracker token and the two requests made with it.
class CrossPromoModel {
public:
    // The index of the game a draw r of 0 to 9 shows: the third game 8 times in 10, the second
    // and the first once each.
    static int GameForDraw(int r);
    // A token as one path segment: every byte but the unreserved ones percent-encoded.
    static std::string EncodeSegment(const std::string& token);

    // Configured games; none while there is no game list.
    std::optional<std::vector<PromotedGame>> crossPromo;
    std::string token;
    int randomGame = 0;

    // Reads the configuration again and draws a game.
    void SetCrossPromo();
    // Opens the tracker link of the shown game.
    void ClickButton() const;
    // Tells the tracker that the shown game was seen.
    void SendImpression() const;

protected:
    // An image of the drawn game's list, taking the token at tokenIndex; none when there is
    // nothing to show (fewer than 3 games, fewer than 3 tokens of either kind, an empty token
    // or an empty image list).
    std::optional<std::string> PickImage(int tokenIndex, bool large);
};

}  // namespace game
