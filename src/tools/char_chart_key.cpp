/*
 * Hands the chart's choice to an open field; an empty choice leaves KeyBuffer unchanged.
 */
#include "tools/char_chart_key.h"

#include "tools/char_chart.h"

namespace tools {

void ExtendedCharKey(screen::Ui& ui, bool into_field) {
  std::string c = PickExtendedChar(ui);
  if (into_field && !c.empty()) ui.state.KeyBuffer = c;
}

}  // namespace tools
