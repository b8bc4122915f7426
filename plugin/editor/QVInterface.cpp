#include "plugin/editor/QVInterface.h"

#include "plugin/instrument/Control.h"

QVInterface::QVInterface(QVPlugin* plugin) : plugin(plugin) {}

void QVInterface::SetBackground(int32_t id) { backgroundId = id; }

namespace quorvel {

// The editor's views are made when the editor opens; until the editor can
// open, no view exists.
void System_AddKnob(Knob*, int32_t, int32_t, int32_t, int32_t) {}

void System_SetValue(Control* pControl, float) {
    if (pControl->_data == nullptr) return;
}

}  // namespace quorvel
