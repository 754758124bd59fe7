#include "platform/present_pacer.h"

namespace platform {

std::int64_t PresentPacer::HoldBeforeShowing(std::int64_t nowNs) {
    std::int64_t showNs = nowNs;
    if (started_) {
        const std::int64_t slotNs = shownNs_ + kPeriodNs;
        const bool paced = nowNs - shownNs_ >= kPeriodNs * 3 / 4;
        // Held up to its slot; a frame that comes after its slot is shown at
        // once and the grid follows it; one far ahead of its slot is held only
        // kMaxHoldNs and the grid moves back to it.
        if (paced && nowNs < slotNs) showNs = slotNs - nowNs > kMaxHoldNs ? nowNs + kMaxHoldNs : slotNs;
    }
    started_ = true;
    shownNs_ = showNs;
    return showNs - nowNs;
}

}  // namespace platform
