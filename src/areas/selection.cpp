/*
 * Builds the area layer's settings from the start-up settings field by field, so a field added to
 * AreaSettings keeps its default until it gets a line here.
 */
#include "areas/selection.h"

namespace areas {

AreaSettings AreaSettingsOf(const startup::App& app) {
  return AreaSettingsOf(app.settings);
}

AreaSettings AreaSettingsOf(const startup::Settings& s) {
  AreaSettings a;
  a.BbsType = s.BbsType;
  a.RecLengthPrefixed = s.RecLengthPrefixed;
  a.AreaRecLength = s.AreaRecLength;
  a.AreaDirFilePos = s.AreaDirFilePos;
  a.AreaDirFileLen = s.AreaDirFileLen;
  a.AreaPathPos = s.AreaPathPos;
  a.AreaPathLen = s.AreaPathLen;
  a.AreaNamePos = s.AreaNamePos;
  a.AreaNameLen = s.AreaNameLen;
  a.AreaSortPos = s.AreaSortPos;
  a.ConfMax = s.ConfMax;
  a.BbsHome = s.BbsHome;
  return a;
}

}  // namespace areas
