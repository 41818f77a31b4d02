// A row of an entry panel: the box's name right-aligned before the box, the
// unit after it, in the kit's record panel look.
#pragma once

#include <QWidget>

#include "platform/qt/controls.h"

namespace beam {

struct EntryRow {
  platform::Label* name;
  platform::TextBox* box;
  platform::Label* unit;
};

// The row at `top` of a panel, the name `name_width` wide.
EntryRow MakeEntryRow(QWidget* panel, double top, double name_width, double box_width = 1000);

}  // namespace beam
