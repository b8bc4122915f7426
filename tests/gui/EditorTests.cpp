// The plugin's editor, driven as a host drives it: HandleMessage with the
// host's windows, mouse input injected into the editor's window, pixels read
// back from the window table, and the sound that follows the knob.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "gui/CAnimKnob.h"
#include "gui/CBitmap.h"
#include "gui/CDrawContext.h"
#include "gui/CFrame.h"
#include "gui/platform/Automation.h"
#include "math/Lerp.h"
#include "math/Math.h"
#include "plugin/editor/QVInterface.h"
#include "plugin/instrument/Knob.h"
#include "plugin/shell/CreatePlugInstance.h"
#include "plugin/shell/QVPlugin.h"
#include "tests/support/InstrumentReference.h"
#include "tests/support/Bits.h"
#include "win32/Win32.h"

namespace {

class TestHost final : public PluginHost {
public:
    intptr_t SDK_CALL Request(int32_t, int32_t, intptr_t, intptr_t) override { return 0; }
};

struct Destroyer {
    void operator()(TSynthPlug* p) const { p->Destroy(); }
};
using Instance = std::unique_ptr<TSynthPlug, Destroyer>;

// A host window of the editor's size.
struct HostWindow {
    HWND handle = lfw_CreateWindow(nullptr, 0, 0, 210, 206, nullptr, nullptr);
    ~HostWindow() { DestroyWindow(handle); }
    intptr_t value() const { return reinterpret_cast<intptr_t>(handle); }
};

constexpr gui::CRect KnobRect(22, 162, 48, 188);

struct Editor : ::testing::Test {
    TestHost host;
    Instance plug{CreatePlugInstance(&host, 1)};
    HostWindow parent;
    size_t windowsBefore = lfw_WindowCount();

    QVInterface* editor() const { return static_cast<QVPlugin*>(plug.get())->GetEditor(); }
    gui::CFrame* frame() const { return editor()->getFrame(); }
    HWND window() const { return static_cast<HWND>(plug->editorWindow); }
    gui::CAnimKnob* onlyKnob() const {
        EXPECT_EQ(editor()->controls.size(), 1u);
        return dynamic_cast<gui::CAnimKnob*>(editor()->controls.at(0));
    }
    int32_t show(const HostWindow& w) { return plug->HandleMessage(0, 0, w.value()); }
    int32_t hide() { return plug->HandleMessage(0, 0, 0); }
    void mouse(UINT message, int32_t x, int32_t y, WPARAM keys) {
        SendMessageA(window(), message, keys, MAKELPARAM(x, y));
    }
};

}  // namespace

TEST_F(Editor, FirstShowMakesOneKnobViewAtTheKnobsPlace) {
    EXPECT_EQ(editor()->get_backgroundId(), 101);
    EXPECT_TRUE(editor()->controls.empty());  // no view before the first show

    EXPECT_EQ(show(parent), 0);
    ASSERT_NE(frame(), nullptr);
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(frame()->getPlatformFrame()->getPlatformRepresentation(), window());
    EXPECT_EQ(GetParent(window()), parent.handle);
    EXPECT_EQ(GetFocus(), window());
    EXPECT_EQ(editor()->getSystemWindow(), parent.handle);
    int32_t x, y, w, h;
    ASSERT_TRUE(lfw_GetWindowRect(window(), x, y, w, h));
    EXPECT_EQ((std::vector<int32_t>{x, y, w, h}), (std::vector<int32_t>{0, 0, 210, 206}));

    EXPECT_EQ(frame()->getNbViews(), 1);
    gui::CAnimKnob* knob = onlyKnob();
    ASSERT_NE(knob, nullptr);
    EXPECT_EQ(frame()->getView(0), knob);
    EXPECT_EQ(knob->getTag(), 0);
    EXPECT_EQ(knob->getViewSize(), KnobRect);
    EXPECT_EQ(knob->getNumSubPixmaps(), 31);
    EXPECT_EQ(knob->getHeightOfOneImage(), 26);
    EXPECT_EQ(knob->getOffset(), gui::CPoint(0, 0));
    EXPECT_EQ(knob->getValue(), 0.0f);
    EXPECT_EQ(knob->getFrameIndex(), 0);
    EXPECT_EQ(editor()->nextTag, 1);
    // The frame and the view each keep the bitmap they show, and only that.
    EXPECT_EQ(knob->getBackground()->getNbReference(), 1);
    EXPECT_EQ(frame()->getBackground()->getNbReference(), 1);
}

