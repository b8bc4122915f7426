/*
 * Exports the host's factory: the first call starts the logic layer, then each call builds a
 * native object that carries a new logic plugin. Any failure is reported to the host as no
 * instance.
 */
#include "plugin/shell/CreatePlugInstance.h"

#include "plugin/instrument/Program.h"
#include "plugin/shell/QVPluginSharp.h"

bool LogicLayer::started = false;

void LogicLayer::Start() { quorvel::Program::Main({}); }

// No exception may reach the host: an instance that cannot be made is
// reported as none (0).
extern "C" TSynthPlug* SDK_CALL CreatePlugInstance(PluginHost* host, int32_t tag) {
    QVPluginSharp* object = nullptr;
    try {
        // The flag is set only after Start returns, so a Start that throws is retried on the next
        // call.
        if (!LogicLayer::started) {
            LogicLayer::Start();
            LogicLayer::started = true;
        }
        const CreateInfo info{tag, host};
        object = new QVPluginSharp(&info);
        object->set_plugin(quorvel::QuorvelMain::CreatePlugin());
        quorvel::Plugin* plugin = object->get_plugin();
        // Initialize calls SetBackground and Add, which reach the native object, so that object
        // must be stored first.
        plugin->System_Initialize(object);
        quorvel::QuorvelMain::InitializePlugin(plugin);
        return object;
    } catch (...) {
        if (object != nullptr) object->Destroy();
        return nullptr;
    }
}
