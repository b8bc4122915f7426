#pragma once
// The editor's top view: a window inside the host's parent window that shows a
// background colour, a background bitmap and its child views, composited in
// software into its own pixel buffer. Only invalidated rectangles are redrawn.

#include <cstdint>
#include <memory>
#include <vector>

#include "gui/CView.h"
#include "gui/platform/IPlatformFrame.h"

namespace gui {

class CBitmap;
class CControl;
class PluginGUIEditor;

class CFrame : public CView, public IPlatformFrameCallback {
public:
    // Opens the frame's window inside `parentWindow`.
    CFrame(const CRect& size, void* parentWindow, PluginGUIEditor* editor);

    void setBackgroundColor(const CColor& color);
    const CColor& getBackgroundColor() const { return backgroundColor_; }
    void setBackground(CBitmap* background) override;

    // Attaches `view`, taking over the caller's reference. Refuses (false,
    // nothing changes) a null view or one already attached to a frame.
    bool addView(CView* view);
    // Detaches `view`; with `withForget` the frame drops the reference it
    // held, else the reference goes back to the caller and the view lives on.
    bool removeView(CView* view, bool withForget = true);
    bool isChild(const CView* view) const;
    int32_t getNbViews() const { return static_cast<int32_t>(views_.size()); }
    CView* getView(int32_t index) const;
    CControl* findControl(int32_t tag) const;

    void takeFocus();
    // Detaches and releases the views left, closes the window and releases
    // the frame: the frame is gone afterwards.
    void close();

    IPlatformFrame* getPlatformFrame() const { return platformFrame_.get(); }
    PluginGUIEditor* getEditor() const { return editor_; }

    // Redraws `rect` and shows it in the window.
    void invalidRect(const CRect& rect);
    void draw(CDrawContext& context) override;

    // The frame's pixels, 0xAARRGGBB, getViewSize() large.
    const uint32_t* getPixels() const { return pixels_.data(); }

    // IPlatformFrameCallback
    const uint32_t* platformDrawRect(const CRect& rect) override;
    int32_t platformWidth() const override { return width_; }
    int32_t platformHeight() const override { return height_; }
    void platformOnMouseDown(const CPoint& where, int32_t buttons) override;
    void platformOnMouseMoved(const CPoint& where, int32_t buttons) override;
    void platformOnMouseUp(const CPoint& where, int32_t buttons) override;
    void platformOnMouseWheel(const CPoint& where, float distance, int32_t buttons) override;
    bool platformSetControlValue(int32_t tag, float value) override;

protected:
    ~CFrame() override;

private:
    CView* viewAt(const CPoint& where) const;
    void detach(CView* view);

    PluginGUIEditor* editor_;
    int32_t width_;
    int32_t height_;
    std::vector<uint32_t> pixels_;
    CColor backgroundColor_ = kBlackCColor;
    std::vector<CView*> views_;
    CView* mouseDownView_ = nullptr;
    std::unique_ptr<IPlatformFrame> platformFrame_;
};

}  // namespace gui