TEST_F(Editor, HideAndShowAgainKeepsTheSameViewAndItsValue) {
    show(parent);
    gui::CAnimKnob* knob = onlyKnob();
    HWND first = window();
    knob->setValue(0.6f);

    EXPECT_EQ(hide(), 0);
    EXPECT_EQ(plug->editorWindow, nullptr);
    EXPECT_EQ(frame(), nullptr);
    EXPECT_EQ(editor()->getSystemWindow(), nullptr);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(lfw_WindowCount(), windowsBefore);
    EXPECT_FALSE(knob->isAttached());
    EXPECT_EQ(knob->getNbReference(), 1);  // the editor's

    show(parent);
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(onlyKnob(), knob);
    EXPECT_EQ(frame()->getNbViews(), 1);
    EXPECT_EQ(frame()->getView(0), knob);
    EXPECT_EQ(knob->getValue(), 0.6f);
    EXPECT_EQ(editor()->nextTag, 1);
}

TEST_F(Editor, ShowingAnOpenEditorElsewhereOnlyReparents) {
    HostWindow other;
    show(parent);
    gui::CFrame* f = frame();
    HWND w = window();
    gui::CAnimKnob* knob = onlyKnob();

    EXPECT_EQ(show(other), 0);
    EXPECT_EQ(frame(), f);
    EXPECT_EQ(window(), w);
    EXPECT_EQ(GetParent(w), other.handle);
    EXPECT_EQ(onlyKnob(), knob);
    EXPECT_EQ(f->getNbViews(), 1);
    // The parent the binding stored stays the first one: only the window moved.
    EXPECT_EQ(editor()->getSystemWindow(), parent.handle);
}

TEST_F(Editor, HidingTwiceOrWhileClosedIsHarmless) {
    EXPECT_EQ(hide(), 0);
    EXPECT_EQ(plug->editorWindow, nullptr);
    show(parent);
    EXPECT_EQ(hide(), 0);
    EXPECT_EQ(hide(), 0);
    EXPECT_EQ(plug->editorWindow, nullptr);
    EXPECT_EQ(editor()->controls.size(), 1u);
    EXPECT_EQ(lfw_WindowCount(), windowsBefore);
}

TEST_F(Editor, OtherMessageIdsChangeNothingAndIndexPlaysNoPart) {
    struct Case {
        int32_t id;
        intptr_t index;
        bool withWindow;
    } cases[] = {{1, 0, true}, {-1, 0, false}, {2, 7, true}, {0x7fffffff, 0, true}};
    for (bool open : {false, true}) {
        if (open) show(parent);
        HWND w = window();
        for (const Case& c : cases) {
            EXPECT_EQ(plug->HandleMessage(c.id, c.index, c.withWindow ? parent.value() : 0), 0);
            EXPECT_EQ(window(), w);
            EXPECT_EQ(frame() != nullptr, open);
        }
    }
    hide();
    EXPECT_EQ(plug->HandleMessage(0, 12345, parent.value()), 0);
    EXPECT_NE(window(), nullptr);
    EXPECT_EQ(plug->HandleMessage(0, -1, 0), 0);
    EXPECT_EQ(window(), nullptr);
}

TEST_F(Editor, ShowInAWindowThatIsNoneLosesNothing) {
    // The frame's window cannot be made, so editorWindow stays 0; the next
    // show must not leave that frame behind.
    EXPECT_EQ(plug->HandleMessage(0, 0, 0x4321), 0);
    EXPECT_EQ(plug->editorWindow, nullptr);
    EXPECT_EQ(show(parent), 0);
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(GetParent(window()), parent.handle);
    EXPECT_EQ(frame()->getNbViews(), 1);
    EXPECT_EQ(editor()->controls.size(), 1u);  // the knob view was made once
}

TEST_F(Editor, BackgroundChangesShowAtOnceWhileOpen) {
    show(parent);
    editor()->SetBackground(103);
    EXPECT_EQ(editor()->get_backgroundId(), 103);
    auto* crate = new gui::CBitmap(gui::CResourceDescription(103));
    const uint32_t* px = lfw_GetWindowPixels(window());
    EXPECT_EQ(px[30 * 210 + 100], crate->getPixel(100, 30));
    EXPECT_EQ(px[2 * 210 + 2], 0xffffffffu);  // the crate's transparent margin over white
    EXPECT_EQ(frame()->getBackground()->getNbReference(), 1);
    crate->forget();
    hide();
    show(parent);  // each open makes its bitmap from the id
    EXPECT_EQ(lfw_GetWindowPixels(window())[30 * 210 + 100], frame()->getBackground()->getPixel(100, 30));
    EXPECT_EQ(frame()->getBackground()->getHeight(), 256);
}

