#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace mirevo {

// Decoding of the Waffle setting's byte: 0 is off; above it the byte picks a scale, a 45-degree
// turn (odd bytes) and a thick or thin line.
namespace Waffle {
bool isRotated(uint8_t w);
uint8_t modIndex(uint8_t w);
double rotation(uint8_t w);
uint8_t scaleIndex(uint8_t w);
double scale(uint8_t w);
double thickness(uint8_t w);
std::string description(uint8_t w);
std::vector<std::string> valueNames();  // bytes 0..40
}  // namespace Waffle

}  // namespace mirevo
