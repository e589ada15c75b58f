/*
 * Holds colours as bytes or as floats and converts between the two. Products of byte colours stay
 * in integers, and premultiplied() is built on such a product.
 */
#pragma once

#include <cstdint>

namespace engine {

struct Color3 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    bool operator==(const Color3&) const = default;
};

struct Color4 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    Color3 rgb() const { return {r, g, b}; }
    bool operator==(const Color4&) const = default;
};

// Components from 0 to 1.
struct ColorF {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    bool operator==(const ColorF&) const = default;
};

constexpr Color3 kWhite{255, 255, 255};
constexpr Color3 kBlack{0, 0, 0};

constexpr Color4 withAlpha(Color3 c, std::uint8_t alpha = 255)
{
    return {c.r, c.g, c.b, alpha};
}

constexpr ColorF toColorF(Color4 c)
{
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

constexpr Color4 toColor4(ColorF c)
{
    // Clamps, then rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128. A NaN fails both
    // comparisons and becomes 0.
    const auto byte = [](float v) { return static_cast<std::uint8_t>(v > 1 ? 255 : v > 0 ? v * 255 + 0.5f : 0); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Component by component, as a tint does.
constexpr Color4 operator*(Color4 x, Color4 y)
{
    // 255 acts as one, so white changes nothing. The fraction is dropped: 128 * 128 / 255 gives
    // 64.
    const auto scaled = [](int p, int q) { return static_cast<std::uint8_t>(p * q / 255); };
    return {scaled(x.r, y.r), scaled(x.g, y.g), scaled(x.b, y.b), scaled(x.a, y.a)};
}

// The form in which textures and vertices hold colour.
constexpr Color4 premultiplied(Color4 c)
{
    // The last factor of 255 keeps alpha itself: {200, 100, 0, 128} becomes {100, 50, 0, 128}.
    return c * Color4{c.a, c.a, c.a, 255};
}

} // namespace engine
