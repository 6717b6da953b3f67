/*
 * Computes SHA-256 and HMAC digests with OpenSSL, converts bytes to and from Base64, and makes,
 * reads and prints GUIDs. ToHex is the common last step for Sha256Hex and both GUID text forms.
 * Digests and encoding return plain values, while Base64::Decode and Guid::Parse take outside text
 * and return a Failure when it is malformed. Nothing is kept between calls here, though Guid::New
 * draws from the current Random.
 */
#include "platform/Hash.h"

#include "base/Clock.h"

#include <fmt/core.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace korvel {

namespace {

bool IsBase64Letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Takes either case and returns -1 for anything else, which Guid::Parse uses to reject the text.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

namespace Hash {

std::array<std::uint8_t, 32> Sha256(std::string_view data) {
    std::array<std::uint8_t, 32> digest{};
    unsigned int size = 0;
    EVP_Digest(data.data(), data.size(), digest.data(), &size, EVP_sha256(), nullptr);
    return digest;
}

std::string Sha256Hex(std::string_view data) {
    const auto digest = Sha256(data);
    return ToHex(digest.data(), digest.size());
}

std::array<std::uint8_t, 32> HmacSha256(std::string_view key, std::string_view data) {
    std::array<std::uint8_t, 32> digest{};
    unsigned int size = 0;
    // OpenSSL wants a non-null key pointer even for an empty key.
    static const unsigned char emptyKey = 0;
    const void* keyBytes = key.empty() ? static_cast<const void*>(&emptyKey) : key.data();
    HMAC(EVP_sha256(), keyBytes, static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest.data(), &size);
    return digest;
}

// The high half of a byte comes first: 0x3f becomes "3f".
std::string ToHex(const std::uint8_t* data, std::size_t size, bool upperCase) {
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text(size * 2, '0');
    for (std::size_t i = 0; i < size; ++i) {
        text[2 * i] = digits[data[i] >> 4];
        text[2 * i + 1] = digits[data[i] & 0x0f];
    }
    return text;
}

} // namespace Hash

namespace Base64 {

std::string Encode(std::string_view data) {
    // Each started group of 3 bytes takes 4 letters, so 4 bytes give 4 * (6 / 3) = 8.
    // EVP_EncodeBlock also writes a closing NUL, which lands on the string's own terminator.
    std::string text(4 * ((data.size() + 2) / 3), '\0');
    if (!data.empty()) {
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                        reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
    }
    return text;
}

Result<std::string> Decode(std::string_view text) {
    // OpenSSL's block decoder accepts stray padding and ignores some letters, so the text is
    // checked here first and handed over only once it is well-formed.
    std::string compact;
    compact.reserve(text.size());
    for (const char c : text) {
        if (!IsSpace(c)) {
            compact += c;
        }
    }
    if (compact.size() % 4 != 0) {
        return Failure{fmt::format("Base64: length {} is not a multiple of 4", compact.size())};
    }
    std::size_t padding = 0;
    // At most two "=" count as padding. A third one meets the letter check below: "A===" fails at
    // position 1.
    while (padding < 2 && padding < compact.size() && compact[compact.size() - 1 - padding] == '=') {
        ++padding;
    }
    for (std::size_t i = 0; i + padding < compact.size(); ++i) {
        if (!IsBase64Letter(compact[i])) {
            // The position counts letters after white space was taken out, not places in the
            // original text.
            return Failure{fmt::format("Base64: unexpected character at position {}", i)};
        }
    }
    if (compact.empty()) {
        return std::string{};
    }
    // The decoder turns padding into zero bytes and counts them in its size. "TWE=" gives 3 bytes,
    // and dropping one for the padding leaves "Ma".
    std::string bytes(compact.size() / 4 * 3, '\0');
    const int size = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                     reinterpret_cast<const unsigned char*>(compact.data()),
                                     static_cast<int>(compact.size()));
    if (size < 0 || static_cast<std::size_t>(size) != bytes.size()) {
        return Failure{"Base64: the decoder rejected the text"};
    }
    bytes.resize(bytes.size() - padding);
    return bytes;
}

} // namespace Base64

// Two 64-bit draws fill the 16 bytes, lowest byte first. Six bits are then fixed, which leaves 122
// random ones.
Guid Guid::New() {
    Guid guid;
    auto& random = Random::Current();
    for (std::size_t half = 0; half < 2; ++half) {
        std::uint64_t bits = random.NextBits();
        for (std::size_t i = 0; i < 8; ++i) {
            guid.bytes[half * 8 + i] = static_cast<std::uint8_t>(bits >> (8 * i));
        }
    }
    guid.bytes[6] = static_cast<std::uint8_t>((guid.bytes[6] & 0x0f) | 0x40); // version 4
    guid.bytes[8] = static_cast<std::uint8_t>((guid.bytes[8] & 0x3f) | 0x80); // RFC 4122 variant
    return guid;
}

// Accepts 32 hex digits, or 36 characters with dashes at the four usual places. Braces or dashes
// elsewhere fail.
Result<Guid> Guid::Parse(std::string_view text) {
    const bool dashed = text.size() == 36;
    if (!dashed && text.size() != 32) {
        return Failure{fmt::format("not a GUID: \"{}\"", text)};
    }
    Guid guid;
    std::size_t digit = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (dashed && (i == 8 || i == 13 || i == 18 || i == 23)) {
            if (text[i] != '-') {
                return Failure{fmt::format("not a GUID: \"{}\"", text)};
            }
            continue;
        }
        const int value = HexDigit(text[i]);
        if (value < 0) {
            return Failure{fmt::format("not a GUID: \"{}\"", text)};
        }
        // `digit` counts hex digits without the dashes. An even one fills the high half of its
        // byte and an odd one the low half: "4b" gives 0x40, then 0x4b.
        guid.bytes[digit / 2] =
            static_cast<std::uint8_t>(guid.bytes[digit / 2] | (value << (digit % 2 ? 0 : 4)));
        ++digit;
    }
    return guid;
}

// Groups of 8, 4, 4, 4 and 12 lower-case digits in plain byte order, the order Parse reads, so
// text and bytes convert back and forth unchanged.
std::string Guid::ToString() const {
    const std::string hex = ToCompactString();
    return fmt::format("{}-{}-{}-{}-{}", hex.substr(0, 8), hex.substr(8, 4), hex.substr(12, 4),
                       hex.substr(16, 4), hex.substr(20));
}

std::string Guid::ToCompactString() const {
    return Hash::ToHex(bytes.data(), bytes.size());
}

} // namespace korvel
