// The host's calendar, for front ends that run on the real clock.
#pragma once

#include "platform/machine.h"

namespace qg {

// Today's date on the host's local clock (the machine's default date when it cannot be read).
DosDate host_local_date();

}  // namespace qg
