/*
 * Implements the base view: it keeps its rectangle, a counted reference to an optional background
 * bitmap and the frame it is attached to. invalid() sends redraw requests through that frame, and
 * the default input handlers decline every event.
 */
#include "gui/CView.h"

#include "gui/CBitmap.h"
#include "gui/CDrawContext.h"
#include "gui/CFrame.h"

namespace gui {

CView::CView(const CRect& size) : size_(size) {}

CView::~CView() {
    if (background_) background_->forget();
}

void CView::setViewSize(const CRect& size) {
    // Invalidating before and after the change redraws both the old and the new area.
    invalid();
    size_ = size;
    invalid();
}

void CView::setBackground(CBitmap* background) {
    if (background == background_) return;
    // The new bitmap is remembered before the old one is forgotten.
    if (background) background->remember();
    if (background_) background_->forget();
    background_ = background;
    invalid();
}

void CView::invalid() {
    if (frame_) frame_->invalidRect(size_);
}

void CView::draw(CDrawContext& context) {
    if (background_) context.drawBitmap(*background_, size_);
}

CMouseEventResult CView::onMouseDown(const CPoint&, int32_t) { return kMouseEventNotHandled; }
CMouseEventResult CView::onMouseMoved(const CPoint&, int32_t) { return kMouseEventNotHandled; }
CMouseEventResult CView::onMouseUp(const CPoint&, int32_t) { return kMouseEventNotHandled; }
bool CView::onWheel(const CPoint&, float, int32_t) { return false; }

}  // namespace gui
