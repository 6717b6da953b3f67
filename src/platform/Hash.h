#pragma once

#include "base/Result.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace korvel {

namespace Hash {
/// SHA-256 digest, raw 32 bytes.
std::array<std::uint8_t, 32> Sha256(std::string_view data);
/// Lower-case hex of SHA-256.
std::string Sha256Hex(std::string_view data);
/// HMAC-SHA-256, raw 32 bytes.
std::array<std::uint8_t, 32> HmacSha256(std::string_view key, std::string_view data);
std::string ToHex(const std::uint8_t* data, std::size_t size, bool upperCase = false);
} // namespace Hash

namespace Base64 {
std::string Encode(std::string_view data);
/// Standard alphabet with padding; white space is skipped. Fails on anything else.
Result<std::string> Decode(std::string_view text);
} // namespace Base64

/// A 128-bit identifier of RFC 4122 version 4, drawn from Random::Current().
struct Guid {
    std::array<std::uint8_t, 16> bytes{};

    static Guid New();
    /// "d" form "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx" or "n" form of 32 hex digits, either case.
    static Result<Guid> Parse(std::string_view text);
    /// Lower-case "d" form.
    std::string ToString() const;
    /// Lower-case 32 hex digits.
    std::string ToCompactString() const;
    friend bool operator==(const Guid&, const Guid&) = default;
};

} // namespace korvel
