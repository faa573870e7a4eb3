#pragma once

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// The root of an interface tree: it covers the screen and scales its units to pixels. With a
// reference resolution the scale follows the screen (blending the width and height ratios in
// log space by MatchWidthOrHeight, 0 = width, 1 = height); without one it is ScaleFactorSetting.
// Canvases take pointer input by SortOrder, the highest on top; equal orders by enable order,
// the latest on top. A canvas under another canvas is an ordinary element of that one.
class Canvas final : public Component {
public:
    Vector2 ReferenceResolution;  // zero: constant scale
    float MatchWidthOrHeight = 0.0f;
    float ScaleFactorSetting = 1.0f;
    int SortOrder = 0;

    float ScaleFactor() const;
    // The screen in pixels and the canvas in its own units.
    Vector2 ScreenSize() const;
    Vector2 Size() const { return ScreenSize() / ScaleFactor(); }
    // The screen's safe area in canvas units.
    Rect SafeArea() const;
    Vector2 ScreenToCanvasPoint(Vector2 screenPoint) const { return screenPoint / ScaleFactor(); }
    Vector2 CanvasToScreenPoint(Vector2 canvasPoint) const { return canvasPoint * ScaleFactor(); }
    // The canvas's own space: origin at the screen's bottom left, the whole screen as its rect.
    ScreenSpace RootSpace() const;

    void Serialize(Fields& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::ui
