#pragma once

#include <memory>

#include "plugin/instrument/Plugin.h"
#include "plugin/shell/QVPlugin.h"

// The native plugin object that carries a logic plugin: render and voice
// requests of the host go to it.
class QVPluginSharp final : public QVPlugin {
public:
    explicit QVPluginSharp(const CreateInfo* info);

    void SDK_CALL RenderFrames(float* buffer, int32_t* count) override;
    intptr_t SDK_CALL StartVoice(void* voiceRecord, int32_t tag) override;
    void SDK_CALL ReleaseVoice(intptr_t voice) override;
    void SDK_CALL KillVoice(intptr_t voice) override;
    void SDK_CALL DeletingDestructor(uint32_t flags) override;
    void InterfaceOpened() override;

    quorvel::Plugin* get_plugin() const { return plugin.get(); }
    void set_plugin(std::unique_ptr<quorvel::Plugin> value) { plugin = std::move(value); }

private:
    ~QVPluginSharp();

    std::unique_ptr<quorvel::Plugin> plugin;
};
