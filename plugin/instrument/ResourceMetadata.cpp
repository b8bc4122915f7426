/*
 * Maps image names to resource ids through a table built once, on first use.
 */
#include "plugin/instrument/ResourceMetadata.h"

#include "math/Errors.h"

namespace quorvel {

const std::map<std::string, int32_t>& ResourceMetadata::data() {
    static const std::map<std::string, int32_t> table{
        {"background", 101},
        {"mirelux_logo", 102},
        {"crate", 103},
        {"knob", 104},
    };
    return table;
}

int32_t ResourceMetadata::Get(const std::string& name) {
    const auto& table = data();
    const auto it = table.find(name);
    // An unknown name is an error rather than a default id.
    if (it == table.end()) throw KeyNotFoundError(name);
    return it->second;
}

}  // namespace quorvel
