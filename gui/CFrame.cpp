/*
 * Holds the child views, one reference per view, together with a pixel buffer of the frame's size
 * and a platform window. A redraw starts at invalidRect and goes to the platform frame, which
 * calls platformDrawRect back. That call clears the rectangle and paints the background colour,
 * the background bitmap and each overlapping child, clipped to the child's own rectangle, in list
 * order. A mouse press goes to the topmost view under the pointer, and a view that accepts it
 * receives the moves and the release. Automation finds a control by tag, sets it and notifies its
 * listener.
 */
#include "gui/CFrame.h"

#include <algorithm>
#include <cmath>

#include "gui/CBitmap.h"
#include "gui/CControl.h"
#include "gui/CDrawContext.h"

namespace gui {

CFrame::CFrame(const CRect& size, void* parentWindow, PluginGUIEditor* editor)
    : CView(size),
      editor_(editor),
      width_(std::max(0, static_cast<int32_t>(std::lround(size.getWidth())))),
      height_(std::max(0, static_cast<int32_t>(std::lround(size.getHeight())))),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0u) {
    // The window is created after the buffer exists, because the native platform frame asks
    // platformWidth and platformHeight while it is built.
    platformFrame_.reset(IPlatformFrame::create(this, size, parentWindow));
    invalidRect(CRect(0, 0, width_, height_));
}

CFrame::~CFrame() {
    while (!views_.empty()) removeView(views_.back(), true);
    platformFrame_.reset();
}

void CFrame::setBackgroundColor(const CColor& color) {
    backgroundColor_ = color;
    invalidRect(CRect(0, 0, width_, height_));
}

void CFrame::setBackground(CBitmap* background) {
    CView::setBackground(background);
    invalidRect(CRect(0, 0, width_, height_));
}

bool CFrame::addView(CView* view) {
    // The view == this test keeps the frame out of its own list.
    if (!view || view->frame_ || view == this) return false;
    views_.push_back(view);
    view->frame_ = this;
    view->invalid();
    return true;
}

void CFrame::detach(CView* view) {
    // Clearing the captured view stops later moves or a release from reaching a view that is no
    // longer a child.
    if (mouseDownView_ == view) mouseDownView_ = nullptr;
    // Reached only through removeView after isChild, so find locates the view.
    views_.erase(std::find(views_.begin(), views_.end(), view));
    view->frame_ = nullptr;
    // The area the view covered is redrawn without it.
    invalidRect(view->getViewSize());
}

bool CFrame::removeView(CView* view, bool withForget) {
    if (!isChild(view)) return false;
    detach(view);
    // forget() may delete the view, so it comes only after the view is detached.
    if (withForget) view->forget();
    return true;
}

bool CFrame::isChild(const CView* view) const {
    return view && std::find(views_.begin(), views_.end(), view) != views_.end();
}

CView* CFrame::getView(int32_t index) const {
    if (index < 0 || index >= getNbViews()) return nullptr;
    return views_[static_cast<size_t>(index)];
}

CControl* CFrame::findControl(int32_t tag) const {
    for (CView* v : views_)
        if (auto* c = dynamic_cast<CControl*>(v); c && c->getTag() == tag) return c;
    return nullptr;
}

void CFrame::takeFocus() {
    if (platformFrame_) platformFrame_->takeFocus();
}

void CFrame::close() {
    while (!views_.empty()) removeView(views_.back(), true);
    platformFrame_.reset();
    // The views and the window are released before forget(); when only the creator's reference is
    // left, forget() deletes the frame, and the destructor then finds an empty list and no window.
    forget();
}

void CFrame::invalidRect(const CRect& rect) {
    CRect r = rect;
    r.bound(CRect(0, 0, width_, height_));
    if (r.isEmpty()) return;
    // Without a platform window the rectangle is still drawn into the buffer.
    if (platformFrame_)
        platformFrame_->invalidRect(r);
    else
        platformDrawRect(r);
}

void CFrame::draw(CDrawContext& context) {
    context.fillRect(CRect(0, 0, width_, height_), backgroundColor_);
    // The background bitmap is drawn at the frame's top-left at its own size.
    if (CBitmap* bg = getBackground()) context.drawBitmap(*bg, CRect(0, 0, bg->getWidth(), bg->getHeight()));
    const CRect clip = context.getClipRect();
    for (CView* v : views_) {
        // Views that miss the clip are skipped. Each view draws with its rectangle cut to the
        // current clip, and the clip is restored afterwards so that the next view starts from the
        // same one.
        if (!v->getViewSize().rectOverlap(clip)) continue;
        CRect viewClip = v->getViewSize();
        viewClip.bound(clip);
        context.setClipRect(viewClip);
        v->draw(context);
        context.setClipRect(clip);
    }
}

const uint32_t* CFrame::platformDrawRect(const CRect& rect) {
    CDrawContext context(pixels_.data(), width_, height_);
    context.setClipRect(rect);
    // The frame is opaque underneath: start from a cleared rectangle so
    // that repeated drawing never accumulates.
    if (!context.getClipRect().isEmpty()) {
        const CRect c = context.getClipRect();
        // Clears the clip area to 0 before drawing, so that blended layers start from a known
        // state on every redraw.
        for (auto y = static_cast<int32_t>(c.top); y < static_cast<int32_t>(std::ceil(c.bottom)); ++y)
            for (auto x = static_cast<int32_t>(c.left); x < static_cast<int32_t>(std::ceil(c.right)); ++x)
                pixels_[static_cast<size_t>(y) * width_ + x] = 0;
        draw(context);
    }
    return pixels_.data();
}

CView* CFrame::viewAt(const CPoint& where) const {
    // Later views are drawn on top, so the search runs from the back to find the topmost view
    // under the point.
    for (auto it = views_.rbegin(); it != views_.rend(); ++it)
        if ((*it)->getViewSize().pointInside(where)) return *it;
    return nullptr;
}

void CFrame::platformOnMouseDown(const CPoint& where, int32_t buttons) {
    CView* v = viewAt(where);
    // Only a view that answers kMouseEventHandled keeps the mouse until release.
    if (v && v->onMouseDown(where, buttons) == kMouseEventHandled)
        mouseDownView_ = v;
    else
        mouseDownView_ = nullptr;
}

void CFrame::platformOnMouseMoved(const CPoint& where, int32_t buttons) {
    if (mouseDownView_) mouseDownView_->onMouseMoved(where, buttons);
}

void CFrame::platformOnMouseUp(const CPoint& where, int32_t buttons) {
    CView* v = mouseDownView_;
    // The capture ends before onMouseUp runs, whatever the handler does.
    mouseDownView_ = nullptr;
    if (v) v->onMouseUp(where, buttons);
}

void CFrame::platformOnMouseWheel(const CPoint& where, float distance, int32_t buttons) {
    if (CView* v = viewAt(where)) v->onWheel(where, distance, buttons);
}

bool CFrame::platformSetControlValue(int32_t tag, float value) {
    CControl* c = findControl(tag);
    if (!c) return false;
    // valueChanged runs even when setValue found the value unchanged, so the listener hears of
    // every automation message for a known tag.
    c->setValue(value);
    c->valueChanged();
    return true;
}

}  // namespace gui
