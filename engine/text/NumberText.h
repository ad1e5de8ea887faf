// Numbers as text by the classic rules whatever the process locale: plain
// digits, a leading minus, no grouping, "." as the decimal point, and floats
// in their shortest round-trip form ("0.1", "24", "1.53"). The engine's logs,
// settings and file names, and the game's number texts, all use these.
#pragma once
#include <string>

namespace engine {

std::string NumberText(int value);
std::string NumberText(long long value);
std::string NumberText(float value);
std::string NumberText(double value);

}  // namespace engine
