#pragma once
// The base of every grid editor of the program: an open edit stays open while a question is asked.
#include "platform/widgets/cell_delegate.h"

namespace workstation::ui {

using CellDelegate = platform::widgets::CellDelegate;

}  // namespace workstation::ui
