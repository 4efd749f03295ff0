// The settings of the lower layers, taken from the program's start-up
// state: the listing layout for the listing code and the area settings for
// the area tables.
#pragma once

#include "areas/area_settings.h"
#include "areas/selection.h"
#include "listing/layout.h"
#include "startup/app.h"

namespace commands {

listing::ListingLayout ListingLayoutOf(const startup::App& app);
// The area screens' own reading of ZOLT.CFG's area settings.
using areas::AreaSettingsOf;

}  // namespace commands
