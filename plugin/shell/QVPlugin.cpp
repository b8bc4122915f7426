#include "plugin/shell/QVPlugin.h"

#include "plugin/editor/QVInterface.h"
#include "plugin/shell/PluginInfo.h"

QVPlugin::QVPlugin(const CreateInfo* info) : TCPPSynthPlug(info->tag, info->host, nullptr) {
    PluginInfo& record = LumenfoldPluginInfo();
    record.parameterCount = 0;
    pluginInfo = &record;
    instanceTag = info->tag;
    editorWindow = nullptr;
    editor = std::make_unique<QVInterface>(this);
}

QVPlugin::~QVPlugin() = default;

int32_t SDK_CALL QVPlugin::HandleMessage(int32_t, intptr_t, intptr_t) { return 0; }

void QVPlugin::InterfaceOpened() {}

void QVPlugin::SetBackground(int32_t id) { editor->SetBackground(id); }

QVInterface* QVPlugin::GetEditor() { return editor.get(); }
