// The 640 x 480 screen of 16-colour palette indices, as the adapter holds it.
#pragma once

#include <array>
#include <cstdint>

namespace quorblet {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

struct Screen {
  std::array<std::uint8_t, kScreenWidth * kScreenHeight> pixel{};

  static constexpr bool on(int x, int y) { return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight; }
  std::uint8_t at(int x, int y) const { return pixel[y * kScreenWidth + x]; }
  std::uint8_t* row(int y) { return &pixel[y * kScreenWidth]; }
  const std::uint8_t* row(int y) const { return &pixel[y * kScreenWidth]; }
};

// The standard VGA colour of each palette index, as red, green, blue.
struct Rgb {
  std::uint8_t r, g, b;
};
inline constexpr std::array<Rgb, 16> kVgaPalette{{
    {0, 0, 0},
    {0, 0, 170},
    {0, 170, 0},
    {0, 170, 170},
    {170, 0, 0},
    {170, 0, 170},
    {170, 85, 0},
    {170, 170, 170},
    {85, 85, 85},
    {85, 85, 255},
    {85, 255, 85},
    {85, 255, 255},
    {255, 85, 85},
    {255, 85, 255},
    {255, 255, 85},
    {255, 255, 255},
}};

}  // namespace quorblet
