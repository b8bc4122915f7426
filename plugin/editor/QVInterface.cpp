#include "plugin/editor/QVInterface.h"

#include "gui/CAnimKnob.h"
#include "gui/CBitmap.h"
#include "gui/CFrame.h"
#include "math/Convert.h"
#include "plugin/editor/KnobListener.h"
#include "plugin/instrument/Control.h"
#include "plugin/instrument/Knob.h"
#include "plugin/shell/QVPlugin.h"

namespace {

constexpr gui::CCoord EditorWidth = 210;
constexpr gui::CCoord EditorHeight = 206;

}  // namespace

QVInterface::QVInterface(QVPlugin* plugin) : gui::PluginGUIEditor(plugin) {}

QVInterface::~QVInterface() {
    // A host may destroy the instance with the editor still open: close it
    // first, so that the frame, its window and the views it holds are
    // released rather than left behind.
    close();
    for (auto& [tag, view] : controls) view->forget();
    controls.clear();
    listeners.clear();
}

QVPlugin* QVInterface::GetPlugin() const { return static_cast<QVPlugin*>(getEffect()); }

bool QVInterface::open(void* parentWindow) {
    // A frame left from an open whose window could not be made goes first,
    // so that no frame is ever lost.
    if (frame != nullptr) close();
    gui::PluginGUIEditor::open(parentWindow);
    frame = new gui::CFrame(gui::CRect(0, 0, EditorWidth, EditorHeight), parentWindow, this);
    frame->setBackgroundColor(gui::CColor(255, 255, 255, 255));
    if (backgroundId != 0) {
        auto* bitmap = new gui::CBitmap(gui::CResourceDescription(backgroundId));
        frame->setBackground(bitmap);
        bitmap->forget();
    }
    GetPlugin()->InterfaceOpened();
    // Views made just now are attached already and refused; views kept from
    // an earlier open join the new frame.
    for (auto& [tag, view] : controls) frame->addView(view);
    return true;
}

void QVInterface::close() {
    if (frame == nullptr) return;
    for (auto& [tag, view] : controls) frame->removeView(view, false);
    frame->close();
    frame = nullptr;
    gui::PluginGUIEditor::close();
}

void QVInterface::idle() {}

void QVInterface::valueChanged(gui::CControl* control) {
    const int32_t tag = control->getTag();
    if (tag < 0) return;
    const float v = control->getValue();
    const int32_t rounded = v < 0.0f ? ToInt32(v - 0.5f) : ToInt32(v + 0.5f);
    // The parameter index wraps past the largest int32, as integer sums do here.
    const auto index = static_cast<int32_t>(static_cast<uint32_t>(tag) + 100000u);
    GetPlugin()->HandleParameter(index, rounded, 1);
}

void QVInterface::SetBackground(int32_t id) {
    backgroundId = id;
    if (frame == nullptr) return;
    auto* bitmap = new gui::CBitmap(gui::CResourceDescription(id));
    frame->setBackground(bitmap);
    bitmap->forget();
}

namespace quorvel {

KnobListener::KnobListener(Knob* pKnob) : knob(pKnob) {}

KnobListener::~KnobListener() = default;

void KnobListener::valueChanged(gui::CControl* control) { knob->HK_ValueChanged(control->getValue()); }

void System_AddKnob(Knob* pKnob, int32_t pX, int32_t pY, int32_t pFrameSize, int32_t pResourceId) {
    QVInterface* editor = static_cast<QVPlugin*>(pKnob->_platformObject)->GetEditor();
    const int32_t tag = editor->nextTag;
    editor->nextTag = tag + 1;

    auto* bitmap = new gui::CBitmap(gui::CResourceDescription(pResourceId));
    auto listener = std::make_unique<KnobListener>(pKnob);
    const int32_t subPixmaps =
        ToInt32(static_cast<double>(bitmap->getHeight()) / static_cast<double>(pFrameSize));
    const gui::CRect size(pX, pY, pX + pFrameSize, pY + pFrameSize);
    auto* view = new gui::CAnimKnob(size, listener.get(), tag, subPixmaps, pFrameSize, bitmap, gui::CPoint(0, 0));
    bitmap->forget();

    if (gui::CFrame* frame = editor->getFrame()) frame->addView(view);
    editor->controls[tag] = view;
    editor->listeners[tag] = std::move(listener);
    // The control keeps its view, so that setting the knob's value moves it
    // on screen (System_SetValue).
    pKnob->_data = view;
}

void System_SetValue(Control* pControl, float pValue) {
    if (pControl->_data == nullptr) return;
    static_cast<gui::CControl*>(pControl->_data)->setValue(pValue);
}

}  // namespace quorvel
