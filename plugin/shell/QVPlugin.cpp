#include "plugin/shell/QVPlugin.h"

#include "gui/CFrame.h"
#include "plugin/editor/QVInterface.h"
#include "plugin/shell/PluginInfo.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include "win32/Win32.h"
#endif

QVPlugin::QVPlugin(const CreateInfo* info) : TCPPSynthPlug(info->tag, info->host, nullptr) {
    PluginInfo& record = LumenfoldPluginInfo();
    record.parameterCount = 0;
    pluginInfo = &record;
    instanceTag = info->tag;
    editorWindow = nullptr;
    editor = std::make_unique<QVInterface>(this);
}

QVPlugin::~QVPlugin() = default;

// Message id 0 shows the editor in the parent window given by `value`, moves
// an open editor into that window, or hides it when `value` is 0. `index` is
// not used. Always 0.
int32_t SDK_CALL QVPlugin::HandleMessage(int32_t id, intptr_t, intptr_t value) {
    if (id != 0) return 0;
    if (value == 0) {
        editor->close();
        editorWindow = nullptr;
    } else if (editorWindow == nullptr) {
        editor->open(reinterpret_cast<void*>(value));
        if (gui::CFrame* frame = editor->getFrame()) {
            frame->takeFocus();
            editorWindow = frame->getPlatformFrame()->getPlatformRepresentation();
        }
    } else {
        SetParent(static_cast<HWND>(editorWindow), reinterpret_cast<HWND>(value));
    }
    return 0;
}

void QVPlugin::InterfaceOpened() {}

void QVPlugin::SetBackground(int32_t id) { editor->SetBackground(id); }

QVInterface* QVPlugin::GetEditor() { return editor.get(); }
