// Placeholder until the backends are written.
#include <cstdlib>

#include "platform/backend.h"

namespace platform {
void SelectBackend(Backend, const HeadlessOptions&) {}
}
void EndProcess(int status) { std::exit(status); }
