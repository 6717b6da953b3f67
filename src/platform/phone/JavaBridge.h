#pragma once

#include "base/Event.h"
#include "base/Result.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace korvel {

class JavaObject;
using JavaRef = std::shared_ptr<JavaObject>;
using JavaBytes = std::vector<std::uint8_t>;

/// A value handed to or returned by the Java side: null, boolean, int, long, float, double,
/// String, byte[] or an object.
using JavaValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string,
                               JavaBytes, JavaRef>;

/// "int", "String", "object of fi.korvel.VideoPlayer": for error messages.
std::string DescribeJavaValue(const JavaValue& value);

/// An object on the Java side: an instance of a registered class, or a proxy through which the
/// Java side calls back into the app. Unknown methods and fields fail with a reason.
class JavaObject {
public:
    explicit JavaObject(std::string className) : className(std::move(className)) {}
    virtual ~JavaObject() = default;
    JavaObject(const JavaObject&) = delete;
    JavaObject& operator=(const JavaObject&) = delete;

    const std::string& ClassName() const { return className; }
    virtual Result<JavaValue> Call(std::string_view method, std::span<const JavaValue> args);
    virtual Result<JavaValue> Get(std::string_view field);

private:
    std::string className;
};

/// A class of the Java side, as the host provides it: its static methods and fields, and its
/// constructor. Unknown ones fail with a reason.
class JavaClass {
public:
    virtual ~JavaClass() = default;
    virtual Result<JavaValue> CallStatic(std::string_view method, std::span<const JavaValue> args);
    virtual Result<JavaValue> GetStatic(std::string_view field);
    virtual Result<JavaRef> New(std::span<const JavaValue> args);
};

/// A message from the Java side to a receiver of the app (an object name), with a method name
/// and a text.
struct JavaMessage {
    std::string receiver;
    std::string method;
    std::string text;
};

/// The bridge to the Java side: the app calls classes and objects by name, and gets callbacks
/// (through proxies) and messages back. The host registers the classes. Per engine; calls from
/// the app are made on the main thread.
namespace Java {

/// Registers (or replaces) the class called `className` ("fi.korvel.VideoPlayer").
void RegisterClass(std::string className, std::shared_ptr<JavaClass> javaClass);
bool HasClass(std::string_view className);

Result<JavaValue> CallStaticWith(std::string_view className, std::string_view method,
                                 std::span<const JavaValue> args);
Result<JavaValue> GetStatic(std::string_view className, std::string_view field);
Result<JavaRef> NewWith(std::string_view className, std::span<const JavaValue> args);
/// Fails for a null object.
Result<JavaValue> CallWith(const JavaRef& object, std::string_view method, std::span<const JavaValue> args);

template <class T>
JavaValue ToJavaValue(T&& value) {
    if constexpr (std::is_convertible_v<T, std::string_view> &&
                  !std::is_same_v<std::decay_t<T>, std::nullptr_t>) {
        return JavaValue(std::string(std::string_view(value)));
    } else {
        return JavaValue(std::forward<T>(value));
    }
}

template <class... A>
Result<JavaValue> CallStatic(std::string_view className, std::string_view method, A&&... args) {
    const std::array<JavaValue, sizeof...(A)> values{ToJavaValue(std::forward<A>(args))...};
    return CallStaticWith(className, method, values);
}
template <class... A>
Result<JavaRef> New(std::string_view className, A&&... args) {
    const std::array<JavaValue, sizeof...(A)> values{ToJavaValue(std::forward<A>(args))...};
    return NewWith(className, values);
}
template <class... A>
Result<JavaValue> Call(const JavaRef& object, std::string_view method, A&&... args) {
    const std::array<JavaValue, sizeof...(A)> values{ToJavaValue(std::forward<A>(args))...};
    return CallWith(object, method, values);
}

/// The handler of a proxy: the method the Java side called and its arguments.
using ProxyHandler =
    std::function<Result<JavaValue>(std::string_view method, std::span<const JavaValue> args)>;
/// An object implementing the Java interface `interfaceName` whose calls run `handler`, on
/// whatever thread the Java side calls from: a handler that touches the scene posts to the main
/// thread (MainThread::Poster()).
JavaRef MakeProxy(std::string interfaceName, ProxyHandler handler);

/// Messages from the Java side, raised on the main thread.
Event<const JavaMessage&>& MessageReceived();
/// Raises MessageReceived (main thread; post to it from elsewhere).
void DeliverMessage(const JavaMessage& message);

/// The argument at `index` as a T, or a failure naming the method and what was there instead.
template <class T>
Result<T> Argument(std::span<const JavaValue> args, std::size_t index, std::string_view method) {
    if (index < args.size()) {
        if (const T* value = std::get_if<T>(&args[index])) {
            return *value;
        }
    }
    return Failure{std::string(method) + ": argument " + std::to_string(index + 1) + " is " +
                   (index < args.size() ? DescribeJavaValue(args[index]) : std::string("missing"))};
}

} // namespace Java
} // namespace korvel
