/*
 * Builds a figure in two passes. Shapes are first rasterised as masks and stamped into two
 * per-pixel maps, one holding the owning form and one the order of stamping; colour is not
 * involved yet. Shade then reads only those maps to pick a ramp shade for each owned pixel, and
 * lays the marks over the result. A form must be added before it is drawn on, and the order of the
 * shape calls decides what lies in front.
 */
#include "portrait_figure.h"

#include <algorithm>
#include <utility>

namespace portrait {

// groupOf must be -1 or the index of a form already added. Its group is copied, so a chain of
// forms ends up sharing the first one's group.
int Figure::AddForm(const Ramp& ramp, int shadow, int light, Lines lines, int groupOf) {
    const int index = static_cast<int>(forms_.size());
    forms_.push_back({ramp, shadow, light, lines, groupOf >= 0 ? forms_[groupOf].group : index});
    return index;
}

void Figure::Ellipse(int form, double cx, double cy, double rx, double ry) {
    Canvas m(kW, kH);
    m.FillEllipse(cx, cy, rx, ry, Hex(0xffffff));
    Stamp(form, m);
}

void Figure::Poly(int form, const std::vector<Point>& pts) {
    Canvas m(kW, kH);
    m.FillPolygon(pts, Hex(0xffffff));
    Stamp(form, m);
}

void Figure::Stroke(int form, double x0, double y0, double x1, double y1, double thick) {
    Canvas m(kW, kH);
    m.Line(x0, y0, x1, y1, Hex(0xffffff), thick);
    Stamp(form, m);
}

// Below the picture the body goes on, so it counts as the same form there.
int Figure::At(int x, int y) const {
    if (y >= kH && x >= 0 && x < kW) return form_[(kH - 1) * kW + x];
    const int i = Index(x, y);
    return i < 0 ? -1 : form_[i];
}

// Only the mask's alpha counts. Depth rises per shape, not per form, so a later shape of an early
// form still lies in front.
void Figure::Stamp(int form, const Canvas& mask) {
    ++stamps_;
    for (int i = 0; i < kW * kH; ++i)
        if (mask.Pixels()[i].a) form_[i] = form, depth_[i] = stamps_;
}

Canvas Figure::Shade() const {
    Canvas c(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const int f = At(x, y);
            if (f < 0) continue;
            const Form& form = forms_[f];
            int level = 2;
            // Distance to the form's edge going away from the light and towards it.
            const auto run = [&](int dx, int dy, int limit) {
                for (int d = 1; d <= limit; ++d)
                    if (GroupAt(x + dx * d, y + dy * d) != form.group) return d;
                return limit + 1;
            };
            const int far = std::min(run(1, 1, form.shadow), run(1, 0, form.shadow + 1));
            const int near = std::min(run(-1, -1, form.light), run(0, -1, form.light));
            if (far <= form.shadow) level = 1;
            // With a shadow width of 7, 7 / 3 = 2, so the outer two pixels get the darkest shade.
            if (form.shadow >= 5 && far <= form.shadow / 3) level = 0;
            // Where the bands meet, shadow wins over light.
            if (near <= form.light && level == 2) level = 3;
            // Cast shadow: a form drawn later lies just above, towards the light.
            for (int d = 1; d <= 3; ++d) {
                const int q = Index(x - d / 2, y - d);
                if (q >= 0 && form_[q] >= 0 && forms_[form_[q]].group != form.group && depth_[q] > Depth(x, y)) {
                    level = std::min(level, 1);
                    break;
                }
            }
            // The bottom of the body sinks into shadow under the names, through
            // a checkered band rather than a hard step.
            if (y >= kShadeFrom + 4 || (y >= kShadeFrom && (x + y) % 2 == 0)) level -= 1;
            Rgba col = form.ramp[std::max(level, 0)];
            if (form.lines != Lines::None) {
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    if (dy < 0 && form.lines == Lines::NotAtTop) continue;
                    const int q = Index(x + dx, y + dy);
                    // This compares forms, not groups, so locks shaded as one are still parted.
                    // The line falls only on the form in front.
                    if (q >= 0 && form_[q] >= 0 && form_[q] != f && depth_[q] < Depth(x, y)) {
                        col = LineColour(form.ramp);
                        break;
                    }
                }
            }
            c.Set(x, y, col);
        }
    for (const MarkStroke& m : marks_) {
        Canvas line(kW, kH);
        line.Line(m.from.x, m.from.y, m.to.x, m.to.y, Hex(0xffffff), 1.0);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (line.Get(x, y).a && At(x, y) == m.form) c.Set(x, y, forms_[m.form].ramp[y >= kShadeFrom + 4 ? m.level - 1 : m.level]);
    }
    c.Outline(0.25);
    return c;
}

}  // namespace portrait
