#pragma once

#include <memory>

#include "plugin/shell/CreateInfo.h"
#include "sdk/TCPPSynthPlug.h"

class QVInterface;

// The native plugin object: the host interface with the editor.
class QVPlugin : public TCPPSynthPlug {
public:
    explicit QVPlugin(const CreateInfo* info);

    // Editor show (value: the parent window), hide (value 0) and re-parent,
    // for message id 0. Always returns 0.
    int32_t SDK_CALL HandleMessage(int32_t id, intptr_t index, intptr_t value) override;

    // The editor has opened (slot 22).
    virtual void InterfaceOpened();

    void SetBackground(int32_t id);
    QVInterface* GetEditor();

protected:
    ~QVPlugin();

    std::unique_ptr<QVInterface> editor;
};