TEST_F(Editor, DestroyingAnInstanceWithItsEditorOpenClosesIt) {
    show(parent);
    HWND w = window();
    plug.reset();
    EXPECT_FALSE(IsWindow(w));
    EXPECT_TRUE(IsWindow(parent.handle));
    EXPECT_EQ(lfw_WindowCount(), windowsBefore);
}

TEST_F(Editor, HostWindowGoingAwayFirstLeavesTheEditorClosable) {
    auto other = std::make_unique<HostWindow>();
    show(*other);
    other.reset();  // destroys the editor's window with it
    EXPECT_EQ(hide(), 0);
    show(parent);
    EXPECT_EQ(GetParent(window()), parent.handle);
}

namespace {

// Records what reaches HandleParameter.
class RecordingPlugin final : public QVPlugin {
public:
    explicit RecordingPlugin(const CreateInfo* info) : QVPlugin(info) {}
    int32_t SDK_CALL HandleParameter(int32_t index, int32_t value, int32_t flags) override {
        calls.push_back({index, value, flags});
        return value;
    }
    void SDK_CALL DeletingDestructor(uint32_t flags) override {
        this->~RecordingPlugin();
        if (flags & 1) ::operator delete(this);
    }
    std::vector<std::vector<int32_t>> calls;

private:
    ~RecordingPlugin() = default;
};

}  // namespace

TEST(EditorValueChanged, ReportsTheRoundedValueAsParameterTagPlus100000) {
    TestHost host;
    const CreateInfo info{5, &host};
    auto* plugin = new RecordingPlugin(&info);
    struct Case {
        int32_t tag;
        float value;
        std::vector<std::vector<int32_t>> calls;
    } cases[] = {
        {3, 0.5f, {{100003, 1, 1}}},
        {3, 0.49f, {{100003, 0, 1}}},
        {0, 1.0f, {{100000, 1, 1}}},
        {-1, 0.5f, {}},
        {2147483647, 0.5f, {{-2147383649, 1, 1}}},  // the index wraps
    };
    for (const Case& c : cases) {
        plugin->calls.clear();
        auto* control = new gui::CControl(gui::CRect(0, 0, 1, 1), nullptr, c.tag);
        control->setValue(c.value);
        plugin->GetEditor()->valueChanged(control);
        control->forget();
        EXPECT_EQ(plugin->calls, c.calls) << c.tag << " " << c.value;
    }
    plugin->Destroy();
}

TEST_F(Editor, KnobValueSetterMovesTheViewOnScreen) {
    // A second knob reaching the same editor gets the next tag, and setting
    // its value moves its view (the view is kept in the control's _data).
    quorvel::Knob extra(60, 162, 26, "knob");
    extra.set_val(0.25);  // no view yet: only stored
    EXPECT_EQ(extra.get_val(), 0.25);
    extra.System_Added(plug.get());
    ASSERT_EQ(editor()->controls.size(), 1u);
    auto* view = dynamic_cast<gui::CAnimKnob*>(editor()->controls.at(0));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getValue(), 0.0f);
    extra.set_val(0.5);
    EXPECT_EQ(view->getValue(), 0.5f);
    EXPECT_EQ(view->getFrameIndex(), 15);
}

namespace {

struct Images {
    gui::CBitmap* face = new gui::CBitmap(gui::CResourceDescription(101));
    gui::CBitmap* strip = new gui::CBitmap(gui::CResourceDescription(104));
    ~Images() {
        face->forget();
        strip->forget();
    }
};

// The editor window's pixels against the face, and the knob's rectangle
// against image `index` of the strip composited over the face.
void ExpectEditorPixels(HWND window, const Images& img, int32_t index) {
    int32_t w = 0, h = 0;
    const uint32_t* px = lfw_GetWindowPixels(window, &w, &h);
    ASSERT_EQ(w, 210);
    ASSERT_EQ(h, 206);
    int32_t exactStrip = 0;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const uint32_t face = img.face->getPixel(x, y);
            const uint32_t got = px[y * w + x];
            if (!KnobRect.pointInside(gui::CPoint(x, y))) {
                ASSERT_EQ(got, face) << x << "," << y;
                continue;
            }
            const uint32_t knob = img.strip->getPixel(x - 22, index * 26 + (y - 162));
            ASSERT_EQ(got, gui::CDrawContext::blend(face, knob)) << x << "," << y;
            if ((knob >> 24) == 255) {
                ASSERT_EQ(got, knob);
                ++exactStrip;
            }
        }
    EXPECT_GT(exactStrip, 300);  // most of the knob is opaque
}

}  // namespace

