// The editor toolkit on its own: view ownership, the film-strip knob and its
// input, the frame's compositing and dirty rectangles, the automation message.

#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "gui/CAnimKnob.h"
#include "gui/CBitmap.h"
#include "gui/CDrawContext.h"
#include "gui/CFrame.h"
#include "gui/platform/Automation.h"
#include "win32/Win32.h"

using namespace gui;

namespace {

// A view that tells when it is deleted.
class ProbeView : public CView {
public:
    ProbeView(const CRect& r, bool* deleted) : CView(r), deleted_(deleted) {}

protected:
    ~ProbeView() override { *deleted_ = true; }

private:
    bool* deleted_;
};

struct RecordingListener : CControlListener {
    std::vector<float> values;
    int begins = 0, ends = 0;
    void valueChanged(CControl* c) override { values.push_back(c->getValue()); }
    void controlBeginEdit(CControl*) override { ++begins; }
    void controlEndEdit(CControl*) override { ++ends; }
};

// A strip of `frames` images of 4 by 4 pixels, image i filled with colour i + 1
// (opaque), so the drawn image can be told from its pixels.
CBitmap* makeStrip(int32_t frames) {
    std::vector<uint32_t> px(static_cast<size_t>(4 * 4 * frames));
    for (int32_t f = 0; f < frames; ++f)
        for (int32_t i = 0; i < 16; ++i) px[static_cast<size_t>(f * 16 + i)] = 0xff000000u | uint32_t(f + 1);
    return new CBitmap(4, 4 * frames, std::move(px));
}

// A frame of 40 by 30 in its own top-level window, with a 31-image knob at
// (10, 5) listened to by `listener`.
struct KnobFixture : ::testing::Test {
    RecordingListener listener;
    CFrame* frame = nullptr;
    CAnimKnob* knob = nullptr;
    HWND window = nullptr;

    void SetUp() override {
        frame = new CFrame(CRect(0, 0, 40, 30), nullptr, nullptr);
        frame->setBackgroundColor(CColor(0, 0, 255));
        CBitmap* strip = makeStrip(31);
        knob = new CAnimKnob(CRect(10, 5, 14, 9), &listener, 7, 31, 4, strip);
        strip->forget();
        ASSERT_TRUE(frame->addView(knob));
        window = static_cast<HWND>(frame->getPlatformFrame()->getPlatformRepresentation());
    }
    void TearDown() override { frame->close(); }

    uint32_t pixel(int32_t x, int32_t y) { return lfw_GetWindowPixels(window)[y * 40 + x]; }
    void send(UINT msg, int32_t x, int32_t y, WPARAM keys = 0) { SendMessageA(window, msg, keys, MAKELPARAM(x, y)); }
};

}  // namespace

TEST(Frame, AddViewRefusesNullAndAttachedViews) {
    CFrame* frame = new CFrame(CRect(0, 0, 20, 20), nullptr, nullptr);
    CFrame* other = new CFrame(CRect(0, 0, 20, 20), nullptr, nullptr);
    bool deleted = false;
    auto* view = new ProbeView(CRect(0, 0, 5, 5), &deleted);
    EXPECT_FALSE(frame->addView(nullptr));
    EXPECT_TRUE(frame->addView(view));
    EXPECT_FALSE(frame->addView(view));  // attached here
    EXPECT_FALSE(other->addView(view));  // attached elsewhere
    EXPECT_EQ(frame->getNbViews(), 1);
    EXPECT_EQ(other->getNbViews(), 0);

    // Without forget the view is detached and its reference comes back.
    EXPECT_TRUE(frame->removeView(view, false));
    EXPECT_FALSE(deleted);
    EXPECT_FALSE(view->isAttached());
    EXPECT_FALSE(frame->removeView(view, false));  // no longer a child
    EXPECT_TRUE(other->addView(view));

    // Closing a frame releases the views it still holds.
    other->close();
    EXPECT_TRUE(deleted);
    frame->close();
    EXPECT_EQ(lfw_WindowCount(), 0u);
}

TEST(Frame, RemoveViewWithForgetReleasesTheView) {
    CFrame* frame = new CFrame(CRect(0, 0, 20, 20), nullptr, nullptr);
    bool deleted = false;
    auto* view = new ProbeView(CRect(0, 0, 5, 5), &deleted);
    view->remember();  // a second holder
    frame->addView(view);
    EXPECT_TRUE(frame->removeView(view, true));
    EXPECT_FALSE(deleted);
    EXPECT_EQ(view->getNbReference(), 1);
    view->forget();
    EXPECT_TRUE(deleted);
    frame->close();
}

