#pragma once
// Reference counting of the toolkit's objects: an object starts with one
// reference held by whoever made it; remember() adds one, forget() drops one
// and deletes the object when none is left.

#include <cstdint>

namespace gui {

class CBaseObject {
public:
    CBaseObject() = default;
    CBaseObject(const CBaseObject&) = delete;
    CBaseObject& operator=(const CBaseObject&) = delete;

    void remember() { ++refCount_; }
    void forget() {
        if (--refCount_ == 0) delete this;
    }
    int32_t getNbReference() const { return refCount_; }

protected:
    virtual ~CBaseObject() = default;

private:
    int32_t refCount_ = 1;
};

}  // namespace gui