TEST_F(Editor, WindowShowsTheFaceAndTheStripImageOfTheKnobsValue) {
    Images img;
    ASSERT_EQ(img.face->getWidth(), 210);
    ASSERT_EQ(img.strip->getHeight(), 806);
    show(parent);
    ExpectEditorPixels(window(), img, 0);

    // The host's way of turning the knob: the automation message.
    EXPECT_EQ(SendMessageA(window(), gui::kAutomationMessage, 0, gui::automationLParam(1.0f)), 1);
    ExpectEditorPixels(window(), img, 30);

    // The host window shows the same once the editor is drawn into it.
    int32_t w = 0, h = 0;
    std::vector<uint32_t> shot = lfw_CaptureWindow(parent.handle, w, h);
    EXPECT_TRUE(std::equal(shot.begin(), shot.end(), lfw_GetWindowPixels(window())));

    // After hide and show the new window shows the kept value.
    hide();
    show(parent);
    ExpectEditorPixels(window(), img, 30);
}

namespace {

std::vector<float> RenderOneVoice(TSynthPlug* plug, int32_t frames) {
    alignas(8) unsigned char record[64] = {};
    const float pan = 0.0f, volume = 1.0f, pitch = 0.0f;
    std::memcpy(record + 20, &pan, 4);
    std::memcpy(record + 24, &volume, 4);
    std::memcpy(record + 28, &pitch, 4);
    plug->StartVoice(record, 1);
    std::vector<float> buffer(static_cast<size_t>(frames) * 2);
    int32_t count = frames;
    plug->RenderFrames(buffer.data(), &count);
    std::vector<float> left;
    for (int32_t i = 0; i < frames; ++i) {
        EXPECT_EQ(Bits(buffer[2 * i]), Bits(buffer[2 * i + 1]));
        left.push_back(buffer[2 * i]);
    }
    return left;
}

}  // namespace

TEST_F(Editor, DraggingTheKnobChangesTheTimbreOfTheNextRender) {
    show(parent);
    // Press on the knob, move up 100 pixels (a third of a sweep), release.
    mouse(WM_LBUTTONDOWN, 35, 175, MK_LBUTTON);
    mouse(WM_MOUSEMOVE, 35, 150, MK_LBUTTON);
    mouse(WM_MOUSEMOVE, 35, 75, MK_LBUTTON);
    mouse(WM_LBUTTONUP, 35, 75, 0);
    const float value = onlyKnob()->getValue();
    EXPECT_NEAR(value, 1.0f / 3.0f, 1e-6f);
    EXPECT_EQ(onlyKnob()->getFrameIndex(), 10);

    // 4800 frames: the smoothed value is still on its way at the start and
    // settled at the end.
    constexpr int32_t Frames = 4800;
    const std::vector<float> got = RenderOneVoice(plug.get(), Frames);
    const std::vector<float> expected = ReferenceFrames({{0, static_cast<double>(value)}}, Frames);
    for (int32_t i = 0; i < Frames; ++i) ASSERT_EQ(Bits(got[i]), Bits(expected[i])) << "frame " << i;
    // The knob made a difference: with the knob left at 0 the sound differs.
    EXPECT_NE(Bits(ReferenceFrames({{0, 0.0}}, Frames)[Frames - 1]), Bits(got[Frames - 1]));

    // Turning it fully up with the host's message: the next render follows.
    SendMessageA(window(), gui::kAutomationMessage, 0, gui::automationLParam(1.0f));
    hide();
    Instance fresh{CreatePlugInstance(&host, 2)};
    fresh->HandleMessage(0, 0, parent.value());
    SendMessageA(static_cast<HWND>(fresh->editorWindow), gui::kAutomationMessage, 0, gui::automationLParam(1.0f));
    const std::vector<float> full = RenderOneVoice(fresh.get(), Frames);
    const std::vector<float> fullExpected = ReferenceFrames({{0, 1.0}}, Frames);
    for (int32_t i = 0; i < Frames; ++i) ASSERT_EQ(Bits(full[i]), Bits(fullExpected[i])) << "frame " << i;
    fresh->HandleMessage(0, 0, 0);
}
