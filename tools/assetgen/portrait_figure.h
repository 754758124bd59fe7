// The figure of a story portrait, drawn in chunky pixels (each logical pixel
// is 2x2 in the picture): every form is filled with one colour of its
// four-shade ramp and shaded by hand rules rather than gradients: a lit band
// along the edge towards the light (top left), a shadow band along the far
// edge, a cast shadow under whatever lies in front, a dark line where a form
// overlaps another and a dark outline round the figure. The body runs off the
// bottom edge (it continues under the message box) and sinks into its shadow
// there, so that the speaker's name, drawn over it, stays readable.
#pragma once

#include <vector>

#include "pixel_canvas.h"

namespace portrait {

constexpr int kW = 110, kH = 240;  // logical pixels: the body runs on under the message box to the screen's bottom
constexpr int kScale = 2;          // picture pixels per logical pixel

// Where a form lying over another gets a dark line: all round, not along its
// top edge (a lock of hair growing out of the crown), or nowhere.
enum class Lines { All, NotAtTop, None };

// A figure as a map of forms: every logical pixel belongs to the last form
// drawn over it, and knows when that form was drawn (its depth).
class Figure {
public:
    struct Form {
        Ramp ramp;
        int shadow;  // width of the shadow band, logical px
        int light;   // width of the lit band
        Lines lines;
        int group;  // forms of one group shade as one (a crown and its locks)
    };

    Figure() : form_(kW * kH, -1), depth_(kW * kH, -1) {}

    int AddForm(const Ramp& ramp, int shadow = 4, int light = 2, Lines lines = Lines::All, int groupOf = -1);
    void Ellipse(int form, double cx, double cy, double rx, double ry);
    void Poly(int form, const std::vector<Point>& pts);
    void Stroke(int form, double x0, double y0, double x1, double y1, double thick);
    // A hand-drawn stroke in one shade of a form (a fold, a strand, a shine),
    // kept inside the pixels that form still owns.
    void Mark(int form, double x0, double y0, double x1, double y1, int level) { marks_.push_back({form, level, {x0, y0}, {x1, y1}}); }

    // Shades every form by the rules in the header comment; logical size.
    Canvas Shade() const;

    static Rgba LineColour(const Ramp& r) { return Mix(r[0], Hex(0x140c20), 0.55); }

private:
    int Index(int x, int y) const { return (x < 0 || y < 0 || x >= kW || y >= kH) ? -1 : y * kW + x; }
    int At(int x, int y) const;
    int GroupAt(int x, int y) const {
        const int f = At(x, y);
        return f < 0 ? -1 : forms_[f].group;
    }
    int Depth(int x, int y) const { return depth_[Index(x, y)]; }
    void Stamp(int form, const Canvas& mask);

    struct MarkStroke {
        int form, level;
        Point from, to;
    };
    static constexpr int kShadeFrom = 144;  // the name is drawn from logical row 150

    std::vector<Form> forms_;
    std::vector<MarkStroke> marks_;
    std::vector<int> form_, depth_;
    int stamps_ = 0;
};

}  // namespace portrait
