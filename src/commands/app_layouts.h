// The settings of the lower layers, taken from the program's start-up
// state: the listing layout for the listing code and the area settings for
// the area tables.
#pragma once

#include "areas/area_settings.h"
#include "listing/layout.h"
#include "startup/app.h"

namespace commands {

listing::ListingLayout ListingLayoutOf(const startup::App& app);
areas::AreaSettings AreaSettingsOf(const startup::App& app);

}  // namespace commands
