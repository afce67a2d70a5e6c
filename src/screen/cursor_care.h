// The one flag of the drawing calls that may write where the cursor marker stands: whether
// they look after the marker themselves.
#pragma once

namespace qg {

// KeepOnTop: the call takes the marker off around its writes (a full redraw draws it afresh
// at the end), so it shows on top and keeps the right pixels beneath. Ignore: the caller sees
// to the marker, or the screen is to have none.
enum class CursorCare { Ignore, KeepOnTop };

}  // namespace qg
