#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace quorvel {

// The names of the library's images and their resource ids.
class ResourceMetadata {
public:
    ResourceMetadata() = delete;

    // The table, built on first use.
    static const std::map<std::string, int32_t>& data();

    // The id of an image; throws KeyNotFoundError for an unknown name.
    static int32_t Get(const std::string& name);
};

}  // namespace quorvel
