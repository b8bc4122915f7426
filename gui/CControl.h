#pragma once
// A view with a value from 0 to 1 and a tag, whose changes by the user are
// told to a listener.

#include <cstdint>

#include "gui/CView.h"

namespace gui {

class CControl;

class CControlListener {
public:
    virtual ~CControlListener() = default;
    // The control's value was changed by the user (or by automation).
    virtual void valueChanged(CControl* control) = 0;
    // A drag of the control begins or ends.
    virtual void controlBeginEdit(CControl* control) {}
    virtual void controlEndEdit(CControl* control) {}
};

class CControl : public CView {
public:
    CControl(const CRect& size, CControlListener* listener, int32_t tag, CBitmap* background = nullptr);

    int32_t getTag() const { return tag_; }
    CControlListener* getListener() const { return listener_; }

    float getValue() const { return value_; }
    // Stores the value, held within 0 to 1 (NaN counts as 0), and redraws the
    // control if it changed. The listener is not told.
    virtual void setValue(float value);

    // Tells the listener that the value changed.
    virtual void valueChanged();
    void beginEdit();
    void endEdit();

private:
    CControlListener* listener_;
    int32_t tag_;
    float value_ = 0.0f;
};

}  // namespace gui
