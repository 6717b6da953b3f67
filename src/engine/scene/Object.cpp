/*
 * Gives each constructed Object the next id from one shared counter, starting at 1.
 */
#include "engine/scene/Object.h"

namespace korvel {
namespace {
int nextInstanceId = 1;
}

Object::Object() : instanceId(nextInstanceId++) {}

} // namespace korvel
