#pragma once

#include "gui/CControl.h"

namespace quorvel {

class Knob;

// Carries the moves of a knob view to the logic layer's knob.
class KnobListener : public gui::CControlListener {
public:
    explicit KnobListener(Knob* pKnob);
    ~KnobListener() override;

    // Knob::HK_ValueChanged with the view's value.
    void valueChanged(gui::CControl* control) override;

private:
    Knob* knob;  // not owned
};

}  // namespace quorvel
