// The show-all mapping between design space (origin bottom left, y up, points) and an output
// of pixels (origin top left, y down): one uniform scale, the design area centred, bars on
// the sides that do not fill.
#pragma once

#include "math/AffineTransform.h"
#include "math/Rect.h"
#include "math/Size.h"
#include "math/Vec2.h"

namespace engine {

class ShowAllFit {
public:
    ShowAllFit() { update(); }
    void setDesign(Size design) { design_ = design; update(); }
    void setOutput(Size output) { output_ = output; update(); }
    Size design() const { return design_; }
    Size output() const { return output_; }
    /// Output pixels per design point.
    float scale() const { return scale_; }

    /// Design space to output pixels, as a transform (its y column points down).
    const AffineTransform& designToOutput() const { return toOutput_; }
    Vec2 outputToDesign(Vec2 pixel) const;
    /// The design area in output pixels, as x, y (top left), w, h.
    Rect viewportPixels() const;
    /// A design rectangle as an output pixel rectangle (top-left origin), edges rounded.
    Rect designRectToPixels(const Rect& r) const;

private:
    void update();

    Size design_{640, 960};
    Size output_{640, 960};
    float scale_ = 1;
    AffineTransform toOutput_;
};

} // namespace engine