TEST(Frame, BitmapsAreKeptByWhoShowsThem) {
    CFrame* frame = new CFrame(CRect(0, 0, 4, 4), nullptr, nullptr);
    auto* bitmap = new CBitmap(4, 4, std::vector<uint32_t>(16, 0xff102030u));
    frame->setBackground(bitmap);
    auto* knobStrip = makeStrip(2);
    auto* knob = new CAnimKnob(CRect(0, 0, 4, 4), nullptr, 0, 2, 4, knobStrip);
    EXPECT_EQ(bitmap->getNbReference(), 2);
    EXPECT_EQ(knobStrip->getNbReference(), 2);
    bitmap->forget();  // the maker lets go; the frame and the knob keep theirs
    knobStrip->forget();
    EXPECT_EQ(bitmap->getNbReference(), 1);
    EXPECT_EQ(frame->getPixels()[0], 0xff102030u);
    knob->forget();
    frame->close();  // under the sanitizer a lost or extra reference shows here
}

TEST(DrawContext, BlendsSourceOverDestination) {
    struct Case {
        uint32_t dst, src, out;
    } cases[] = {
        {0xff000000u, 0xffffffffu, 0xffffffffu},  // opaque source replaces
        {0xff123456u, 0x00ffffffu, 0xff123456u},  // transparent source keeps
        {0xff000000u, 0x80ffffffu, 0xff808080u},  // half: (255 * 128 + 127) / 255 = 128
        {0xffff0000u, 0x400000ffu, 0xffbf0040u},
    };
    for (const Case& c : cases) EXPECT_EQ(CDrawContext::blend(c.dst, c.src), c.out) << std::hex << c.src;
}

TEST_F(KnobFixture, StartsAtZeroAndShowsTheRoundedStripImage) {
    EXPECT_EQ(knob->getValue(), 0.0f);
    EXPECT_EQ(knob->getTag(), 7);
    struct Case {
        float value;
        int32_t index;
    } cases[] = {{0.0f, 0}, {1.0f / 60.0f - 1e-4f, 0}, {1.0f / 60.0f + 1e-4f, 1}, {0.5f, 15}, {29.6f / 30.0f, 30},
                 {1.0f, 30},
                 // Just below a half: 0x3e911111 x 30 is 8.49999994 and 0x3f733333
                 // x 30 is 28.4999996, though in float the products round to halves.
                 {std::bit_cast<float>(0x3e911111u), 8}, {std::bit_cast<float>(0x3f733333u), 28}};
    for (const Case& c : cases) {
        knob->setValue(c.value);
        EXPECT_EQ(knob->getFrameIndex(), c.index) << c.value;
        // The window shows image `index` (colour index + 1) in the knob's rectangle.
        EXPECT_EQ(pixel(10, 5), 0xff000000u | uint32_t(c.index + 1)) << c.value;
        EXPECT_EQ(pixel(13, 8), 0xff000000u | uint32_t(c.index + 1)) << c.value;
        EXPECT_EQ(pixel(9, 5), 0xff0000ffu);
        EXPECT_EQ(pixel(14, 8), 0xff0000ffu);
    }
    EXPECT_TRUE(listener.values.empty());  // setValue alone tells no one
}

