#pragma once

#include <cstdint>

class QVPlugin;

// The plugin's editor.
class QVInterface {
public:
    explicit QVInterface(QVPlugin* plugin);

    void SetBackground(int32_t id);
    int32_t get_backgroundId() const { return backgroundId; }

private:
    QVPlugin* plugin;
    int32_t backgroundId = 0;
};
