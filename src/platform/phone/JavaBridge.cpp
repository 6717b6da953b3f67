/*
 * Routes the app's calls to Java classes and objects by name. The host registers classes in a
 * shared registry; a static call, static field read or construction looks its class up there,
 * forwards to the class's virtual method and puts the class name before an error. Calls on objects
 * go straight to the object. In the other direction, proxies run a handler of the app and messages
 * are raised as an event.
 */
#include "platform/phone/JavaBridge.h"

#include "base/Statics.h"

#include <fmt/format.h>

#include <map>

namespace korvel {

std::string DescribeJavaValue(const JavaValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool) const { return "boolean"; }
        std::string operator()(std::int32_t) const { return "int"; }
        std::string operator()(std::int64_t) const { return "long"; }
        std::string operator()(float) const { return "float"; }
        std::string operator()(double) const { return "double"; }
        std::string operator()(const std::string&) const { return "String"; }
        std::string operator()(const JavaBytes&) const { return "byte[]"; }
        std::string operator()(const JavaRef& object) const {
            // A null reference reads the same as the empty value, so an error message shows "null"
            // for both.
            return object ? "object of " + object->ClassName() : std::string("null");
        }
    };
    return std::visit(Visitor{}, value);
}

// The base answers are failures, so a derived class overrides just the methods it supports and
// hands unknown names back to these.
Result<JavaValue> JavaObject::Call(std::string_view method, std::span<const JavaValue>) {
    return Failure{fmt::format("{} has no method {}", className, method)};
}
Result<JavaValue> JavaObject::Get(std::string_view field) {
    return Failure{fmt::format("{} has no field {}", className, field)};
}

Result<JavaValue> JavaClass::CallStatic(std::string_view method, std::span<const JavaValue>) {
    return Failure{fmt::format("no static method {}", method)};
}
Result<JavaValue> JavaClass::GetStatic(std::string_view field) {
    return Failure{fmt::format("no static field {}", field)};
}
Result<JavaRef> JavaClass::New(std::span<const JavaValue>) {
    return Failure{"no constructor"};
}

namespace {

struct Registry {
    // std::less<> lets find and contains take a string_view without building a std::string for
    // each lookup.
    std::map<std::string, std::shared_ptr<JavaClass>, std::less<>> classes;
    Event<const JavaMessage&> messages;
};

Registry& GetRegistry() {
    return Static<Registry>();
}

Result<JavaClass*> FindClass(std::string_view className) {
    auto& classes = GetRegistry().classes;
    auto found = classes.find(className);
    if (found == classes.end()) {
        return Failure{fmt::format("Java class {} not found", className)};
    }
    // A borrowed pointer: the registry keeps ownership, and replacing the class under this name
    // can destroy it, so use it at once and do not store it.
    return found->second.get();
}

// Puts the class name before an error, because JavaClass does not know its own name: "no static
// method play" becomes "fi.korvel.VideoPlayer: no static method play". Successes pass through
// unchanged.
template <class T>
Result<T> Qualified(Result<T> result, std::string_view className) {
    if (result) {
        return result;
    }
    return Failure{fmt::format("{}: {}", className, result.Error())};
}

// Turns calls from the Java side into calls of the handler, on the caller's thread. Get is not
// overridden, so reading a field fails with the base class's reason.
class Proxy final : public JavaObject {
public:
    Proxy(std::string interfaceName, Java::ProxyHandler handler)
        : JavaObject(std::move(interfaceName)), handler(std::move(handler)) {}
    Result<JavaValue> Call(std::string_view method, std::span<const JavaValue> args) override {
        return handler(method, args);
    }

private:
    Java::ProxyHandler handler;
};

} // namespace

namespace Java {

void RegisterClass(std::string className, std::shared_ptr<JavaClass> javaClass) {
    GetRegistry().classes[std::move(className)] = std::move(javaClass);
}

bool HasClass(std::string_view className) {
    return GetRegistry().classes.contains(className);
}

Result<JavaValue> CallStaticWith(std::string_view className, std::string_view method,
                                 std::span<const JavaValue> args) {
    auto found = FindClass(className);
    if (!found) {
        return Failure{found.Error()};
    }
    return Qualified((*found)->CallStatic(method, args), className);
}

Result<JavaValue> GetStatic(std::string_view className, std::string_view field) {
    auto found = FindClass(className);
    if (!found) {
        return Failure{found.Error()};
    }
    return Qualified((*found)->GetStatic(field), className);
}

Result<JavaRef> NewWith(std::string_view className, std::span<const JavaValue> args) {
    auto found = FindClass(className);
    if (!found) {
        return Failure{found.Error()};
    }
    return Qualified((*found)->New(args), className);
}

Result<JavaValue> CallWith(const JavaRef& object, std::string_view method, std::span<const JavaValue> args) {
    // Tested here because a null reference has no object to make the failure. Errors from the
    // object itself get no prefix, as JavaObject's own messages already name the class.
    if (!object) {
        return Failure{fmt::format("{} called on a null object", method)};
    }
    return object->Call(method, args);
}

JavaRef MakeProxy(std::string interfaceName, ProxyHandler handler) {
    return std::make_shared<Proxy>(std::move(interfaceName), std::move(handler));
}

Event<const JavaMessage&>& MessageReceived() {
    return GetRegistry().messages;
}

void DeliverMessage(const JavaMessage& message) {
    GetRegistry().messages.Raise(message);
}

} // namespace Java
} // namespace korvel
