/*
 * Keeps a control's editor position and, once the editor opens, the native plugin object its views
 * report to.
 */
#include "plugin/instrument/Control.h"

namespace quorvel {

Control::Control(int32_t pX, int32_t pY) : _position(std::make_unique<Point>()) {
    _position->x = pX;
    _position->y = pY;
}

Control::~Control() = default;

void Control::System_Added(void* pPlatformObject) { _platformObject = pPlatformObject; }

}  // namespace quorvel
