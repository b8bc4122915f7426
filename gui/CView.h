#pragma once
// A rectangle of a frame that draws itself and may take mouse input.

#include "gui/CBaseObject.h"
#include "gui/Geometry.h"

namespace gui {

class CBitmap;
class CDrawContext;
class CFrame;

enum CMouseEventResult { kMouseEventNotHandled = 0, kMouseEventHandled };

class CView : public CBaseObject {
public:
    explicit CView(const CRect& size);

    const CRect& getViewSize() const { return size_; }
    virtual void setViewSize(const CRect& size);

    // The bitmap the view shows; the view keeps a reference to it.
    virtual void setBackground(CBitmap* background);
    CBitmap* getBackground() const { return background_; }

    bool isAttached() const { return frame_ != nullptr; }
    CFrame* getFrame() const { return frame_; }

    // Redraws the view's rectangle in its frame, if it is attached.
    void invalid();

    virtual void draw(CDrawContext& context);
    virtual CMouseEventResult onMouseDown(const CPoint& where, int32_t buttons);
    virtual CMouseEventResult onMouseMoved(const CPoint& where, int32_t buttons);
    virtual CMouseEventResult onMouseUp(const CPoint& where, int32_t buttons);
    virtual bool onWheel(const CPoint& where, float distance, int32_t buttons);

protected:
    ~CView() override;

private:
    friend class CFrame;
    CRect size_;
    CBitmap* background_ = nullptr;
    CFrame* frame_ = nullptr;
};

}  // namespace gui
