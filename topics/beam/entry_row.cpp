/*
 * Lays out one entry row on a panel: a right-aligned name caption, the box 40 units after it, and
 * the unit caption 60 units past the box's end, each caption 45 below the box's top.
 */
#include "topics/beam/entry_row.h"

#include "topics/kit/record_panel.h"

namespace beam {

EntryRow MakeEntryRow(QWidget* panel, double top, double name_width, double box_width) {
  namespace rp = kit::record_panel;
  EntryRow r;
  r.name = rp::Caption(panel, "", 120, top + 45, name_width, 270, 10.5);
  r.name->SetAlignment(platform::vbRightJustify);
  r.box = rp::Box(panel, 160 + name_width, top, box_width, 330, 10.5);
  r.unit = rp::Caption(panel, "", 220 + name_width + box_width, top + 45, 700, 270, 10.5);
  return r;
}

}  // namespace beam