TEST_F(KnobFixture, ValueStaysWithinZeroAndOne) {
    struct Case {
        float in, out;
    } cases[] = {{-0.5f, 0.0f}, {1.5f, 1.0f}, {0.25f, 0.25f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                 {std::numeric_limits<float>::infinity(), 1.0f}};
    for (const Case& c : cases) {
        knob->setValue(c.in);
        EXPECT_EQ(knob->getValue(), c.out) << c.in;
    }
}

TEST_F(KnobFixture, VerticalDragSweepsOverThreeHundredPixels) {
    send(WM_LBUTTONDOWN, 12, 7, MK_LBUTTON);
    EXPECT_EQ(listener.begins, 1);
    send(WM_MOUSEMOVE, 12, 7 - 150, MK_LBUTTON);  // outside the view: the drag goes on
    EXPECT_EQ(knob->getValue(), 0.5f);
    send(WM_MOUSEMOVE, 12, 7 - 150, MK_LBUTTON);  // no change, no report
    send(WM_MOUSEMOVE, 40, 7 - 300, MK_LBUTTON);
    EXPECT_EQ(knob->getValue(), 1.0f);
    send(WM_MOUSEMOVE, 12, 7 - 400, MK_LBUTTON);  // held at 1
    EXPECT_EQ(knob->getValue(), 1.0f);
    send(WM_MOUSEMOVE, 12, 7 - 270, MK_LBUTTON);  // the value follows the height of the pointer
    EXPECT_FLOAT_EQ(knob->getValue(), 0.9f);
    send(WM_LBUTTONUP, 12, 7 - 270);
    EXPECT_EQ(listener.ends, 1);
    EXPECT_EQ(listener.values, (std::vector<float>{0.5f, 1.0f, knob->getValue()}));
    // After the button is up, moves change nothing.
    send(WM_MOUSEMOVE, 12, 7 - 100);
    EXPECT_EQ(listener.values.size(), 3u);
    // A press outside the knob does not start a drag.
    send(WM_LBUTTONDOWN, 30, 20, MK_LBUTTON);
    send(WM_MOUSEMOVE, 30, 0, MK_LBUTTON);
    EXPECT_EQ(listener.values.size(), 3u);
}

TEST_F(KnobFixture, ShiftMakesTheDragFinerWithoutAJump) {
    send(WM_LBUTTONDOWN, 12, 7, MK_LBUTTON | MK_SHIFT);
    send(WM_MOUSEMOVE, 12, 7 - 120, MK_LBUTTON | MK_SHIFT);
    EXPECT_FLOAT_EQ(knob->getValue(), 0.1f);  // 120 of 1200 pixels
    // Releasing shift mid-drag continues from 0.1 at this height.
    send(WM_MOUSEMOVE, 12, 7 - 120, MK_LBUTTON);
    EXPECT_FLOAT_EQ(knob->getValue(), 0.1f);
    send(WM_MOUSEMOVE, 12, 7 - 180, MK_LBUTTON);
    EXPECT_FLOAT_EQ(knob->getValue(), 0.3f);  // + 60 of 300
    // Pressing it again: finer from 0.3.
    send(WM_MOUSEMOVE, 12, 7 - 180, MK_LBUTTON | MK_SHIFT);
    EXPECT_FLOAT_EQ(knob->getValue(), 0.3f);
    send(WM_MOUSEMOVE, 12, 7 - 240, MK_LBUTTON | MK_SHIFT);
    EXPECT_FLOAT_EQ(knob->getValue(), 0.35f);
    send(WM_LBUTTONUP, 12, 7 - 240);
}

TEST_F(KnobFixture, WheelStepsOneStripImagePerNotch) {
    SendMessageA(window, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(11, 6));
    EXPECT_EQ(knob->getFrameIndex(), 1);
    SendMessageA(window, WM_MOUSEWHEEL, MAKEWPARAM(0, 3 * WHEEL_DELTA), MAKELPARAM(11, 6));
    EXPECT_EQ(knob->getFrameIndex(), 4);
    SendMessageA(window, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<uint16_t>(-10 * WHEEL_DELTA)), MAKELPARAM(11, 6));
    EXPECT_EQ(knob->getValue(), 0.0f);
    SendMessageA(window, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(30, 20));  // not over the knob
    EXPECT_EQ(knob->getValue(), 0.0f);
    EXPECT_EQ(listener.values.size(), 3u);
}

TEST_F(KnobFixture, KnobChangeRepaintsOnlyItsRectangle) {
    // Mark every pixel of the window; a repaint overwrites the marks.
    int32_t w = 0, h = 0;
    uint32_t* px = lfw_GetWindowPixels(window, &w, &h);
    std::fill(px, px + w * h, 0x12345678u);
    knob->setValue(1.0f);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            bool inKnob = x >= 10 && x < 14 && y >= 5 && y < 9;
            ASSERT_EQ(px[y * w + x] == 0x12345678u, !inKnob) << x << "," << y;
        }
    EXPECT_EQ(pixel(11, 6), 0xff00001fu);  // image 30
}

TEST_F(KnobFixture, AutomationMessageSetsTheValueAndTellsTheListener) {
    EXPECT_EQ(SendMessageA(window, kAutomationMessage, 7, automationLParam(0.75f)), 1);
    EXPECT_EQ(knob->getValue(), 0.75f);
    EXPECT_EQ(listener.values, std::vector<float>{0.75f});
    EXPECT_EQ(SendMessageA(window, kAutomationMessage, 8, automationLParam(0.5f)), 0);  // no control 8
    EXPECT_EQ(knob->getValue(), 0.75f);
    EXPECT_EQ(automationValue(automationLParam(-0.0f)), -0.0f);
}
